/*
 * Draws the data of the train sheet, the slowdown order and the notes from the route tables and
 * the train text. driver_documents_data sorts the stations once and hands the list to sheet_data
 * and order_data. For the sheet, places first gathers what stands at each metre into an ordered
 * map, and sheet_data then walks it in route order, carrying the speeds in force from row to row.
 * The station list points into the tables' own entries, so the tables must not change while the
 * data is built. The notes depend on the text alone.
 */
#include "inspect/driver_documents.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/text_encoding.h"
#include "documents/abbreviation.h"
#include "documents/slowdown_order_layout.h"
#include "inspect/kilometre_references.h"

namespace compila {

namespace {

// Stations of kinds from this one on get no stop cell: the train passes them.
constexpr uint8_t kFirstKindWithoutStop = 25;
constexpr std::string_view kProtectionSignal = "Seg.Prot.";
constexpr std::string_view kBoard = "Cartello Indicatore";
// A cell's velocita counts steps of this size: 18 stands for a limit of 90.
constexpr int kSpeedStep = 5;

// The station entries: from entry 1 up to the first empty one or the first caption.
std::vector<const VoceTabella*> stations_in_route_order(const RouteTables& t) {
  // Captions share the table with the stations, so the entries that caption cells refer to are
  // collected first, to tell where the stations end.
  std::set<int> captions;
  for (const CellaPercorso& c : t.percorso) {
    if (c.tipo == cell_kind::cartello) captions.insert(c.valore_1);
  }
  std::vector<const VoceTabella*> stations;
  for (int e = 1; e < entry_role::first_didascalia; ++e) {
    const VoceTabella& v = t.tabella[static_cast<size_t>(e)];
    // An entry counts as empty when kind, position and name are all unset, so a named station at
    // metre 0 does not end the list.
    if (captions.count(e) != 0 || (v.tipo == 0 && v.posizione == 0 && v.nome.empty())) break;
    stations.push_back(&v);
  }
  // Stable, so that stations at the same metre keep their table order; places then takes the first
  // of them.
  std::stable_sort(
      stations.begin(), stations.end(),
      [](const VoceTabella* a, const VoceTabella* b) { return a->posizione < b->posizione; });
  return stations;
}

// What stands at one route metre, gathered before it becomes a row.
struct Place {
  // Null when no station stands at this metre.
  const VoceTabella* station = nullptr;
  std::string signal_place;  // "Seg.Prot.NAME"
  bool board = false;
  int board_running = 0;
  int board_third = 0;
  bool limit_changes = false;
};

// With cells of 50 m, metre 4000 reads cell 80. A metre past the last cell reads the last one.
int limit_at(const RouteTables& t, int32_t metre) {
  const int64_t k =
      std::clamp<int64_t>(metre / kCellMetres, 0, static_cast<int64_t>(t.percorso.size()) - 1);
  return t.percorso.empty() ? 0 : t.percorso[static_cast<size_t>(k)].velocita * kSpeedStep;
}

// Needs the list sorted by position. A station exactly at p is not the next one; null when none
// follows.
const VoceTabella* next_station(const std::vector<const VoceTabella*>& stations, int32_t p) {
  for (const VoceTabella* s : stations) {
    if (s->posizione > p) return s;
  }
  return nullptr;
}

// "R 2201" gives "R". A name without a blank gives "", because train_number then takes the whole
// name as the number.
std::string first_word(const std::string& name) {
  const size_t blank = name.find(' ');
  return blank == std::string::npos ? "" : name.substr(0, blank);
}

std::string train_number(const std::string& name) {
  const size_t blank = name.find(' ');
  return blank == std::string::npos ? name : name.substr(blank + 1);
}

// Keyed by route metre, so that whatever shares a metre lands in one Place and later in one row.
// The two loops over the cells stop at the first position past route_length, which relies on
// positions growing with the index.
std::map<int32_t, Place> places(const RouteTables& t,
                                const std::vector<const VoceTabella*>& stations,
                                int32_t route_length) {
  std::map<int32_t, Place> at;
  for (const VoceTabella* s : stations) {
    if (at[s->posizione].station == nullptr) at[s->posizione].station = s;
  }
  for (size_t c = 1; c < t.percorso.size(); ++c) {
    const CellaPercorso& cell = t.percorso[c];
    const int32_t p = cell_position(static_cast<int64_t>(c));
    if (p > route_length) break;
    if (cell.tipo == cell_kind::segnale && cell.tempo != 0) {
      // The signal is named after the next station ahead; past the last station the prefix stands
      // alone.
      const VoceTabella* s = next_station(stations, p);
      at[p].signal_place = std::string(kProtectionSignal) + (s ? s->nome : "");
    } else if (cell.tipo == cell_kind::indicatore_v_max && cell.valore_4 / 10 == 0) {
      // Reached when the first stripe digit, valore_4 / 10, is 0. Dividing by 20 keeps the speed
      // and drops the second part: 2802 gives 140.
      Place& place = at[p];
      place.board = true;
      place.board_running = cell.valore_2 / 20;
      place.board_third = cell.valore_1 / 20;
    }
  }
  // Cell k covers the route metres from 50·k: a change of the limit between cells k - 1 and k
  // takes effect at 50·k.
  for (size_t k = 1; k < t.percorso.size(); ++k) {
    const int32_t p = static_cast<int32_t>(k) * kCellMetres;
    if (p > route_length) break;
    if (t.percorso[k].velocita != t.percorso[k - 1].velocita) at[p].limit_changes = true;
  }
  return at;
}

// The order of the tests matters: an orario of 0 counts as no time, and being first or last goes
// before the kind, so a station the train passes still shows a departure when it is the first one
// timed.
TimeForm time_form(const VoceTabella& s, bool first, bool last) {
  if (s.orario == 0) return TimeForm::none;
  if (first) return TimeForm::departure;
  if (last) return TimeForm::arrival;
  return s.tipo < kFirstKindWithoutStop ? TimeForm::stop : TimeForm::passing;
}

TrainSheetData sheet_data(const RouteTables& t, const std::vector<const VoceTabella*>& stations,
                          int32_t route_length) {
  TrainSheetData d;
  d.header.category = first_word(t.tabella[entry_role::ripetizione].nome);
  d.header.train_number = train_number(t.tabella[entry_role::ripetizione].nome);
  const int32_t braked = t.tabella[entry_role::treno].inizio;
  if (braked != 0) d.header.braked_mass = std::to_string(braked) + "%";

  // Found before the rows are made, because stations without a time may stand before the first
  // timed one or after the last.
  const VoceTabella* first_timed = nullptr;
  const VoceTabella* last_timed = nullptr;
  for (const VoceTabella* s : stations) {
    if (s->orario == 0) continue;
    if (first_timed == nullptr) first_timed = s;
    last_timed = s;
  }
  const std::vector<KmReference> refs = km_references(t.tabella);
  // Lives across the rows: the running and third speeds hold until the next board in effect, while
  // the limit is read anew at each place.
  SheetSpeeds in_force;
  for (const auto& [p, place] : places(t, stations, route_length)) {
    in_force.limit = limit_at(t, p);
    if (place.board) {
      in_force.running = place.board_running;
      in_force.third = place.board_third;
    }
    SheetRow row;
    row.in_force = in_force;
    row.progressive = progressive_text(kilometric_progressive(refs, p));
    // in_force keeps the full speeds for the row, while shown holds what the row prints: the three
    // speeds at a board, the limit alone where just the limit changes.
    if (place.board) {
      row.shown = in_force;
    } else if (place.limit_changes) {
      row.shown.limit = in_force.limit;
    }
    // A station's name goes before a signal's, a signal's before the board's, and the progressive
    // serves when none of them stands here. A board at a station still gives that row its speeds.
    if (place.station != nullptr) {
      row.place = place.station->nome;
      // A sole timed station is first and last at once; it counts as the first and shows a
      // departure.
      row.time_form = time_form(*place.station, place.station == first_timed,
                                place.station == last_timed && first_timed != last_timed);
      if (row.time_form != TimeForm::none) row.time = sheet_time(place.station->orario);
    } else if (!place.signal_place.empty()) {
      row.place = place.signal_place;
    } else if (place.board) {
      row.place = kBoard;
    } else {
      row.place = "Km " + row.progressive;
    }
    if (d.rows.empty()) row.shown = in_force;  // the speeds the run starts with
    d.rows.push_back(std::move(row));
  }
  return d;
}

// 12500 gives "12.500" and 500 gives "0.500": adding 1000 and dropping the first digit keeps the
// leading zeros. The sign is set apart first, since -500 / 1000 is 0 and would lose it.
std::string post_text(int64_t metres) {
  const bool negative = metres < 0;
  const int64_t m = negative ? -metres : metres;
  // Appended, not chained with +: GCC 12 warns falsely about such chains.
  std::string text = negative ? "-" : "";
  text.append(std::to_string(m / 1000));
  text.push_back('.');
  text.append(std::to_string(1000 + m % 1000).substr(1));
  return text;
}

std::string fit_name_for_order(const std::string& name) {
  return fit_name(name, kSlowdownStretchWidth);
}

// The stations between which a slowdown starting at `x` lies, or the one whose area holds it.
std::string stretch(const std::vector<const VoceTabella*>& stations, int32_t x) {
  const VoceTabella* before = nullptr;
  const VoceTabella* after = nullptr;
  for (const VoceTabella* s : stations) {
    // An area that holds x, its two ends included, decides at once, even when x lies before the
    // station's own position.
    if (s->inizio <= x && x <= s->fine) return fit_name_for_order(s->nome);
    if (s->posizione <= x) before = s;
    if (s->posizione > x && after == nullptr) after = s;
  }
  // With stations at 8000 and 12000, a slowdown at 10500 gets both names; before the first or
  // after the last station it gets the one there is.
  if (before && after) return fit_stretch(before->nome, after->nome, kSlowdownStretchWidth);
  if (before || after) return fit_name_for_order((before ? before : after)->nome);
  return "";
}

SlowdownOrderData order_data(const RouteTables& t, const std::vector<const VoceTabella*>& stations,
                             int32_t route_length) {
  SlowdownOrderData d;
  d.line = t.tabella[entry_role::linea].nome;
  std::replace(d.line.begin(), d.line.end(), '_', ' ');
  // Changed byte by byte as Windows-1252, so accented letters are covered as well; "Valle_Prova"
  // becomes "VALLE PROVA".
  for (char& c : d.line) c = static_cast<char>(upper_case_1252(static_cast<unsigned char>(c)));
  d.train_number = train_number(t.tabella[entry_role::ripetizione].nome);
  const std::vector<KmReference> refs = km_references(t.tabella);
  for (size_t c = 1; c < t.percorso.size(); ++c) {
    if (t.percorso[c].tipo != cell_kind::slowdown_start) continue;
    const int32_t x = cell_position(static_cast<int64_t>(c));
    if (x > route_length) break;
    // Looks ahead for the end cell without moving c, so the outer loop goes on from the cell after
    // this start.
    size_t end = c + 1;
    while (end < t.percorso.size() && t.percorso[end].tipo != cell_kind::slowdown_end) {
      ++end;
    }
    SlowdownRow row;
    row.stretch = stretch(stations, x);
    row.post = post_text(kilometric_progressive(refs, x));
    row.speed = t.percorso[c].valore_1;
    // The length is counted in whole cells: 13 cells from start to end give 650 m. Without an end
    // cell it is 0.
    row.length = end < t.percorso.size() ? static_cast<int>(end - c) * kCellMetres : 0;
    d.rows.push_back(std::move(row));
  }
  return d;
}

// Finds the word anywhere in the line. The word itself is in lower case, so folding the line's
// bytes is enough to ignore letter case.
bool holds_generale(std::string_view line) {
  constexpr std::string_view kWord = "[generale]";
  if (line.size() < kWord.size()) return false;
  for (size_t i = 0; i + kWord.size() <= line.size(); ++i) {
    bool same = true;
    for (size_t k = 0; k < kWord.size() && same; ++k) {
      same = lowercase_1252(static_cast<unsigned char>(line[i + k])) ==
             static_cast<unsigned char>(kWord[k]);
    }
    if (same) return true;
  }
  return false;
}

}  // namespace

std::string sheet_time(int32_t seconds) {
  const int32_t s = std::max(seconds, 0);
  // 49260 s is 13 h 41 min: 100 + 13 gives "113", and without its first digit "13", so small
  // numbers keep their zero. Hours wrap at 100, not at 24, and a negative time counts as 0.
  std::string text = std::to_string(100 + s / 3600 % 100).substr(1);
  text.push_back('.');
  text.append(std::to_string(100 + s / 60 % 60).substr(1));
  if (s % 60 >= 30) text.push_back('+');
  return text;
}

std::vector<std::string> preamble_lines(std::string_view train_text) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < train_text.size()) {
    size_t end = train_text.find_first_of("\r\n", i);
    // The last line may have no line end; end is then the text's size, and the step below moves i
    // past it, which ends the loop.
    if (end == std::string_view::npos) end = train_text.size();
    std::string line(train_text.substr(i, end - i));
    if (holds_generale(line)) {
      while (!lines.empty() && lines.back().empty()) lines.pop_back();
      // Counts the empty lines at the front so that they go in one erase; empty lines between the
      // notes stay.
      size_t first = 0;
      while (first < lines.size() && lines[first].empty()) ++first;
      lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
      return lines;
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // Stored after its trailing blanks are cut, so a line of blanks counts as empty. The lines are
    // given back when the header turns up; without one the result is empty.
    lines.push_back(std::move(line));
    // A CR LF, a lone LF or a lone CR ends a line.
    i = end + (train_text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return {};
}

DriverDocumentsData driver_documents_data(const RouteTables& t, std::string_view train_text) {
  // The train entry's fine serves as the route's length, beyond which cells give no rows.
  const int32_t route_length = t.tabella[entry_role::treno].fine;
  const std::vector<const VoceTabella*> stations = stations_in_route_order(t);
  DriverDocumentsData d;
  d.sheet = sheet_data(t, stations, route_length);
  d.slowdowns = order_data(t, stations, route_length);
  d.notes = preamble_lines(train_text);
  return d;
}

}  // namespace compila
