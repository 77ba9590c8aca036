#include "compiler/train_compiler.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/cell_fill.h"
#include "compiler/compile_failure.h"
#include "compiler/entry_stores.h"
#include "compiler/record_diagnostics.h"
#include "compiler/record_outcome.h"
#include "compiler/record_reader.h"
#include "scenario/field_reader.h"
#include "scenario/record_meanings.h"

namespace compila {

namespace {

constexpr int32_t kRecordMargin = 100;
constexpr int32_t kStationMargin = 800;
constexpr int kSeparatorsInARow = 2;

// A computed station bound that does not fit the 32-bit field that receives it.
int32_t in_32_bit(int64_t value, const char* field) {
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw CompileFailure(
        say("the station's {1} {2} does not fit a 32-bit field", say(field), value));
  }
  return static_cast<int32_t>(value);
}

class TrainCompiler {
 public:
  TrainCompiler(CompileState& t, SourceTexts& sources, FieldReader& r, int32_t caption_count,
                ReadingMode reading)
      : t_(t),
        sources_(sources),
        r_(r),
        caption_count_(caption_count),
        every_fault_(reading == ReadingMode::every_fault) {}

  // A record that ends the body (Outcome::part_over) leaves the tails and the kilometre
  // references to be done; an abandoned text leaves them undone.
  void run() {
    // The preamble is free text: everything up to the first "[generale]" is passed over.
    while (!r_.at_end()) {
      t_.riga = r_.read_text();
      if (contains(t_.riga, "[generale]")) break;
    }
    while (!r_.at_end()) {
      if (!read_keyword()) break;
      t_.current_source = StatusSource::treno;
      t_.current_line = r_.line();
      t_.current_column = r_.column();
      t_.current_end_column = r_.end_column();
      const Outcome outcome = record(t_.riga);
      if (outcome == Outcome::abandon) return;
      if (outcome == Outcome::part_over) break;
    }
    end_of_text();
  }

 private:
  // Reads a keyword field into `riga`, skipping up to two separators. False when the text
  // ends right after the field, which is then not interpreted.
  bool read_keyword() {
    t_.riga = r_.read_text();
    if (r_.at_end()) return false;
    for (int i = 0; i < kSeparatorsInARow && contains(t_.riga, "-"); ++i) {
      t_.riga = r_.read_text();
      if (r_.at_end()) return false;
    }
    return true;
  }

  // One record; when reading on after faults, a faulty one is passed over. A fault that
  // only repeats one already listed (one more station or span than the tables hold) is not
  // listed again.
  Outcome record(const std::string& field) {
    if (!every_fault_) return apply(field);
    const size_t before = t_.diagnostics.size();
    Outcome outcome = Outcome::read_on;
    try {
      outcome = apply(field);
    } catch (const CompileFailure& e) {
      record_failure(t_, e);
      outcome = Outcome::abandon;
    } catch (const ReadError& e) {
      record_failure(t_, e);
      outcome = Outcome::abandon;
    }
    if (outcome != Outcome::read_on) r_.skip_rest_of_line();
    if (t_.diagnostics.size() > before && t_.diagnostics.back().code == status::too_many_stations) {
      if (too_many_stations_) t_.diagnostics.pop_back();
      too_many_stations_ = true;
    }
    return Outcome::read_on;
  }

  // The same for a status about one value of the record: the diagnostic stands at the value.
  Outcome abandon(int32_t code, const RecordReader& rr, int k, const Message& reason,
                  std::optional<int32_t> posizione = std::nullopt) {
    abandon(code, posizione);
    on_value(t_, rr, k, reason);
    return Outcome::abandon;
  }

  // The record each keyword of the train text stands for, in the table's order: a field
  // meets every test, so each handler reads its values in this order.
  Outcome apply(const std::string& raw) {
    using Handler = Outcome (TrainCompiler::*)(const RecordKind&);
    static constexpr std::array<std::pair<std::string_view, Handler>, 10> kHandlers{{
        {"percentuale massa frenata", &TrainCompiler::massa_frenata},
        {"numero vetture", &TrainCompiler::vetture},
        {"velocita", &TrainCompiler::velocita},
        {"aderenza", &TrainCompiler::aderenza},
        {"orologio", &TrainCompiler::orologio},
        {"sabbia", &TrainCompiler::sabbia},
        {"segnale", &TrainCompiler::segnale},
        {"rallentamento", &TrainCompiler::rallentamento},
        {"abbattimento", &TrainCompiler::abbattimento},
        {"stazione", &TrainCompiler::stazione},
    }};
    const KeywordField field(raw);
    for (const RecordKind& kind : record_kinds()) {
      if (kind.text != SourceText::train || !field.matches(kind)) continue;
      for (const auto& [keyword, handler] : kHandlers) {
        if (keyword != kind.keyword) continue;
        if (const Outcome e = (this->*handler)(kind); e != Outcome::read_on) return e;
      }
    }
    return Outcome::read_on;
  }

  Outcome massa_frenata(const RecordKind& kind) {
    t_.tabella[entry_role::treno].inizio = RecordReader(r_, kind).number();
    return Outcome::read_on;
  }

  Outcome vetture(const RecordKind& kind) {
    t_.tabella[entry_role::treno].posizione = RecordReader(r_, kind).number();
    return Outcome::read_on;
  }

  Outcome orologio(const RecordKind& kind) {
    VoceTabella& v = t_.tabella[entry_role::ripetizione];
    RecordReader rr(r_, kind);
    v.numero_c = static_cast<int16_t>(rr.number());
    v.numero_d = static_cast<int16_t>(rr.number());
    v.numero_e = static_cast<int16_t>(rr.number());
    return Outcome::read_on;
  }

  Outcome sabbia(const RecordKind& kind) {
    t_.tabella[entry_role::ripetizione].numero_a =
        static_cast<int16_t>(RecordReader(r_, kind).number());
    return Outcome::read_on;
  }

  // Status 15 when a record at p, with the given margin, lies so far along that its cells
  // could leave the table; the body ends there, but the compilation goes on.
  bool beyond_route(const RecordReader& rr, int k, int32_t p, int32_t margin) {
    if (!t_.route_created || t_.percorso.empty()) {
      throw CompileFailure(say("a record with a position comes before the route length"));
    }
    const int64_t maximum = int64_t{50} * t_.numero_celle - margin;
    if (p <= maximum) return false;
    record_status(t_, status::beyond_route);
    record_position(t_, p);
    on_value(t_, rr, k, say("{1} m lies beyond the route cells (at most {2} m)", p, maximum));
    return true;
  }

  // Every exit that does not go on to the end of the text: the text is dropped.
  Outcome abandon(int32_t code, std::optional<int32_t> posizione = std::nullopt) {
    record_status(t_, code);
    if (posizione) record_position(t_, *posizione);
    sources_.remove_text(TextRole::treno);
    return Outcome::abandon;
  }

  // A cell that a record names directly must lie inside the table.
  CellaPercorso& cell(int64_t c, const char* object) {
    if (!cell_exists(t_, c)) {
      throw CompileFailure(say("{1} falls on cell {2}, a cell beyond its table", say(object), c));
    }
    return t_.percorso[static_cast<size_t>(c)];
  }

  // A speed record's fill stops before the last cell; the tail's stops at the table's end.
  void fill_speed(int64_t up_to, FillStop stop) {
    fill_cells(t_, &CellaPercorso::velocita, encode_speed(current_velocita_), velocita_cell_, up_to,
               stop, N_("the speed fill reaches cell {1}, a cell beyond its table"));
  }

  // Unlike the speeds, the adhesion fills do not stop at the last cell: records crowding the
  // end can leave the tail only cells beyond the table.
  // When reading on after faults, a fill that once ran past the table is not run again.
  void fill_adhesion(int64_t up_to) {
    if (broken_aderenza_) return;
    try {
      fill_cells(t_, &CellaPercorso::aderenza, static_cast<uint8_t>(current_aderenza_),
                 aderenza_cell_, up_to, FillStop::fail,
                 N_("the adhesion fill falls on cell {1}, a cell beyond its table"));
    } catch (const CompileFailure&) {
      broken_aderenza_ = every_fault_;
      throw;
    }
  }

  Outcome velocita(const RecordKind& kind) {
    RecordReader rr(r_, kind);
    const int32_t p = rr.number();
    const int32_t v = rr.number();
    if (beyond_route(rr, 1, p, kRecordMargin)) return Outcome::part_over;
    const int64_t n = round_to(p / 50.0);
    if (n > 0) fill_speed(n, FillStop::last_cell);
    current_velocita_ = v;
    return Outcome::read_on;
  }

  Outcome aderenza(const RecordKind& kind) {
    RecordReader rr(r_, kind);
    const int32_t p = rr.number();
    const int32_t a = rr.number();
    if (beyond_route(rr, 1, p, kRecordMargin)) return Outcome::part_over;
    const int64_t n = round_to(p / 50.0);
    if (n > 0) fill_adhesion(n);
    current_aderenza_ = a;
    return Outcome::read_on;
  }

  // After a store, a status above 0 ends the reading, whether the store recorded it or an
  // earlier fault did; an earlier diagnostic keeps its own position.
  Outcome after_storing(size_t diagnostics_before, int32_t p) {
    if (t_.codice_errore <= status::none) return Outcome::read_on;
    // Reading on after faults, only the store's own refusal is a fault of this record.
    if (every_fault_ && t_.diagnostics.size() == diagnostics_before) return Outcome::read_on;
    if (t_.diagnostics.size() > diagnostics_before) {
      record_position(t_, p);
    } else {
      t_.posizione_errore = p;
    }
    sources_.remove_text(TextRole::treno);
    return Outcome::abandon;
  }

  Outcome segnale(const RecordKind& kind) {
    int32_t v[11];
    RecordReader rr(r_, kind);
    for (int32_t& x : v) x = rr.number();
    if (beyond_route(rr, 1, v[0], kRecordMargin)) return Outcome::part_over;
    const size_t before = t_.diagnostics.size();
    memo_segnale(t_, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    return after_storing(before, v[0]);
  }

  Outcome rallentamento(const RecordKind& kind) {
    int32_t v[6];
    RecordReader rr(r_, kind);
    for (int32_t& x : v) x = rr.number();
    if (beyond_route(rr, 1, v[0], kRecordMargin)) return Outcome::part_over;
    const size_t before = t_.diagnostics.size();
    memo_rallentamento(t_, v[0], v[1], v[2], v[3], v[4], v[5]);
    return after_storing(before, v[0]);
  }

  // The mark goes to cell p / 50, without the + 1 of the point objects.
  Outcome abbattimento(const RecordKind& kind) {
    RecordReader rr(r_, kind);
    const int32_t p = rr.number();
    const int32_t w = rr.number();
    if (beyond_route(rr, 1, p, kRecordMargin)) return Outcome::part_over;
    const int64_t c = round_to(p / 50.0);
    CellaPercorso& cp = cell(c, N_("the abbattimento mark"));
    if (!free_cell(t_, c)) {
      record_taken_cell(t_, status::abbattimento_cell_taken, c);
      record_position(t_, p);
      sources_.remove_text(TextRole::treno);
      return Outcome::abandon;
    }
    mark_origin(t_, c);
    if (w > 0) {
      cp.tipo = cell_kind::abbattimento;
      cp.valore_1 = static_cast<int16_t>(w);
    } else {
      cp.tipo = cell_kind::abbattimento_without_value;
    }
    return Outcome::read_on;
  }

  Outcome stazione(const RecordKind& kind) {
    const int32_t e = station_count_;
    // An entry at or above the caption counter would overwrite a caption.
    if (e > caption_count_ || e > entry_role::first_didascalia)
      return abandon(status::too_many_stations);
    // The entry is filled as far as it was read, whatever ends the record.
    VoceTabella v;
    Outcome outcome = Outcome::read_on;
    try {
      outcome = station_steps(kind, e, v);
    } catch (...) {
      t_.tabella[static_cast<size_t>(e)] = std::move(v);
      throw;
    }
    t_.tabella[static_cast<size_t>(e)] = std::move(v);
    if (outcome != Outcome::read_on) return outcome;
    ++station_count_;
    if (station_count_ >= caption_count_) return abandon(status::too_many_stations);
    return Outcome::read_on;
  }

  Outcome station_steps(const RecordKind& kind, int32_t e, VoceTabella& v) {
    RecordReader rr(r_, kind);
    v.posizione = rr.number();
    const int32_t p = v.posizione;
    if (beyond_route(rr, 1, p, kStationMargin)) return Outcome::part_over;
    if (p % 50 != 0) {
      return abandon(status::station_position_not_50, rr, 1, say("{1} is not a multiple of 50", p),
                     p);
    }
    v.tipo = static_cast<uint8_t>(rr.number());
    const int32_t length = rr.number();
    if (length % 100 != 0) {
      return abandon(status::station_length_not_100, rr, 3,
                     say("{1} is not a multiple of 100", length), p);
    }

    v.opzione_a = static_cast<uint8_t>(rr.number());
    v.opzione_e = static_cast<uint8_t>(rr.number());
    v.opzione_d = static_cast<uint8_t>(rr.number());
    v.numero_a = static_cast<int16_t>(rr.number());
    v.numero_b = static_cast<int16_t>(rr.number());
    v.opzione_b = static_cast<uint8_t>(rr.number());
    v.numero_c = static_cast<int16_t>(rr.number());
    v.numero_d = static_cast<int16_t>(rr.number());
    v.numero_e = static_cast<int16_t>(rr.number());
    v.opzione_c = static_cast<uint8_t>(rr.number());
    const int64_t hours = rr.number();
    const int64_t minutes = rr.number();
    const int64_t seconds = rr.number();
    // The time keeps its low 32 bits, as the 32-bit field that receives it.
    v.orario = static_cast<int32_t>(static_cast<uint32_t>(
        static_cast<uint64_t>((hours * 60 + minutes) * 60 + seconds) & 0xFFFFFFFFu));
    v.nome = rr.text();

    const int64_t posizione = p;
    const int64_t len = length;
    if (v.tipo == 5 || v.tipo == 6) {
      v.inizio = in_32_bit(posizione - len, N_("start"));
      v.fine = in_32_bit(posizione + 150, N_("end"));
      v.opzione_d = 0;
    } else if (v.tipo == 7 || v.tipo == 8) {
      v.inizio = in_32_bit(posizione - len, N_("start"));
      v.fine = in_32_bit(posizione + len, N_("end"));
      v.opzione_d = 0;
    } else {
      v.inizio = in_32_bit(posizione - len / 2, N_("start"));
      v.fine = in_32_bit(posizione + len / 2 + (v.opzione_d != 0 ? 50 : 0), N_("end"));
    }
    if (length < 600) v.opzione_e = 0;
    if (e == 1) {
      v.opzione_d = 0;
      v.opzione_e = 0;
    }

    // The stop is the last cell of the area; the four cells before it carry 81 to 84.
    const int64_t fine = v.fine;
    const int64_t end_cell = round_to(static_cast<double>(fine) / 50.0);
    if (v.tipo < 25 && v.tipo != 5 && v.tipo != 6) {
      for (int k = 1; k <= 4; ++k) {
        if (fine > int64_t{50} * (k + 2)) {
          cell(end_cell - k - 1, N_("the station approach mark")).preavviso =
              static_cast<uint8_t>(80 + k);
        }
      }
    }
    if (v.tipo < 25) {
      if (fine <= 100) return abandon(status::stop_cell_too_early);
      CellaPercorso& stop_cell = cell(end_cell - 1, N_("the station stop"));
      stop_cell.tipo = cell_kind::stop;
      mark_origin(t_, end_cell - 1);
      stop_cell.valore_1 = static_cast<int16_t>(e);
    }

    if (e > 1 &&
        static_cast<int64_t>(v.inizio) - 350 < t_.tabella[static_cast<size_t>(e - 1)].fine) {
      return abandon(status::stations_too_close, p);
    }
    return Outcome::read_on;
  }

  // The end of the text, or a record beyond the route: the tails run up to N - 3 and the
  // kilometre references of the line text are checked.
  void end_of_text() {
    sources_.remove_text(TextRole::treno);
    const int64_t last = int64_t{t_.numero_celle} - 2;
    fill_speed(last, FillStop::table_end);
    fill_adhesion(last);

    for (int v = entry_role::progressiva_tre; v <= entry_role::progressiva_uno; ++v) {
      const VoceTabella& ref = t_.tabella[static_cast<size_t>(v)];
      if (ref.inizio % 50 != 0 || ref.fine % 50 != 0) {
        // The fault lies in the line text's general part, not at a line of the train text.
        t_.current_source = StatusSource::linea;
        t_.current_line = 0;
        record_status(t_, status::kilometre_reference_not_50);
        name_progressive(ref);
        // The specified reading records one; reading on, each faulty reference is listed.
        if (!every_fault_) break;
      }
    }
  }

  // The references were reordered after reading: the record is the one read with these
  // values (the offset of a flagged one has grown by 100).
  void name_progressive(const VoceTabella& ref) {
    for (size_t i = 0; i < t_.read_progressives.size(); ++i) {
      const ReadProgressive& read_value = t_.read_progressives[i];
      const int32_t fine = read_value.posizione == 1 ? read_value.fine + 100 : read_value.fine;
      if (read_value.riga == 0 || read_value.inizio != ref.inizio || fine != ref.fine ||
          read_value.posizione != ref.posizione) {
        continue;
      }
      const bool inizio = ref.inizio % 50 != 0;
      const int k = inizio ? 1 : 2;
      RecordedStatus& d = t_.diagnostics.back();
      d.riga = read_value.riga;
      d.column = read_value.columns[static_cast<size_t>(k - 1)];
      d.field = field_name(record_kind(kKilometreReferenceKeywords[i]), static_cast<size_t>(k - 1));
      d.end_column = read_value.end_columns[static_cast<size_t>(k - 1)];
      d.detail = say("{1} is not a multiple of 50", inizio ? read_value.inizio : read_value.fine);
      return;
    }
  }

  CompileState& t_;
  SourceTexts& sources_;
  FieldReader& r_;
  const int32_t caption_count_;
  int64_t velocita_cell_ = 0;
  int64_t aderenza_cell_ = 0;
  // Before a first record at a position above 0 the route holds speed 0 and adhesion 0.
  int32_t current_velocita_ = 0;
  int32_t current_aderenza_ = 0;
  int32_t station_count_ = 1;
  const bool every_fault_;
  bool broken_aderenza_ = false;
  bool too_many_stations_ = false;
};

}  // namespace

void memorizza_treno(CompileState& t, SourceTexts& sources, int32_t caption_count,
                     ReadingMode reading) {
  std::optional<std::string> text = sources.read_file(TextRole::treno);
  if (!text)
    throw CompileFailure(say("the train text {1} is missing", sources.nome(TextRole::treno)));
  FieldReader reader(std::move(*text));
  TrainCompiler(t, sources, reader, caption_count, reading).run();
}

}  // namespace compila
