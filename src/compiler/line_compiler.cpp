#include "compiler/line_compiler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/cell_fill.h"
#include "compiler/compile_failure.h"
#include "compiler/entry_stores.h"
#include "compiler/geometry.h"
#include "compiler/record_diagnostics.h"
#include "compiler/record_outcome.h"
#include "compiler/record_reader.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

constexpr int kMaxGeneraleSeparators = 10;
constexpr int kMaxRouteSeparators = 2;
constexpr int32_t kRecordMargin = 100;

bool multiple_of_50(int32_t v) {
  return v % 50 == 0;
}

// The working state of one reading of the line text.
class LineCompiler {
 public:
  LineCompiler(CompileState& t, SourceTexts& sources, FieldReader& r, int32_t& didascalia,
               ReadingMode reading)
      : t_(t),
        sources_(sources),
        r_(r),
        caption_(didascalia),
        every_fault_(reading == ReadingMode::every_fault),
        diagnostics_at_start_(t.diagnostics.size()) {}

  // True when the train text is to be read next.
  bool run();

 private:
  // Reads a field that the reader looks at as a keyword (or skips), and makes it the place
  // that statuses name.
  void read_word() {
    t_.riga = r_.read_text();
    t_.current_source = StatusSource::linea;
    t_.current_line = r_.line();
    t_.current_column = r_.column();
    t_.current_end_column = r_.end_column();
  }

  // Every exit that does not go on to the end of the text: the text is dropped.
  Outcome abandon(int32_t code, std::optional<int32_t> posizione = std::nullopt) {
    sources_.remove_text(TextRole::linea);
    record_status(t_, code);
    if (posizione) record_position(t_, *posizione);
    return Outcome::abandon;
  }

  // The same for a status about one value of the record: the diagnostic stands at the value.
  Outcome abandon(int32_t code, const RecordReader& rr, int k, const Message& reason,
                  std::optional<int32_t> posizione = std::nullopt) {
    abandon(code, posizione);
    on_value(t_, rr, k, reason);
    return Outcome::abandon;
  }

  // Handles one record; when reading on after faults, a faulty one is passed over.
  template <typename Handler>
  Outcome record(Handler handler) {
    if (!every_fault_) return handler();
    const size_t before = t_.diagnostics.size();
    Outcome outcome = Outcome::read_on;
    try {
      outcome = handler();
    } catch (const CompileFailure& e) {
      record_failure(t_, e);
      outcome = Outcome::abandon;
    } catch (const ReadError& e) {
      record_failure(t_, e);
      outcome = Outcome::abandon;
    }
    if (outcome != Outcome::read_on) r_.skip_rest_of_line();
    // One span or caption more than the lists hold is one fault, not one per later record.
    if (t_.diagnostics.size() > before) {
      const int32_t code = t_.diagnostics.back().code;
      if (code == status::too_many_montagna_spans || code == status::too_many_captions) {
        if (std::find(counted_.begin(), counted_.end(), code) != counted_.end()) {
          t_.diagnostics.pop_back();
        } else {
          counted_.push_back(code);
        }
      }
    }
    return Outcome::read_on;
  }

  Outcome preamble();
  Outcome generale();
  Outcome dispatch(TextPart part, const std::string& f);
  Outcome progressiva(const RecordKind& kind);
  Outcome sfondo(const RecordKind& kind);
  Outcome route_length(const RecordKind& kind);
  Outcome signal_repetition(const RecordKind& kind);
  void route_start();
  Outcome percorso();
  bool beyond_route(const RecordReader& rr, int k, int32_t p);
  Outcome after_storing(size_t diagnostics_before, int32_t p);
  Outcome pendenza(const RecordKind& kind);
  Outcome curve_run(const RecordKind& kind);
  Outcome montagna(const RecordKind& kind);
  Outcome indicatori_v_rows(const RecordKind& kind);
  Outcome cartello(const RecordKind& kind);
  void fill_gradient(int64_t up_to);
  bool end_of_text();

  CompileState& t_;
  SourceTexts& sources_;
  FieldReader& r_;
  int32_t& caption_;
  const bool every_fault_;
  const size_t diagnostics_at_start_;
  // When reading on after faults: a fill or the geometry that once ran past its table is
  // not run again, so that one fault is not listed at every later record.
  bool broken_pendenza_ = false;
  bool broken_track_ = false;
  std::vector<int32_t> counted_;  // the statuses of a count already listed
  int64_t pendenza_cell_ = 0;
  int32_t current_pendenza_ = 0;
  int32_t point_ = 2;
};

bool LineCompiler::run() {
  if (preamble() == Outcome::abandon) return false;
  if (generale() == Outcome::abandon) return false;
  // A route length that was refused leaves no cells: nothing after it can be placed, and
  // blaming every later record for that would only repeat the one fault.
  if (every_fault_ && !t_.route_created && t_.diagnostics.size() > diagnostics_at_start_) {
    return false;
  }
  route_start();
  if (percorso() == Outcome::abandon) return false;
  return end_of_text();
}

// Everything up to the "[generale]" field is preamble; a text without one is no line.
Outcome LineCompiler::preamble() {
  for (;;) {
    if (r_.at_end()) return abandon(status::no_general_part);
    read_word();
    if (r_.at_end()) return abandon(status::no_general_part);
    if (contains(t_.riga, "[generale]")) return Outcome::part_over;
  }
}

Outcome LineCompiler::generale() {
  for (;;) {
    if (r_.at_end()) return Outcome::part_over;
    read_word();
    if (r_.at_end()) return Outcome::part_over;
    // Separators are skipped without looking for the end of the text: a text that ends in
    // them is cut short inside the general part.
    for (int n = 0; n < kMaxGeneraleSeparators && contains(t_.riga, "-"); ++n) read_word();

    const std::string f = t_.riga;
    if (record([&] { return dispatch(TextPart::general, f); }) == Outcome::abandon) {
      return Outcome::abandon;
    }
    if (contains(f, "[") && contains(f, "]") && f.front() != '-') return Outcome::part_over;
  }
}

// The record each keyword of the line text stands for, in the table's order: a field meets
// every test, so each handler reads its values in this order.
Outcome LineCompiler::dispatch(TextPart part, const std::string& f) {
  using Handler = Outcome (LineCompiler::*)(const RecordKind&);
  static constexpr std::array<std::pair<std::string_view, Handler>, 13> kHandlers{{
      {"lunghezza percorso", &LineCompiler::route_length},
      {"progressiva chilometrica tre", &LineCompiler::progressiva},
      {"progressiva chilometrica due", &LineCompiler::progressiva},
      {"progressiva chilometrica uno", &LineCompiler::progressiva},
      {"sfondo uno", &LineCompiler::sfondo},
      {"sfondo due", &LineCompiler::sfondo},
      {"sfondo tre", &LineCompiler::sfondo},
      {"ripetizione segnali 4 codici", &LineCompiler::signal_repetition},
      {"pendenza", &LineCompiler::pendenza},
      {"curvas4", &LineCompiler::curve_run},
      {"montagna", &LineCompiler::montagna},
      {"indicatori_vmax", &LineCompiler::indicatori_v_rows},
      {"cartello_indicatore", &LineCompiler::cartello},
  }};
  const KeywordField field(f);
  for (const RecordKind& kind : record_kinds()) {
    if (kind.text != SourceText::line || kind.part != part || !field.matches(kind)) continue;
    for (const auto& [keyword, handler] : kHandlers) {
      if (keyword != kind.keyword) continue;
      if (const Outcome e = (this->*handler)(kind); e != Outcome::read_on) return e;
    }
  }
  return Outcome::read_on;
}

// A background value, into its field of the line's entry.
Outcome LineCompiler::sfondo(const RecordKind& kind) {
  VoceTabella& v = t_.tabella[entry_role::linea];
  int32_t& field = kind.keyword == "sfondo uno"   ? v.inizio
                   : kind.keyword == "sfondo due" ? v.posizione
                                                  : v.fine;
  field = RecordReader(r_, kind).number();
  return Outcome::read_on;
}

// A kilometre reference, and where it was read, so that the check at the end of the
// compilation can name its line.
Outcome LineCompiler::progressiva(const RecordKind& kind) {
  size_t reference = 0;
  while (kKilometreReferenceKeywords[reference] != kind.keyword) ++reference;
  VoceTabella& v = t_.tabella[entry_role::progressiva_tre + reference];
  RecordReader rr(r_, kind);
  v.inizio = rr.number();
  v.fine = rr.number();
  v.posizione = rr.number();
  t_.read_progressives[reference] =
      ReadProgressive{rr.line(1),  {rr.column(1), rr.column(2), rr.column(3)},
                      v.inizio,    v.fine,
                      v.posizione, {rr.end_column(1), rr.end_column(2), rr.end_column(3)}};
  return Outcome::read_on;
}

Outcome LineCompiler::route_length(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t length = rr.number();
  t_.tabella[entry_role::treno].fine = length;
  // A negative length would leave too few cells for the margin that every record relies on;
  // the table refuses it, as a length above the longest route, with status 1.
  if (rr.out_of_range(1, length)) {
    return abandon(rr.spec(1).refused_with, rr, 1, rr.out_of_range_reason(1, length));
  }
  t_.origins.clear();
  t_.lunghezza_estesa = length + kRouteMargin;
  t_.numero_celle = static_cast<int32_t>(round_to(t_.lunghezza_estesa / 50.0));
  t_.percorso.assign(static_cast<size_t>(t_.numero_celle) + 1, CellaPercorso{});
  t_.route_created = true;
  if (t_.crea_tracciato != 0) new_track(t_);
  return Outcome::read_on;
}

Outcome LineCompiler::signal_repetition(const RecordKind& kind) {
  VoceTabella& v = t_.tabella[entry_role::ripetizione];
  RecordReader rr(r_, kind);
  v.inizio = rr.number();
  v.fine = rr.number();
  if (!multiple_of_50(v.inizio)) {
    return abandon(status::repetition_start_not_50, rr, 1,
                   say("{1} is not a multiple of 50", v.inizio));
  }
  if (!multiple_of_50(v.fine)) {
    return abandon(status::repetition_end_not_50, rr, 2,
                   say("{1} is not a multiple of 50", v.fine));
  }
  if (contains(t_.riga, "4")) {
    v.posizione = 4;
  } else if (contains(t_.riga, "9")) {
    v.posizione = 9;
  } else {
    return abandon(status::repetition_no_code_count);
  }
  if (v.fine == 0) v.posizione = 0;
  return Outcome::read_on;
}

void LineCompiler::route_start() {
  // Every route record needs the cells: without them the text cannot be compiled.
  if (!t_.route_created) {
    throw CompileFailure(
        say("the line text has no route length (\"lunghezza percorso\") before its route part"));
  }
  progressive_ordina(t_);
  t_.numero_montagne = 0;
  caption_ = entry_role::first_didascalia;
  pendenza_cell_ = 0;
  current_pendenza_ = 0;
  point_ = 2;
  if (t_.crea_tracciato != 0) seed_track(t_);
}

Outcome LineCompiler::percorso() {
  for (;;) {
    if (r_.at_end()) return Outcome::part_over;
    read_word();
    if (r_.at_end()) return Outcome::part_over;
    for (int n = 0; n < kMaxRouteSeparators && contains(t_.riga, "-"); ++n) {
      read_word();
      if (r_.at_end()) return Outcome::part_over;
    }

    const std::string f = t_.riga;
    const Outcome e = record([&] { return dispatch(TextPart::route, f); });
    if (e != Outcome::read_on) return e;
  }
}

// Status 15 when the record at p lies so far along that its cells could leave the table;
// the route part ends there, but the compilation goes on.
bool LineCompiler::beyond_route(const RecordReader& rr, int k, int32_t p) {
  const int64_t maximum = 50 * static_cast<int64_t>(t_.numero_celle) - kRecordMargin;
  if (p <= maximum) return false;
  record_status(t_, status::beyond_route);
  record_position(t_, p);
  on_value(t_, rr, k, say("{1} m lies beyond the route cells (at most {2} m)", p, maximum));
  return true;
}

// A store that refuses its entry records a status of its own; the text is then dropped.
Outcome LineCompiler::after_storing(size_t diagnostics_before, int32_t p) {
  if (t_.diagnostics.size() == diagnostics_before) return Outcome::read_on;
  sources_.remove_text(TextRole::linea);
  record_position(t_, p);
  return Outcome::abandon;
}

// Each record writes at least one cell, so records crowding the end can push the fill past
// the last cell.
void LineCompiler::fill_gradient(int64_t up_to) {
  if (broken_pendenza_) return;
  try {
    fill_cells(t_, &CellaPercorso::pendenza, encode_gradient(current_pendenza_), pendenza_cell_,
               up_to, FillStop::fail,
               N_("the gradient fill reaches cell {1}, a cell beyond its table"));
  } catch (const CompileFailure&) {
    broken_pendenza_ = every_fault_;
    throw;
  }
}

Outcome LineCompiler::pendenza(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t p = rr.number();
  const int32_t g = rr.number();
  if (beyond_route(rr, 1, p)) return Outcome::part_over;
  const int64_t n = round_to(p / 50.0);
  if (n > 0) fill_gradient(n);
  current_pendenza_ = g;
  return Outcome::read_on;
}

Outcome LineCompiler::curve_run(const RecordKind& kind) {
  // Without geometry a curve changes nothing: its values are not even read.
  if (t_.crea_tracciato == 0) return Outcome::read_on;
  RecordReader rr(r_, kind);
  const int32_t s = rr.number();
  const int32_t length = rr.number();
  if (beyond_route(rr, 1, s)) return Outcome::part_over;
  const std::optional<double> k = curvature(t_.riga);
  if (!k) return abandon(status::bad_curve);
  if (broken_track_) return Outcome::read_on;
  bool within = false;
  try {
    within = follow_curve(t_, point_, s, length, *k);
  } catch (const CompileFailure&) {
    broken_track_ = every_fault_;
    throw;
  }
  if (!within) {
    broken_track_ = every_fault_;
    return abandon(status::bad_curve);
  }
  return Outcome::read_on;
}

Outcome LineCompiler::montagna(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t inizio = rr.number();
  const int32_t fine = rr.number();
  const int32_t tipo = rr.number();
  if (beyond_route(rr, 1, inizio)) return Outcome::part_over;
  const size_t before = t_.diagnostics.size();
  memo_montagna(t_, inizio, fine, tipo);
  return after_storing(before, inizio);
}

Outcome LineCompiler::indicatori_v_rows(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t posizione = rr.number();
  const int32_t vas = rr.number();
  const int32_t vbs = rr.number();
  const int32_t vcs = rr.number();
  const int32_t strisces = rr.number();
  const int32_t vad = rr.number();
  const int32_t vbd = rr.number();
  const int32_t vcd = rr.number();
  const int32_t strisced = rr.number();
  if (beyond_route(rr, 1, posizione)) return Outcome::part_over;
  const size_t before = t_.diagnostics.size();
  memo_indicatori_v_max(t_, posizione, vas, vbs, vcs, strisces, vad, vbd, vcd, strisced);
  return after_storing(before, posizione);
}

Outcome LineCompiler::cartello(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t p = rr.number();
  std::string didascalia = rr.text();
  if (beyond_route(rr, 1, p)) return Outcome::part_over;
  const int64_t c = cell_of(p);
  if (!cell_exists(t_, c)) rr.fail(1, say("{1} m lies before the route", p));
  if (!free_cell(t_, c)) {
    sources_.remove_text(TextRole::linea);
    record_taken_cell(t_, status::caption_cell_taken, c);
    record_position(t_, p);
    return Outcome::abandon;
  }
  // Captions count down from entry 80; entry 0 is never a caption.
  if (caption_ < 1) return abandon(status::too_many_captions, p);
  CellaPercorso& cell = t_.percorso[static_cast<size_t>(c)];
  cell.tipo = cell_kind::cartello;
  mark_origin(t_, c);
  cell.valore_1 = static_cast<int16_t>(caption_);
  t_.tabella[static_cast<size_t>(caption_)].nome = std::move(didascalia);
  --caption_;
  return Outcome::read_on;
}

bool LineCompiler::end_of_text() {
  sources_.remove_text(TextRole::linea);
  if (!t_.route_created) {
    throw CompileFailure(say("the line text has no route length"));
  }
  fill_gradient(static_cast<int64_t>(t_.numero_celle) - 2);
  if (t_.crea_tracciato != 0 && !broken_track_) complete_track(t_, point_);
  return true;
}

}  // namespace

bool memorizza_linea(CompileState& t, SourceTexts& sources, int32_t& caption_count,
                     ReadingMode reading) {
  caption_count = entry_role::first_didascalia;
  t.current_source = StatusSource::linea;
  t.current_line = 0;
  t.tabella[entry_role::linea].nome = t.nome_linea;
  t.tabella[entry_role::ripetizione].nome = t.nome_treno;

  std::optional<std::string> text = sources.read_file(TextRole::linea);
  if (!text) {
    record_status(t, status::no_line_text);
    return false;
  }
  FieldReader reader(std::move(*text));
  return LineCompiler(t, sources, reader, caption_count, reading).run();
}

}  // namespace compila
