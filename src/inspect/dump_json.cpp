/*
 * Writes decoded route cells, table entries and track points to a stream as JSON, one object per
 * file with its records in an array. Cells and entries are each assembled in a reused string and
 * written before the next is begun, so the output is not gathered in memory; points go through
 * TrackLines with point_json_line as the formatter. The overloads that return a string run the
 * stream versions into an ostringstream. Separators go in front of records, which leaves no
 * trailing comma and makes an empty list valid.
 */
#include "inspect/dump_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "base/json_text.h"
#include "base/text_encoding.h"
#include "inspect/cell_values.h"
#include "inspect/dump_geometry.h"

namespace compila {

namespace {

// Narrower integer fields widen to int64_t without changing value, so one function serves them all
// and a one-byte field comes out as digits, not as a character.
std::string n(int64_t v) {
  return std::to_string(v);
}

// Pieces are appended, not chained with +: GCC 12 warns falsely about such chains.
void aggiungi(std::string& out, std::initializer_list<std::string_view> pieces) {
  // The views may point into temporary strings made in the caller's argument list. Those live
  // until the call ends, so the bytes must be copied here and no view kept.
  for (std::string_view p : pieces) out.append(p);
}

}  // namespace

void cells_json(std::ostream& output, const std::vector<CellaPercorso>& cells,
                const CellProgressives& progressive) {
  // The lambda refers to the caller's vector, which is enough because it is used only during this
  // call.
  cells_json(
      output, cells.size(), [&](size_t c) { return cells[c]; }, progressive);
}

void cells_json(std::ostream& output, size_t count,
                const std::function<CellaPercorso(size_t)>& cell,
                const CellProgressives& progressive) {
  output << "{\"kind\":\"route cells\",\"progressives\":" << json_string(progressive.note)
         << ",\"cells\":[";
  std::string out;
  // Cells are asked for once each and in rising order, so cell(c) may read forwards through a
  // file.
  for (size_t c = 0; c < count; ++c) {
    const CellaPercorso k = cell(c);
    const int32_t metro = cell_position(static_cast<int64_t>(c));
    // Without references the value is the bare word null, not a quoted string. A progressive goes
    // through json_string, which adds the quotes.
    const std::string km =
        progressive.references
            ? json_string(progressive_text(kilometric_progressive(*progressive.references, metro)))
            : std::string("null");
    out.clear();
    // Raw fields stand beside their readings, so nothing stored is lost: velocita 32 is followed
    // by speed_kmh 160, and pendenza 90 by gradient -10. The first record takes only a newline,
    // the others a comma as well.
    aggiungi(out, {c > 0 ? ",\n" : "\n",
                   "{\"cell\":",
                   n(static_cast<int64_t>(c)),
                   ",\"position\":",
                   n(metro),
                   ",\"km\":",
                   km,
                   ",\"tipo\":",
                   n(k.tipo),
                   ",\"kind\":",
                   json_string(cell_kind_name(k.tipo)),
                   ",\"valore_1\":",
                   n(k.valore_1),
                   ",\"valore_2\":",
                   n(k.valore_2),
                   ",\"valore_3\":",
                   n(k.valore_3),
                   ",\"valore_4\":",
                   n(k.valore_4),
                   ",\"decoded\":",
                   json_string(decoded_values(k, Language::english)),
                   ",\"tempo\":",
                   n(k.tempo),
                   ",\"preavviso\":",
                   n(k.preavviso),
                   ",\"montagna\":",
                   n(k.montagna),
                   ",\"velocita\":",
                   n(k.velocita),
                   ",\"speed_kmh\":",
                   n(kmh_of(k.velocita)),
                   ",\"pendenza\":",
                   n(k.pendenza),
                   ",\"gradient\":",
                   n(gradient_of(k.pendenza)),
                   ",\"aderenza\":",
                   n(k.aderenza),
                   "}"});
    output << out;
  }
  output << "]}\n";
}

void table_json(std::ostream& output, const DecodedTable& tabella) {
  output << "{\"kind\":\"table\",\"entries\":[";
  std::string out;
  // The count is fixed by the format, so unused entries are written too and the place in the array
  // equals the entry number.
  for (int e = 0; e < kTableEntries; ++e) {
    const VoceTabella& v = tabella[static_cast<size_t>(e)];
    out.clear();
    // Names are held in Windows-1252 and JSON is UTF-8, so nome is converted before it is escaped:
    // the byte E0 becomes C3 A0. The time of day is given only for entries from 1 up to, but not
    // including, progressiva_tre, and only when orario is not 0; elsewhere orario_hms is null
    // while the raw orario is still written.
    aggiungi(out, {e > 0 ? ",\n" : "\n",
                   "{\"entry\":",
                   n(e),
                   ",\"role\":",
                   json_string(entry_role_name(e, v)),
                   ",\"tipo\":",
                   n(v.tipo),
                   ",\"inizio\":",
                   n(v.inizio),
                   ",\"fine\":",
                   n(v.fine),
                   ",\"posizione\":",
                   n(v.posizione),
                   ",\"opzione_a\":",
                   n(v.opzione_a),
                   ",\"nome\":",
                   json_string(cp1252_in_utf8(v.nome)),
                   ",\"numero_a\":",
                   n(v.numero_a),
                   ",\"numero_b\":",
                   n(v.numero_b),
                   ",\"numero_c\":",
                   n(v.numero_c),
                   ",\"numero_d\":",
                   n(v.numero_d),
                   ",\"numero_e\":",
                   n(v.numero_e),
                   ",\"opzione_b\":",
                   n(v.opzione_b),
                   ",\"opzione_c\":",
                   n(v.opzione_c),
                   ",\"opzione_d\":",
                   n(v.opzione_d),
                   ",\"opzione_e\":",
                   n(v.opzione_e),
                   ",\"orario\":",
                   n(v.orario),
                   ",\"orario_hms\":",
                   e >= 1 && e < entry_role::progressiva_tre && v.orario != 0
                       ? json_string(time_text(v.orario))
                       : std::string("null"),
                   "}"});
    output << out;
  }
  output << "]}\n";
}

void track_json(std::ostream& output, const DecodedTrack& tracciato) {
  output << "{\"kind\":\"geometry\",\"points\":[";
  // The length of x sets the number of points. point_json_line puts the separator before each
  // record by its index, so only the brackets are added here.
  TrackLines(output).write_file(tracciato.x.size(), points_of(tracciato), point_json_line);
  output << "]}\n";
}

// Holds the whole document in memory, unlike the stream version it calls.
std::string cells_json(const std::vector<CellaPercorso>& cells,
                       const CellProgressives& progressive) {
  std::ostringstream out;
  cells_json(out, cells, progressive);
  return out.str();
}

std::string table_json(const DecodedTable& tabella) {
  std::ostringstream out;
  table_json(out, tabella);
  return out.str();
}

std::string track_json(const DecodedTrack& tracciato) {
  std::ostringstream out;
  track_json(out, tracciato);
  return out.str();
}

}  // namespace compila
