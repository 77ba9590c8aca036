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

constexpr int32_t kMargineRecord = 100;
constexpr int32_t kMargineStazione = 800;
constexpr int kSeparatoriDiSeguito = 2;

// A computed station bound that does not fit the 32-bit field that receives it.
int32_t in_32_bit(int64_t valore, const char* campo) {
  if (valore < std::numeric_limits<int32_t>::min() ||
      valore > std::numeric_limits<int32_t>::max()) {
    throw CompileFailure(
        say("the station's {1} {2} does not fit a 32-bit field", say(campo), valore));
  }
  return static_cast<int32_t>(valore);
}

class TrainCompiler {
 public:
  TrainCompiler(CompileState& t, SourceTexts& sources, FieldReader& r, int32_t contatore_didascalie,
                ReadingMode reading)
      : t_(t),
        sources_(sources),
        r_(r),
        contatore_didascalie_(contatore_didascalie),
        every_fault_(reading == ReadingMode::every_fault) {}

  // A record that ends the body (Outcome::part_over) leaves the tails and the kilometre
  // references to be done; an abandoned text leaves them undone.
  void run() {
    // The preamble is free text: everything up to the first "[generale]" is passed over.
    while (!r_.at_end()) {
      t_.riga = r_.read_text();
      if (contiene(t_.riga, "[generale]")) break;
    }
    while (!r_.at_end()) {
      if (!leggi_parola_chiave()) break;
      t_.sorgente_corrente = Sorgente::treno;
      t_.riga_corrente = r_.line();
      t_.colonna_corrente = r_.column();
      t_.colonna_fine_corrente = r_.end_column();
      const Outcome esito = record(t_.riga);
      if (esito == Outcome::abandon) return;
      if (esito == Outcome::part_over) break;
    }
    end_of_text();
  }

 private:
  // Reads a keyword field into `riga`, skipping up to two separators. False when the text
  // ends right after the field, which is then not interpreted.
  bool leggi_parola_chiave() {
    t_.riga = r_.read_text();
    if (r_.at_end()) return false;
    for (int i = 0; i < kSeparatoriDiSeguito && contiene(t_.riga, "-"); ++i) {
      t_.riga = r_.read_text();
      if (r_.at_end()) return false;
    }
    return true;
  }

  // One record; when reading on after faults, a faulty one is passed over. A fault that
  // only repeats one already listed (one more station or span than the tables hold) is not
  // listed again.
  Outcome record(const std::string& campo) {
    if (!every_fault_) return applica(campo);
    const size_t prima = t_.diagnostiche.size();
    Outcome esito = Outcome::read_on;
    try {
      esito = applica(campo);
    } catch (const CompileFailure& e) {
      registra_fallimento(t_, e);
      esito = Outcome::abandon;
    } catch (const ReadError& e) {
      registra_fallimento(t_, e);
      esito = Outcome::abandon;
    }
    if (esito != Outcome::read_on) r_.skip_rest_of_line();
    if (t_.diagnostiche.size() > prima &&
        t_.diagnostiche.back().codice == status::too_many_stations) {
      if (troppe_stazioni_) t_.diagnostiche.pop_back();
      troppe_stazioni_ = true;
    }
    return Outcome::read_on;
  }

  // The same for a status about one value of the record: the diagnostic stands at the value.
  Outcome abandon(int32_t codice, const RecordReader& rr, int k, const Message& motivo,
                  std::optional<int32_t> posizione = std::nullopt) {
    abandon(codice, posizione);
    su_valore(t_, rr, k, motivo);
    return Outcome::abandon;
  }

  // The record each keyword of the train text stands for, in the table's order: a field
  // meets every test, so each handler reads its values in this order.
  Outcome applica(const std::string& campo) {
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
    const KeywordField field(campo);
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
    t_.tabella[voce::treno].inizio = RecordReader(r_, kind).number();
    return Outcome::read_on;
  }

  Outcome vetture(const RecordKind& kind) {
    t_.tabella[voce::treno].posizione = RecordReader(r_, kind).number();
    return Outcome::read_on;
  }

  Outcome orologio(const RecordKind& kind) {
    VoceTabella& v = t_.tabella[voce::ripetizione];
    RecordReader rr(r_, kind);
    v.numero_c = static_cast<int16_t>(rr.number());
    v.numero_d = static_cast<int16_t>(rr.number());
    v.numero_e = static_cast<int16_t>(rr.number());
    return Outcome::read_on;
  }

  Outcome sabbia(const RecordKind& kind) {
    t_.tabella[voce::ripetizione].numero_a = static_cast<int16_t>(RecordReader(r_, kind).number());
    return Outcome::read_on;
  }

  // Status 15 when a record at p, with the given margin, lies so far along that its cells
  // could leave the table; the body ends there, but the compilation goes on.
  bool beyond_route(const RecordReader& rr, int k, int32_t p, int32_t margine) {
    if (!t_.percorso_creato || t_.percorso.empty()) {
      throw CompileFailure(say("a record with a position comes before the route length"));
    }
    const int64_t massimo = int64_t{50} * t_.numero_celle - margine;
    if (p <= massimo) return false;
    registra_stato(t_, status::beyond_route);
    registra_posizione(t_, p);
    su_valore(t_, rr, k, say("{1} m lies beyond the route cells (at most {2} m)", p, massimo));
    return true;
  }

  // Every exit that does not go on to the end of the text: the text is dropped.
  Outcome abandon(int32_t codice, std::optional<int32_t> posizione = std::nullopt) {
    registra_stato(t_, codice);
    if (posizione) registra_posizione(t_, *posizione);
    sources_.elimina(Testo::treno);
    return Outcome::abandon;
  }

  // A cell that a record names directly must lie inside the table.
  CellaPercorso& cella(int64_t c, const char* oggetto) {
    if (!cella_esiste(t_, c)) {
      throw CompileFailure(say("{1} falls on cell {2}, a cell beyond its table", say(oggetto), c));
    }
    return t_.percorso[static_cast<size_t>(c)];
  }

  // A speed record's fill stops before the last cell; the tail's stops at the table's end.
  void fill_speed(int64_t up_to, FillStop stop) {
    fill_cells(t_, &CellaPercorso::velocita, codifica_velocita(velocita_corrente_), cella_velocita_,
               up_to, stop, N_("the speed fill reaches cell {1}, a cell beyond its table"));
  }

  // Unlike the speeds, the adhesion fills do not stop at the last cell: records crowding the
  // end can leave the tail only cells beyond the table.
  // When reading on after faults, a fill that once ran past the table is not run again.
  void fill_adhesion(int64_t up_to) {
    if (aderenza_rotta_) return;
    try {
      fill_cells(t_, &CellaPercorso::aderenza, static_cast<uint8_t>(aderenza_corrente_),
                 cella_aderenza_, up_to, FillStop::fail,
                 N_("the adhesion fill falls on cell {1}, a cell beyond its table"));
    } catch (const CompileFailure&) {
      aderenza_rotta_ = every_fault_;
      throw;
    }
  }

  Outcome velocita(const RecordKind& kind) {
    RecordReader rr(r_, kind);
    const int32_t p = rr.number();
    const int32_t v = rr.number();
    if (beyond_route(rr, 1, p, kMargineRecord)) return Outcome::part_over;
    const int64_t n = arrotonda(p / 50.0);
    if (n > 0) fill_speed(n, FillStop::last_cell);
    velocita_corrente_ = v;
    return Outcome::read_on;
  }

  Outcome aderenza(const RecordKind& kind) {
    RecordReader rr(r_, kind);
    const int32_t p = rr.number();
    const int32_t a = rr.number();
    if (beyond_route(rr, 1, p, kMargineRecord)) return Outcome::part_over;
    const int64_t n = arrotonda(p / 50.0);
    if (n > 0) fill_adhesion(n);
    aderenza_corrente_ = a;
    return Outcome::read_on;
  }

  // After a store, a status above 0 ends the reading, whether the store recorded it or an
  // earlier fault did; an earlier diagnostic keeps its own position.
  Outcome dopo_il_deposito(size_t diagnostiche_prima, int32_t p) {
    if (t_.codice_errore <= status::none) return Outcome::read_on;
    // Reading on after faults, only the store's own refusal is a fault of this record.
    if (every_fault_ && t_.diagnostiche.size() == diagnostiche_prima) return Outcome::read_on;
    if (t_.diagnostiche.size() > diagnostiche_prima) {
      registra_posizione(t_, p);
    } else {
      t_.posizione_errore = p;
    }
    sources_.elimina(Testo::treno);
    return Outcome::abandon;
  }

  Outcome segnale(const RecordKind& kind) {
    int32_t v[11];
    RecordReader rr(r_, kind);
    for (int32_t& x : v) x = rr.number();
    if (beyond_route(rr, 1, v[0], kMargineRecord)) return Outcome::part_over;
    const size_t prima = t_.diagnostiche.size();
    memo_segnale(t_, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    return dopo_il_deposito(prima, v[0]);
  }

  Outcome rallentamento(const RecordKind& kind) {
    int32_t v[6];
    RecordReader rr(r_, kind);
    for (int32_t& x : v) x = rr.number();
    if (beyond_route(rr, 1, v[0], kMargineRecord)) return Outcome::part_over;
    const size_t prima = t_.diagnostiche.size();
    memo_rallentamento(t_, v[0], v[1], v[2], v[3], v[4], v[5]);
    return dopo_il_deposito(prima, v[0]);
  }

  // The mark goes to cell p / 50, without the + 1 of the point objects.
  Outcome abbattimento(const RecordKind& kind) {
    RecordReader rr(r_, kind);
    const int32_t p = rr.number();
    const int32_t w = rr.number();
    if (beyond_route(rr, 1, p, kMargineRecord)) return Outcome::part_over;
    const int64_t c = arrotonda(p / 50.0);
    CellaPercorso& cp = cella(c, N_("the abbattimento mark"));
    if (!cella_libera(t_, c)) {
      registra_cella_presa(t_, status::abbattimento_cell_taken, c);
      registra_posizione(t_, p);
      sources_.elimina(Testo::treno);
      return Outcome::abandon;
    }
    segna_origine(t_, c);
    if (w > 0) {
      cp.tipo = tipo_cella::abbattimento;
      cp.valore_1 = static_cast<int16_t>(w);
    } else {
      cp.tipo = tipo_cella::abbattimento_senza_valore;
    }
    return Outcome::read_on;
  }

  Outcome stazione(const RecordKind& kind) {
    const int32_t e = contatore_stazioni_;
    // An entry at or above the caption counter would overwrite a caption.
    if (e > contatore_didascalie_ || e > voce::prima_didascalia)
      return abandon(status::too_many_stations);
    // The entry is filled as far as it was read, whatever ends the record.
    VoceTabella v;
    Outcome esito = Outcome::read_on;
    try {
      esito = passi_stazione(kind, e, v);
    } catch (...) {
      t_.tabella[static_cast<size_t>(e)] = std::move(v);
      throw;
    }
    t_.tabella[static_cast<size_t>(e)] = std::move(v);
    if (esito != Outcome::read_on) return esito;
    ++contatore_stazioni_;
    if (contatore_stazioni_ >= contatore_didascalie_) return abandon(status::too_many_stations);
    return Outcome::read_on;
  }

  Outcome passi_stazione(const RecordKind& kind, int32_t e, VoceTabella& v) {
    RecordReader rr(r_, kind);
    v.posizione = rr.number();
    const int32_t p = v.posizione;
    if (beyond_route(rr, 1, p, kMargineStazione)) return Outcome::part_over;
    if (p % 50 != 0) {
      return abandon(status::station_position_not_50, rr, 1, say("{1} is not a multiple of 50", p),
                     p);
    }
    v.tipo = static_cast<uint8_t>(rr.number());
    const int32_t lunghezza = rr.number();
    if (lunghezza % 100 != 0) {
      return abandon(status::station_length_not_100, rr, 3,
                     say("{1} is not a multiple of 100", lunghezza), p);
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
    const int64_t ore = rr.number();
    const int64_t minuti = rr.number();
    const int64_t secondi = rr.number();
    // The time keeps its low 32 bits, as the 32-bit field that receives it.
    v.orario = static_cast<int32_t>(static_cast<uint32_t>(
        static_cast<uint64_t>((ore * 60 + minuti) * 60 + secondi) & 0xFFFFFFFFu));
    v.nome = rr.text();

    const int64_t posizione = p;
    const int64_t len = lunghezza;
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
    if (lunghezza < 600) v.opzione_e = 0;
    if (e == 1) {
      v.opzione_d = 0;
      v.opzione_e = 0;
    }

    // The stop is the last cell of the area; the four cells before it carry 81 to 84.
    const int64_t fine = v.fine;
    const int64_t cella_fine = arrotonda(static_cast<double>(fine) / 50.0);
    if (v.tipo < 25 && v.tipo != 5 && v.tipo != 6) {
      for (int k = 1; k <= 4; ++k) {
        if (fine > int64_t{50} * (k + 2)) {
          cella(cella_fine - k - 1, N_("the station approach mark")).preavviso =
              static_cast<uint8_t>(80 + k);
        }
      }
    }
    if (v.tipo < 25) {
      if (fine <= 100) return abandon(status::stop_cell_too_early);
      CellaPercorso& fermata = cella(cella_fine - 1, N_("the station stop"));
      fermata.tipo = tipo_cella::fermata;
      segna_origine(t_, cella_fine - 1);
      fermata.valore_1 = static_cast<int16_t>(e);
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
    sources_.elimina(Testo::treno);
    const int64_t ultima = int64_t{t_.numero_celle} - 2;
    fill_speed(ultima, FillStop::table_end);
    fill_adhesion(ultima);

    for (int v = voce::progressiva_tre; v <= voce::progressiva_uno; ++v) {
      const VoceTabella& ref = t_.tabella[static_cast<size_t>(v)];
      if (ref.inizio % 50 != 0 || ref.fine % 50 != 0) {
        // The fault lies in the line text's general part, not at a line of the train text.
        t_.sorgente_corrente = Sorgente::linea;
        t_.riga_corrente = 0;
        registra_stato(t_, status::kilometre_reference_not_50);
        nomina_progressiva(ref);
        // The specified reading records one; reading on, each faulty reference is listed.
        if (!every_fault_) break;
      }
    }
  }

  // The references were reordered after reading: the record is the one read with these
  // values (the offset of a flagged one has grown by 100).
  void nomina_progressiva(const VoceTabella& ref) {
    for (size_t i = 0; i < t_.progressive_lette.size(); ++i) {
      const ProgressivaLetta& letta = t_.progressive_lette[i];
      const int32_t fine = letta.posizione == 1 ? letta.fine + 100 : letta.fine;
      if (letta.riga == 0 || letta.inizio != ref.inizio || fine != ref.fine ||
          letta.posizione != ref.posizione) {
        continue;
      }
      const bool inizio = ref.inizio % 50 != 0;
      const int k = inizio ? 1 : 2;
      Diagnostica& d = t_.diagnostiche.back();
      d.riga = letta.riga;
      d.colonna = letta.colonne[static_cast<size_t>(k - 1)];
      d.campo = field_name(record_kind(kKilometreReferenceKeywords[i]), static_cast<size_t>(k - 1));
      d.colonna_fine = letta.colonne_fine[static_cast<size_t>(k - 1)];
      d.dettaglio = say("{1} is not a multiple of 50", inizio ? letta.inizio : letta.fine);
      return;
    }
  }

  CompileState& t_;
  SourceTexts& sources_;
  FieldReader& r_;
  const int32_t contatore_didascalie_;
  int64_t cella_velocita_ = 0;
  int64_t cella_aderenza_ = 0;
  // Before a first record at a position above 0 the route holds speed 0 and adhesion 0.
  int32_t velocita_corrente_ = 0;
  int32_t aderenza_corrente_ = 0;
  int32_t contatore_stazioni_ = 1;
  const bool every_fault_;
  bool aderenza_rotta_ = false;
  bool troppe_stazioni_ = false;
};

}  // namespace

void memorizza_treno(CompileState& t, SourceTexts& sources, int32_t contatore_didascalie,
                     ReadingMode reading) {
  std::optional<std::string> testo = sources.leggi(Testo::treno);
  if (!testo)
    throw CompileFailure(say("the train text {1} is missing", sources.nome(Testo::treno)));
  FieldReader reader(std::move(*testo));
  TrainCompiler(t, sources, reader, contatore_didascalie, reading).run();
}

}  // namespace compila
