/*
 * Turns decoded route cells, table entries and track points into lines of text for a stream, with
 * overloads that collect the same text in a string. Names of kinds and roles are returned as
 * untranslated keys, and the writers translate them on output. Cells and entries are built one
 * line at a time in a reused string, while track points go through TrackLines. Words repeated on
 * every cell or point line are translated once, before the loop.
 */
#include "inspect/dump_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "base/json_text.h"
#include "base/messages.h"
#include "base/text_encoding.h"
#include "inspect/cell_values.h"
#include "inspect/dump_geometry.h"

namespace compila {

namespace {

std::string n(int64_t v) {
  return std::to_string(v);
}

}  // namespace

std::string time_text(int32_t seconds) {
  // Past this test the value lies in 0 to 86399, so the hour is at most 23 and two digits are
  // enough for each part. 86400 comes back as "86400" and -5 as "-5".
  if (seconds < 0 || seconds >= 24 * 3600) return n(seconds);
  std::array<char, 9> buf{};
  const int h = seconds / 3600;
  // For 49260 the hour is 13, the minute is 821 % 60 = 41 and the second is 0, which gives
  // "13:41:00".
  const int m = seconds / 60 % 60;
  const int s = seconds % 60;
  buf[0] = static_cast<char>('0' + h / 10);
  buf[1] = static_cast<char>('0' + h % 10);
  buf[2] = ':';
  buf[3] = static_cast<char>('0' + m / 10);
  buf[4] = static_cast<char>('0' + m % 10);
  buf[5] = ':';
  buf[6] = static_cast<char>('0' + s / 10);
  buf[7] = static_cast<char>('0' + s % 10);
  return std::string(buf.data(), 8);
}

namespace {

// Pieces are appended, not chained with +: GCC 12 warns falsely about such chains.
void aggiungi(std::string& out, std::initializer_list<std::string_view> pieces) {
  // The views often point into temporary strings such as n(k.tempo), which live only until the end
  // of the calling statement. The bytes are therefore copied here, and the views must not be kept.
  for (std::string_view p : pieces) out.append(p);
}

// A label of one value ("cell {1}"), translated once and cut at its "{1}", for a line that
// is written once per record.
struct Label {
  explicit Label(const char* english) : before(tr(english)) {
    const size_t at = before.find("{1}");
    // A translation without "{1}" stays whole in `before`, and the number then follows it.
    if (at == std::string::npos) return;
    // The tail is copied before the erase, which cuts off everything from "{1}" on. "cell {1}"
    // leaves "cell " in `before` and nothing in `after`.
    after = before.substr(at + 3);
    before.erase(at);
  }
  std::string before;
  std::string after;
};

}  // namespace

std::string cell_kind_name(uint8_t tipo) {
  // The empty result is a signal to callers: read_compiled_cells refuses the file, and cells_text
  // prints "unknown kind". A new kind therefore needs a case here before files that hold it can
  // pass read_compiled_cells.
  switch (tipo) {
    case cell_kind::free:
      return N_("free");
    case cell_kind::segnale:
      return N_("signal");
    case cell_kind::slowdown_end:
      return N_("slowdown end");
    case cell_kind::slowdown_start:
      return N_("slowdown start");
    case cell_kind::slowdown_warning:
      return N_("slowdown warning board");
    case cell_kind::slowdown_approach:
      return N_("slowdown approach");
    case cell_kind::indicatore_v_max:
      return N_("speed-limit board");
    case cell_kind::stop:
      return N_("station stop");
    case cell_kind::montagna_filler:
      return N_("montagna filler");
    case cell_kind::abbattimento:
      return N_("abbattimento point");
    case cell_kind::abbattimento_without_value:
      return N_("abbattimento point without value");
    case cell_kind::cartello:
      return N_("sign");
    default:
      return "";
  }
}

std::string entry_role_name(int entry, const VoceTabella& v) {
  // The entry number decides first, whatever the entry holds. Only numbers without a fixed role go
  // on to be judged by their content.
  switch (entry) {
    case 0:
      return N_("unused");
    case entry_role::progressiva_tre:
    case entry_role::progressiva_due:
    case entry_role::progressiva_uno:
      return N_("kilometre reference");
    case entry_role::treno:
      return N_("train");
    case entry_role::linea:
      return N_("line");
    case entry_role::ripetizione:
      return N_("signal repetition and train name");
    default:
      break;
  }
  // The name is left out of this test on purpose of the order below: one nonzero number makes a
  // station, named or not. With all numbers zero, a name makes a caption and no name makes the
  // entry empty.
  const bool numeri_a_zero =
      v.tipo == 0 && v.inizio == 0 && v.fine == 0 && v.posizione == 0 && v.opzione_a == 0 &&
      v.numero_a == 0 && v.numero_b == 0 && v.numero_c == 0 && v.numero_d == 0 && v.numero_e == 0 &&
      v.opzione_b == 0 && v.opzione_c == 0 && v.opzione_d == 0 && v.opzione_e == 0 && v.orario == 0;
  if (!numeri_a_zero) return N_("station");
  if (!v.nome.empty()) return N_("caption");
  return N_("empty");
}

std::string value_text(const TrackValue& v) {
  std::array<char, kMaxTrackLine> buf{};
  // The two pointers form a character range, so the string ends where write_value stopped and the
  // buffer needs no terminator.
  return std::string(buf.data(), write_value(buf.data(), v, tr(N_("empty"))));
}

void cells_text(std::ostream& output, const std::vector<CellaPercorso>& cells,
                const CellProgressives& progressive) {
  std::string out;
  aggiungi(out, {"# ",
                 trf("route cells: {1} cells of 15 bytes, 50 m each; cell c lies at metre 50 * "
                     "(c - 1)",
                     cells.size()),
                 "\n"});
  // The note is written whether or not there are references, since it may also explain why there
  // are none.
  if (!progressive.note.empty()) aggiungi(out, {"# ", progressive.note, "\n"});
  output << out;
  // The words of every line, in the user's language, found once; the field names are the
  // file's own.
  const Label cell(N_("cell {1}"));
  const Label at(N_("at {1} m"));
  // There is one slot for each uint8_t value, the type that cell_kind_name takes, so a kind
  // without a name still finds its words and the dump goes on.
  std::array<std::string, 256> kinds;
  for (size_t t = 0; t < kinds.size(); ++t) {
    const std::string kind = cell_kind_name(static_cast<uint8_t>(t));
    kinds[t] = kind.empty() ? tr(N_("unknown kind")) : tr(kind);
  }
  // Read once and passed to decoded_values for each cell, so one dump keeps to one language there.
  const Language language = current_language();
  for (size_t c = 0; c < cells.size(); ++c) {
    const CellaPercorso& k = cells[c];
    const std::string decoded = decoded_values(k, language);
    const int32_t metro = cell_position(static_cast<int64_t>(c));
    out.clear();
    aggiungi(out, {cell.before, n(static_cast<int64_t>(c)), cell.after, "  ", at.before, n(metro),
                   at.after});
    // This tests whether a list of references is present, not whether it has elements. Without a
    // list the line shows the metre alone.
    if (progressive.references) {
      aggiungi(out,
               {"  km ", progressive_text(kilometric_progressive(*progressive.references, metro))});
    }
    // Stored numbers are printed as they are, under the field names, and the readings derived from
    // them follow in parentheses. When decoded_values gives nothing, its parentheses are dropped
    // as well.
    aggiungi(out, {"  tipo ",
                   n(k.tipo),
                   " ",
                   kinds[k.tipo],
                   "  valori ",
                   n(k.valore_1),
                   " ",
                   n(k.valore_2),
                   " ",
                   n(k.valore_3),
                   " ",
                   n(k.valore_4),
                   decoded.empty() ? "" : " (",
                   decoded,
                   decoded.empty() ? "" : ")",
                   "  tempo ",
                   n(k.tempo),
                   "  preavviso ",
                   n(k.preavviso),
                   "  montagna ",
                   n(k.montagna),
                   "  velocita ",
                   n(k.velocita),
                   " (",
                   n(kmh_of(k.velocita)),
                   " km/h)  pendenza ",
                   n(k.pendenza),
                   " (",
                   n(gradient_of(k.pendenza)),
                   " per mille)  aderenza ",
                   n(k.aderenza),
                   "\n"});
    output << out;
  }
}

void table_text(std::ostream& output, const DecodedTable& tabella) {
  // The 87 is part of the translated text and does not follow kTableEntries, so a change of one
  // needs a change of the other.
  output << "# " << tr("table: 87 entries") << "\n";
  const Label entry(N_("entry {1}"));
  std::string out;
  for (int e = 0; e < kTableEntries; ++e) {
    const VoceTabella& v = tabella[static_cast<size_t>(e)];
    out.clear();
    // The name is converted from CP1252 to UTF-8 and then written as a JSON string, so quotes or
    // line breaks in it are escaped and the entry stays on one line.
    aggiungi(out, {entry.before,
                   n(e),
                   entry.after,
                   " (",
                   tr(entry_role_name(e, v)),
                   ")  tipo ",
                   n(v.tipo),
                   "  inizio ",
                   n(v.inizio),
                   "  fine ",
                   n(v.fine),
                   "  posizione ",
                   n(v.posizione),
                   "  opzione_a ",
                   n(v.opzione_a),
                   "  nome ",
                   json_string(cp1252_in_utf8(v.nome)),
                   "  numero_a ",
                   n(v.numero_a),
                   "  numero_b ",
                   n(v.numero_b),
                   "  numero_c ",
                   n(v.numero_c),
                   "  numero_d ",
                   n(v.numero_d),
                   "  numero_e ",
                   n(v.numero_e),
                   "  opzione_b ",
                   n(v.opzione_b),
                   "  opzione_c ",
                   n(v.opzione_c),
                   "  opzione_d ",
                   n(v.opzione_d),
                   "  opzione_e ",
                   n(v.opzione_e),
                   "  orario ",
                   n(v.orario)});
    // Only entries from 1 up to the one before progressiva_tre get a readable time. An orario of
    // 49260 is followed by " (13:41:00)", while 0 is printed as a bare number, so midnight gets no
    // parentheses.
    if (e >= 1 && e < entry_role::progressiva_tre && v.orario != 0) {
      aggiungi(out, {" (", time_text(v.orario), ")"});
    }
    out += "\n";
    output << out;
  }
}

void track_text(std::ostream& output, const DecodedTrack& tracciato) {
  output << "# "
         << trf("geometry: {1} points, one per metre, x then y in metres", tracciato.x.size())
         << "\n";
  // The line writer below holds this by reference and, from 2048 points on, may run on two threads
  // at once. It must therefore only read shared state, and the words must outlive write_file.
  const PointLineWords words;
  TrackLines(output).write_file(
      tracciato.x.size(), points_of(tracciato),
      [&](char* out, size_t point, const TrackValue& x, const TrackValue& y) {
        return point_text_line(out, point, x, y, words);
      });
}

std::string cells_text(const std::vector<CellaPercorso>& cells,
                       const CellProgressives& progressive) {
  // The whole text is held in memory here, unlike in the stream overload that does the work.
  std::ostringstream out;
  cells_text(out, cells, progressive);
  return out.str();
}

std::string table_text(const DecodedTable& tabella) {
  std::ostringstream out;
  table_text(out, tabella);
  return out.str();
}

std::string track_text(const DecodedTrack& tracciato) {
  std::ostringstream out;
  track_text(out, tracciato);
  return out.str();
}

}  // namespace compila
