/*
 * Rebuilds the station records from the decoded table and checks each against the stop cell it
 * should have left on the route. The last entry below the captions that holds a number fixes the
 * station count; each entry up to there becomes a record, with its length and extension worked out
 * from the area. Problems are reported without dropping the record. Stop cells are then sorted:
 * those in `coperte` are passed over, those with leftover values yield a speed board, and the rest
 * are returned as free places for captions.
 */
#include "inspect/recover_stations.h"

#include <string>

#include "base/messages.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

// The name is not looked at, so an entry with a text but no numbers does not count as a station.
bool numeri_nulli(const VoceTabella& v) {
  return v.tipo == 0 && v.inizio == 0 && v.fine == 0 && v.posizione == 0 && v.opzione_a == 0 &&
         v.numero_a == 0 && v.numero_b == 0 && v.numero_c == 0 && v.numero_d == 0 &&
         v.numero_e == 0 && v.opzione_b == 0 && v.opzione_c == 0 && v.opzione_d == 0 &&
         v.opzione_e == 0 && v.orario == 0;
}

// Rounds down, so that the rests taken in tavola_sotto are not negative for negative values.
int32_t floor_div(int32_t a, int32_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// A board whose second to fourth values are those given; its first value is covered.
RecordIndicatore tavola_sotto(int64_t c, const CellaPercorso& cell) {
  RecordIndicatore b;
  b.posizione = cell_position(c);
  const int32_t v2 = cell.valore_2;
  const int32_t v3 = cell.valore_3;
  const int32_t v4 = cell.valore_4;
  // Quotients come first, then the rests in the same order; the two zeros are the first value,
  // where the stop wrote its entry number. A second value of 47 gives 2 and 35, a fourth of 23
  // gives 2 and 3.
  b.v = {0,
         floor_div(v2, 20),
         floor_div(v3, 20),
         floor_div(v4, 10),
         0,
         (v2 - 20 * floor_div(v2, 20)) * 5,
         (v3 - 20 * floor_div(v3, 20)) * 5,
         v4 - 10 * floor_div(v4, 10)};
  return b;
}

struct Area {
  int32_t length = 0;
  int32_t extension = 0;  // the sixth value
  // False when no length and flag reproduce the stored area; the length is then still filled in
  // for the record.
  bool found_one = false;
};

// The length and extension flag that give the entry's area for its kind.
Area area_di(const VoceTabella& v, int e) {
  const int64_t p = v.posizione;
  Area a;
  // In these kinds the length lies wholly before the position; 5 and 6 end 150 m after it, 7 and 8
  // one full length after it.
  if (v.tipo >= 5 && v.tipo <= 8) {
    a.length = static_cast<int32_t>(p - v.inizio);
    const int64_t fine = v.tipo <= 6 ? p + 150 : p + a.length;
    a.found_one = fine == v.fine && v.opzione_d == 0;
    return a;
  }
  // Other kinds have half the length on each side. Position 5000 with area 4800 to 5200 gives
  // length 400 and a rest of 0; an end at 5250 leaves 50, which is the extension.
  a.length = static_cast<int32_t>(2 * (p - v.inizio));
  const int64_t resto = v.fine - (p + a.length / 2);
  if (resto == 0) {
    a.found_one = v.opzione_d == 0;
  } else if (resto == 50) {
    // The first station's flag is cleared once its area is computed.
    a.extension = e == 1 ? 1 : v.opzione_d;
    a.found_one = a.extension != 0 && (e != 1 || v.opzione_d == 0);
  }
  return a;
}

}  // namespace

// Returns the reason as an untranslated message, which callers pass to tr, or an empty string when
// the text can be written. An empty text passes.
std::string unwritable_text(const std::string& text) {
  if (text.find(',') != std::string::npos) return N_("holds a comma");
  if (text.find_first_of("\r\n") != std::string::npos) return N_("holds a line end");
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) {
    return N_("begins or ends with a blank");
  }
  return "";
}

RecoveredStations recover_stations(const ReadFiles& f, int64_t first_didascalia, RecoveredTrain& t,
                                   RecoveredLine& l, Report& r, const std::set<int64_t>& coperte) {
  RecoveredStations out;
  const DecodedTable& tab = f.tabella;
  // Keeps the last match, so gaps count as stations: with entries 1, 2 and 4 filled the number is
  // 4, and entry 3 is reported below.
  for (int64_t e = 1; e < first_didascalia && e <= entry_role::first_didascalia; ++e) {
    if (!numeri_nulli(tab[static_cast<size_t>(e)])) out.number = static_cast<int32_t>(e);
  }
  const int64_t n = static_cast<int64_t>(f.percorso.size()) - 1;
  for (int e = 1; e <= out.number; ++e) {
    const VoceTabella& v = tab[static_cast<size_t>(e)];
    const Area a = area_di(v, e);
    StationRecord s;
    // The time is in seconds: 30645 splits into 8, 30 and 45.
    const int32_t hours = v.orario / 3600;
    s.n = {v.posizione,  v.tipo,     a.length,    v.opzione_a, v.opzione_e,
           a.extension,  v.numero_a, v.numero_b,  v.opzione_b, v.numero_c,
           v.numero_d,   v.numero_e, v.opzione_c, hours,       (v.orario % 3600) / 60,
           v.orario % 60};
    s.nome = v.nome;
    // Stored before the checks, so record e - 1 belongs to entry e even when the entry is faulty.
    t.stazioni.push_back(s);

    const std::string nome = trf("station {1} (\"{2}\")", e, v.nome);
    const std::string perche = unwritable_text(v.nome);
    // Only the first problem found in this chain is reported for an entry.
    if (numeri_nulli(v)) {
      r.entry(e, trf("recover found no station record for entry {1}, which lies among the "
                     "stations but holds none",
                     e));
    } else if (v.posizione % 50 != 0) {
      r.entry(e, trf("{1} stands at {2} m, not a multiple of 50 m", nome, v.posizione));
    } else if (!a.found_one || a.length % 100 != 0) {
      r.entry(e, trf("{1}: no length that is a multiple of 100 m gives the station area {2} to {3} "
                     "m of kind {4} with extension flag {5}",
                     nome, v.inizio, v.fine, v.tipo, v.opzione_d));
    } else if (v.opzione_e != 0 && (a.length < 600 || e == 1)) {
      r.entry(e, trf("{1}: the fifth value {2} is kept only by a station after the first that is "
                     "600 m long or more",
                     nome, v.opzione_e));
    } else if (!perche.empty()) {
      r.entry(e, trf("{1}: the name {2}, so no text field gives it", nome, tr(perche)));
    } else if ((int64_t{v.posizione} + 800) > 50 * n) {
      // With n = 400 the limit is 20000 m, so the last position accepted is 19200.
      r.entry(e, trf("{1} lies too near the end of the route cells for a record", nome));
    } else if (e > 1 && int64_t{v.inizio} - 350 < tab[static_cast<size_t>(e - 1)].fine) {
      r.entry(e, trf("{1}: its area starts less than 350 m after the end of the one before", nome));
    }
    // Kinds from 25 up are not checked for a stop cell and offer none to captions.
    if (v.tipo >= 25) continue;
    const int64_t c = v.fine / 50 - 1;
    // Also guards the index into percorso below.
    if (c <= 1 || c > n) {
      r.entry(e, trf("{1}: its stop cell {2} lies outside cells 2 to {3}", nome, c, n));
      continue;
    }
    const CellaPercorso& cell = f.percorso[static_cast<size_t>(c)];
    if (cell.tipo != cell_kind::stop || cell.valore_1 != e) {
      r.cell(c, trf("the stop cell of {1} holds kind {2} with first value {3}", nome, cell.tipo,
                    cell.valore_1));
      continue;
    }
    // A slowdown already explains the values left in this cell, so they must not be read as a
    // board, nor the cell given to a caption.
    if (coperte.count(c)) continue;
    // The stop itself accounts for the first value only; anything in the others is taken as a
    // board it covered.
    if (cell.valore_2 != 0 || cell.valore_3 != 0 || cell.valore_4 != 0) {
      l.indicatori.push_back(tavola_sotto(c, cell));
    } else {
      out.stop_cells.push_back(c);
    }
  }
  return out;
}

}  // namespace compila
