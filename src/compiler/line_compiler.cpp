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

constexpr int kMaxSeparatoriGenerale = 10;
constexpr int kMaxSeparatoriPercorso = 2;
constexpr int32_t kMargineRecord = 100;

bool multiplo_di_50(int32_t v) {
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
        didascalia_(didascalia),
        every_fault_(reading == ReadingMode::every_fault),
        diagnostiche_all_inizio_(t.diagnostiche.size()) {}

  // True when the train text is to be read next.
  bool run();

 private:
  // Reads a field that the reader looks at as a keyword (or skips), and makes it the place
  // that statuses name.
  void leggi_parola() {
    t_.riga = r_.read_text();
    t_.sorgente_corrente = Sorgente::linea;
    t_.riga_corrente = r_.line();
    t_.colonna_corrente = r_.column();
    t_.colonna_fine_corrente = r_.end_column();
  }

  // Every exit that does not go on to the end of the text: the text is dropped.
  Outcome abandon(int32_t codice, std::optional<int32_t> posizione = std::nullopt) {
    sources_.elimina(Testo::linea);
    registra_stato(t_, codice);
    if (posizione) registra_posizione(t_, *posizione);
    return Outcome::abandon;
  }

  // The same for a status about one value of the record: the diagnostic stands at the value.
  Outcome abandon(int32_t codice, const RecordReader& rr, int k, const Message& motivo,
                  std::optional<int32_t> posizione = std::nullopt) {
    abandon(codice, posizione);
    su_valore(t_, rr, k, motivo);
    return Outcome::abandon;
  }

  // Handles one record; when reading on after faults, a faulty one is passed over.
  template <typename Handler>
  Outcome record(Handler handler) {
    if (!every_fault_) return handler();
    const size_t prima = t_.diagnostiche.size();
    Outcome esito = Outcome::read_on;
    try {
      esito = handler();
    } catch (const CompileFailure& e) {
      registra_fallimento(t_, e);
      esito = Outcome::abandon;
    } catch (const ReadError& e) {
      registra_fallimento(t_, e);
      esito = Outcome::abandon;
    }
    if (esito != Outcome::read_on) r_.skip_rest_of_line();
    // One span or caption more than the lists hold is one fault, not one per later record.
    if (t_.diagnostiche.size() > prima) {
      const int32_t codice = t_.diagnostiche.back().codice;
      if (codice == status::too_many_montagna_spans || codice == status::too_many_captions) {
        if (std::find(contati_.begin(), contati_.end(), codice) != contati_.end()) {
          t_.diagnostiche.pop_back();
        } else {
          contati_.push_back(codice);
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
  Outcome lunghezza_percorso(const RecordKind& kind);
  Outcome ripetizione_segnali(const RecordKind& kind);
  void inizio_percorso();
  Outcome percorso();
  bool beyond_route(const RecordReader& rr, int k, int32_t p);
  Outcome dopo_il_deposito(size_t diagnostiche_prima, int32_t p);
  Outcome pendenza(const RecordKind& kind);
  Outcome curva(const RecordKind& kind);
  Outcome montagna(const RecordKind& kind);
  Outcome indicatori_v(const RecordKind& kind);
  Outcome cartello(const RecordKind& kind);
  void fill_gradient(int64_t up_to);
  bool end_of_text();

  CompileState& t_;
  SourceTexts& sources_;
  FieldReader& r_;
  int32_t& didascalia_;
  const bool every_fault_;
  const size_t diagnostiche_all_inizio_;
  // When reading on after faults: a fill or the geometry that once ran past its table is
  // not run again, so that one fault is not listed at every later record.
  bool pendenza_rotta_ = false;
  bool tracciato_rotto_ = false;
  std::vector<int32_t> contati_;  // the statuses of a count already listed
  int64_t cella_pendenza_ = 0;
  int32_t pendenza_corrente_ = 0;
  int32_t punto_ = 2;
};

bool LineCompiler::run() {
  if (preamble() == Outcome::abandon) return false;
  if (generale() == Outcome::abandon) return false;
  // A route length that was refused leaves no cells: nothing after it can be placed, and
  // blaming every later record for that would only repeat the one fault.
  if (every_fault_ && !t_.percorso_creato && t_.diagnostiche.size() > diagnostiche_all_inizio_) {
    return false;
  }
  inizio_percorso();
  if (percorso() == Outcome::abandon) return false;
  return end_of_text();
}

// Everything up to the "[generale]" field is preamble; a text without one is no line.
Outcome LineCompiler::preamble() {
  for (;;) {
    if (r_.at_end()) return abandon(status::no_general_part);
    leggi_parola();
    if (r_.at_end()) return abandon(status::no_general_part);
    if (contiene(t_.riga, "[generale]")) return Outcome::part_over;
  }
}

Outcome LineCompiler::generale() {
  for (;;) {
    if (r_.at_end()) return Outcome::part_over;
    leggi_parola();
    if (r_.at_end()) return Outcome::part_over;
    // Separators are skipped without looking for the end of the text: a text that ends in
    // them is cut short inside the general part.
    for (int n = 0; n < kMaxSeparatoriGenerale && contiene(t_.riga, "-"); ++n) leggi_parola();

    const std::string f = t_.riga;
    if (record([&] { return dispatch(TextPart::general, f); }) == Outcome::abandon) {
      return Outcome::abandon;
    }
    if (contiene(f, "[") && contiene(f, "]") && f.front() != '-') return Outcome::part_over;
  }
}

// The record each keyword of the line text stands for, in the table's order: a field meets
// every test, so each handler reads its values in this order.
Outcome LineCompiler::dispatch(TextPart part, const std::string& f) {
  using Handler = Outcome (LineCompiler::*)(const RecordKind&);
  static constexpr std::array<std::pair<std::string_view, Handler>, 13> kHandlers{{
      {"lunghezza percorso", &LineCompiler::lunghezza_percorso},
      {"progressiva chilometrica tre", &LineCompiler::progressiva},
      {"progressiva chilometrica due", &LineCompiler::progressiva},
      {"progressiva chilometrica uno", &LineCompiler::progressiva},
      {"sfondo uno", &LineCompiler::sfondo},
      {"sfondo due", &LineCompiler::sfondo},
      {"sfondo tre", &LineCompiler::sfondo},
      {"ripetizione segnali 4 codici", &LineCompiler::ripetizione_segnali},
      {"pendenza", &LineCompiler::pendenza},
      {"curvas4", &LineCompiler::curva},
      {"montagna", &LineCompiler::montagna},
      {"indicatori_vmax", &LineCompiler::indicatori_v},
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
  VoceTabella& v = t_.tabella[voce::linea];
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
  VoceTabella& v = t_.tabella[voce::progressiva_tre + reference];
  RecordReader rr(r_, kind);
  v.inizio = rr.number();
  v.fine = rr.number();
  v.posizione = rr.number();
  t_.progressive_lette[reference] =
      ProgressivaLetta{rr.line(1),  {rr.column(1), rr.column(2), rr.column(3)},
                       v.inizio,    v.fine,
                       v.posizione, {rr.end_column(1), rr.end_column(2), rr.end_column(3)}};
  return Outcome::read_on;
}

Outcome LineCompiler::lunghezza_percorso(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t lunghezza = rr.number();
  t_.tabella[voce::treno].fine = lunghezza;
  // A negative length would leave too few cells for the margin that every record relies on;
  // the table refuses it, as a length above the longest route, with status 1.
  if (rr.out_of_range(1, lunghezza)) {
    return abandon(rr.spec(1).refused_with, rr, 1, rr.out_of_range_reason(1, lunghezza));
  }
  t_.origini.clear();
  t_.lunghezza_estesa = lunghezza + kMarginePercorso;
  t_.numero_celle = static_cast<int32_t>(arrotonda(t_.lunghezza_estesa / 50.0));
  t_.percorso.assign(static_cast<size_t>(t_.numero_celle) + 1, CellaPercorso{});
  t_.percorso_creato = true;
  if (t_.crea_tracciato != 0) nuovo_tracciato(t_);
  return Outcome::read_on;
}

Outcome LineCompiler::ripetizione_segnali(const RecordKind& kind) {
  VoceTabella& v = t_.tabella[voce::ripetizione];
  RecordReader rr(r_, kind);
  v.inizio = rr.number();
  v.fine = rr.number();
  if (!multiplo_di_50(v.inizio)) {
    return abandon(status::repetition_start_not_50, rr, 1,
                   say("{1} is not a multiple of 50", v.inizio));
  }
  if (!multiplo_di_50(v.fine)) {
    return abandon(status::repetition_end_not_50, rr, 2,
                   say("{1} is not a multiple of 50", v.fine));
  }
  if (contiene(t_.riga, "4")) {
    v.posizione = 4;
  } else if (contiene(t_.riga, "9")) {
    v.posizione = 9;
  } else {
    return abandon(status::repetition_no_code_count);
  }
  if (v.fine == 0) v.posizione = 0;
  return Outcome::read_on;
}

void LineCompiler::inizio_percorso() {
  // Every route record needs the cells: without them the text cannot be compiled.
  if (!t_.percorso_creato) {
    throw CompileFailure(
        say("the line text has no route length (\"lunghezza percorso\") before its route part"));
  }
  progressive_ordina(t_);
  t_.numero_montagne = 0;
  didascalia_ = voce::prima_didascalia;
  cella_pendenza_ = 0;
  pendenza_corrente_ = 0;
  punto_ = 2;
  if (t_.crea_tracciato != 0) semina_tracciato(t_);
}

Outcome LineCompiler::percorso() {
  for (;;) {
    if (r_.at_end()) return Outcome::part_over;
    leggi_parola();
    if (r_.at_end()) return Outcome::part_over;
    for (int n = 0; n < kMaxSeparatoriPercorso && contiene(t_.riga, "-"); ++n) {
      leggi_parola();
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
  const int64_t massimo = 50 * static_cast<int64_t>(t_.numero_celle) - kMargineRecord;
  if (p <= massimo) return false;
  registra_stato(t_, status::beyond_route);
  registra_posizione(t_, p);
  su_valore(t_, rr, k, say("{1} m lies beyond the route cells (at most {2} m)", p, massimo));
  return true;
}

// A store that refuses its entry records a status of its own; the text is then dropped.
Outcome LineCompiler::dopo_il_deposito(size_t diagnostiche_prima, int32_t p) {
  if (t_.diagnostiche.size() == diagnostiche_prima) return Outcome::read_on;
  sources_.elimina(Testo::linea);
  registra_posizione(t_, p);
  return Outcome::abandon;
}

// Each record writes at least one cell, so records crowding the end can push the fill past
// the last cell.
void LineCompiler::fill_gradient(int64_t up_to) {
  if (pendenza_rotta_) return;
  try {
    fill_cells(t_, &CellaPercorso::pendenza, codifica_pendenza(pendenza_corrente_), cella_pendenza_,
               up_to, FillStop::fail,
               N_("the gradient fill reaches cell {1}, a cell beyond its table"));
  } catch (const CompileFailure&) {
    pendenza_rotta_ = every_fault_;
    throw;
  }
}

Outcome LineCompiler::pendenza(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t p = rr.number();
  const int32_t g = rr.number();
  if (beyond_route(rr, 1, p)) return Outcome::part_over;
  const int64_t n = arrotonda(p / 50.0);
  if (n > 0) fill_gradient(n);
  pendenza_corrente_ = g;
  return Outcome::read_on;
}

Outcome LineCompiler::curva(const RecordKind& kind) {
  // Without geometry a curve changes nothing: its values are not even read.
  if (t_.crea_tracciato == 0) return Outcome::read_on;
  RecordReader rr(r_, kind);
  const int32_t s = rr.number();
  const int32_t lunghezza = rr.number();
  if (beyond_route(rr, 1, s)) return Outcome::part_over;
  const std::optional<double> k = curvatura(t_.riga);
  if (!k) return abandon(status::bad_curve);
  if (tracciato_rotto_) return Outcome::read_on;
  bool entro = false;
  try {
    entro = percorri_curva(t_, punto_, s, lunghezza, *k);
  } catch (const CompileFailure&) {
    tracciato_rotto_ = every_fault_;
    throw;
  }
  if (!entro) {
    tracciato_rotto_ = every_fault_;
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
  const size_t prima = t_.diagnostiche.size();
  memo_montagna(t_, inizio, fine, tipo);
  return dopo_il_deposito(prima, inizio);
}

Outcome LineCompiler::indicatori_v(const RecordKind& kind) {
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
  const size_t prima = t_.diagnostiche.size();
  memo_indicatori_v_max(t_, posizione, vas, vbs, vcs, strisces, vad, vbd, vcd, strisced);
  return dopo_il_deposito(prima, posizione);
}

Outcome LineCompiler::cartello(const RecordKind& kind) {
  RecordReader rr(r_, kind);
  const int32_t p = rr.number();
  std::string didascalia = rr.text();
  if (beyond_route(rr, 1, p)) return Outcome::part_over;
  const int64_t c = cella_di(p);
  if (!cella_esiste(t_, c)) rr.fail(1, say("{1} m lies before the route", p));
  if (!cella_libera(t_, c)) {
    sources_.elimina(Testo::linea);
    registra_cella_presa(t_, status::caption_cell_taken, c);
    registra_posizione(t_, p);
    return Outcome::abandon;
  }
  // Captions count down from entry 80; entry 0 is never a caption.
  if (didascalia_ < 1) return abandon(status::too_many_captions, p);
  CellaPercorso& cella = t_.percorso[static_cast<size_t>(c)];
  cella.tipo = tipo_cella::cartello;
  segna_origine(t_, c);
  cella.valore_1 = static_cast<int16_t>(didascalia_);
  t_.tabella[static_cast<size_t>(didascalia_)].nome = std::move(didascalia);
  --didascalia_;
  return Outcome::read_on;
}

bool LineCompiler::end_of_text() {
  sources_.elimina(Testo::linea);
  if (!t_.percorso_creato) {
    throw CompileFailure(say("the line text has no route length"));
  }
  fill_gradient(static_cast<int64_t>(t_.numero_celle) - 2);
  if (t_.crea_tracciato != 0 && !tracciato_rotto_) completa_tracciato(t_, punto_);
  return true;
}

}  // namespace

bool memorizza_linea(CompileState& t, SourceTexts& sources, int32_t& contatore_didascalie,
                     ReadingMode reading) {
  contatore_didascalie = voce::prima_didascalia;
  t.sorgente_corrente = Sorgente::linea;
  t.riga_corrente = 0;
  t.tabella[voce::linea].nome = t.nome_linea;
  t.tabella[voce::ripetizione].nome = t.nome_treno;

  std::optional<std::string> testo = sources.leggi(Testo::linea);
  if (!testo) {
    registra_stato(t, status::no_line_text);
    return false;
  }
  FieldReader reader(std::move(*testo));
  return LineCompiler(t, sources, reader, contatore_didascalie, reading).run();
}

}  // namespace compila
