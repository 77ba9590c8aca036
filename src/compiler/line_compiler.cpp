#include "compiler/line_compiler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/cell_fill.h"
#include "compiler/compile_failure.h"
#include "compiler/entry_stores.h"
#include "compiler/geometry.h"
#include "compiler/record_outcome.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

constexpr int32_t kMaxLunghezzaPercorso = 1000000;
constexpr int kMaxSeparatoriGenerale = 10;
constexpr int kMaxSeparatoriPercorso = 2;

bool multiplo_di_50(int32_t v) {
  return v % 50 == 0;
}

// The working state of one reading of the line text.
class LineCompiler {
 public:
  LineCompiler(RouteTables& t, SourceTexts& sources, FieldReader& r, int32_t& didascalia)
      : t_(t), sources_(sources), r_(r), didascalia_(didascalia) {}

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
  }

  // Every exit that does not go on to the end of the text: the text is dropped.
  Outcome abandon(int32_t codice, std::optional<int32_t> posizione = std::nullopt) {
    sources_.elimina(Testo::linea);
    registra_stato(t_, codice);
    if (posizione) registra_posizione(t_, *posizione);
    return Outcome::abandon;
  }

  Outcome preamble();
  Outcome generale();
  Outcome lunghezza_percorso();
  Outcome ripetizione_segnali();
  void inizio_percorso();
  Outcome percorso();
  bool beyond_route(int32_t p);
  Outcome pendenza();
  Outcome curva();
  Outcome montagna();
  Outcome indicatori_v();
  Outcome cartello();
  void fill_gradient(int64_t up_to);
  bool end_of_text();

  RouteTables& t_;
  SourceTexts& sources_;
  FieldReader& r_;
  int32_t& didascalia_;
  int64_t cella_pendenza_ = 0;
  int32_t pendenza_corrente_ = 0;
  int32_t punto_ = 2;
};

bool LineCompiler::run() {
  if (preamble() == Outcome::abandon) return false;
  if (generale() == Outcome::abandon) return false;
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

    const std::string& f = t_.riga;
    if (contiene(f, "lunghezza") && contiene(f, "percorso")) {
      if (lunghezza_percorso() == Outcome::abandon) return Outcome::abandon;
    }
    if (contiene(f, "tre", false) && contiene(f, "progressiva", false)) {
      VoceTabella& v = t_.tabella[voce::progressiva_tre];
      v.inizio = r_.read_int32();
      v.fine = r_.read_int32();
      v.posizione = r_.read_int32();
    }
    if (contiene(f, "due", false) && contiene(f, "progressiva", false)) {
      VoceTabella& v = t_.tabella[voce::progressiva_due];
      v.inizio = r_.read_int32();
      v.fine = r_.read_int32();
      v.posizione = r_.read_int32();
    }
    if (contiene(f, "uno", false) && contiene(f, "progressiva", false)) {
      VoceTabella& v = t_.tabella[voce::progressiva_uno];
      v.inizio = r_.read_int32();
      v.fine = r_.read_int32();
      v.posizione = r_.read_int32();
    }
    if (contiene(f, "sfondo", false) && contiene(f, "uno", false)) {
      t_.tabella[voce::linea].inizio = r_.read_int32();
    }
    if (contiene(f, "sfondo", false) && contiene(f, "due", false)) {
      t_.tabella[voce::linea].posizione = r_.read_int32();
    }
    if (contiene(f, "sfondo", false) && contiene(f, "tre", false)) {
      t_.tabella[voce::linea].fine = r_.read_int32();
    }
    if (contiene(f, "segnali", false) && contiene(f, "ripetizione", false)) {
      if (ripetizione_segnali() == Outcome::abandon) return Outcome::abandon;
    }
    if (contiene(f, "[") && contiene(f, "]") && f.front() != '-') return Outcome::part_over;
  }
}

Outcome LineCompiler::lunghezza_percorso() {
  const int32_t lunghezza = r_.read_int32();
  t_.tabella[voce::treno].fine = lunghezza;
  // A negative length would leave too few cells for the margin that every record relies on.
  if (lunghezza > kMaxLunghezzaPercorso || lunghezza < 0) return abandon(status::route_too_long);
  t_.lunghezza_estesa = lunghezza + kMarginePercorso;
  t_.numero_celle = static_cast<int32_t>(arrotonda(t_.lunghezza_estesa / 50.0));
  t_.percorso.assign(static_cast<size_t>(t_.numero_celle) + 1, CellaPercorso{});
  t_.percorso_creato = true;
  if (t_.crea_tracciato != 0) nuovo_tracciato(t_);
  return Outcome::read_on;
}

Outcome LineCompiler::ripetizione_segnali() {
  VoceTabella& v = t_.tabella[voce::ripetizione];
  v.inizio = r_.read_int32();
  v.fine = r_.read_int32();
  if (!multiplo_di_50(v.inizio)) return abandon(status::repetition_start_not_50);
  if (!multiplo_di_50(v.fine)) return abandon(status::repetition_end_not_50);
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

    // A field meets every test, so each handler reads its values in this order.
    const std::string f = t_.riga;
    Outcome e = Outcome::read_on;
    if (contiene(f, "pendenza")) e = pendenza();
    if (e == Outcome::read_on && t_.crea_tracciato != 0 && contiene(f, "curva")) e = curva();
    if (e == Outcome::read_on && contiene(f, "montagna")) e = montagna();
    if (e == Outcome::read_on && contiene(f, "indicatori_v")) e = indicatori_v();
    if (e == Outcome::read_on && contiene(f, "indicat") && contiene(f, "cartello")) {
      e = cartello();
    }
    if (e != Outcome::read_on) return e;
  }
}

// Status 15 when the record at p lies so far along that its cells could leave the table;
// the route part ends there, but the compilation goes on.
bool LineCompiler::beyond_route(int32_t p) {
  if (!t_.percorso_creato) {
    throw CompileFailure(tr("a route record comes before the route length"));
  }
  if (static_cast<int64_t>(p) + 100 > 50 * static_cast<int64_t>(t_.numero_celle)) {
    registra_stato(t_, status::beyond_route);
    registra_posizione(t_, p);
    return true;
  }
  return false;
}

// Each record writes at least one cell, so records crowding the end can push the fill past
// the last cell.
void LineCompiler::fill_gradient(int64_t up_to) {
  fill_cells(t_, &CellaPercorso::pendenza,
             static_cast<uint8_t>((int64_t{pendenza_corrente_} + 100) & 0xFF), cella_pendenza_,
             up_to, FillStop::fail,
             N_("the gradient fill reaches cell {1}, a cell beyond its table"));
}

Outcome LineCompiler::pendenza() {
  const int32_t p = r_.read_int32();
  const int32_t g = r_.read_int32();
  if (beyond_route(p)) return Outcome::part_over;
  const int64_t n = arrotonda(p / 50.0);
  if (n > 0) fill_gradient(n);
  pendenza_corrente_ = g;
  return Outcome::read_on;
}

Outcome LineCompiler::curva() {
  const int32_t s = r_.read_int32();
  const int32_t lunghezza = r_.read_int32();
  if (beyond_route(s)) return Outcome::part_over;
  const std::optional<double> k = curvatura(t_.riga);
  if (!k) return abandon(status::bad_curve);
  if (!percorri_curva(t_, punto_, s, lunghezza, *k)) return abandon(status::bad_curve);
  return Outcome::read_on;
}

Outcome LineCompiler::montagna() {
  const int32_t inizio = r_.read_int32();
  const int32_t fine = r_.read_int32();
  const int32_t tipo = r_.read_int32();
  if (beyond_route(inizio)) return Outcome::part_over;
  memo_montagna(t_, inizio, fine, tipo);
  if (t_.codice_errore > status::none) {
    sources_.elimina(Testo::linea);
    registra_posizione(t_, inizio);
    return Outcome::abandon;
  }
  return Outcome::read_on;
}

Outcome LineCompiler::indicatori_v() {
  const int32_t posizione = r_.read_int32();
  const int32_t vas = r_.read_int32();
  const int32_t vbs = r_.read_int32();
  const int32_t vcs = r_.read_int32();
  const int32_t strisces = r_.read_int32();
  const int32_t vad = r_.read_int32();
  const int32_t vbd = r_.read_int32();
  const int32_t vcd = r_.read_int32();
  const int32_t strisced = r_.read_int32();
  if (beyond_route(posizione)) return Outcome::part_over;
  memo_indicatori_v_max(t_, posizione, vas, vbs, vcs, strisces, vad, vbd, vcd, strisced);
  if (t_.codice_errore > status::none) {
    sources_.elimina(Testo::linea);
    registra_posizione(t_, posizione);
    return Outcome::abandon;
  }
  return Outcome::read_on;
}

Outcome LineCompiler::cartello() {
  const int32_t p = r_.read_int32();
  std::string didascalia = r_.read_text();
  if (beyond_route(p)) return Outcome::part_over;
  const int64_t c = cella_di(p);
  if (!cella_esiste(t_, c)) {
    throw CompileFailure(tr("a sign caption lies before the first route cell"));
  }
  if (!cella_libera(t_, c)) return abandon(status::caption_cell_taken, p);
  // Captions count down from entry 80; entry 0 is never a caption.
  if (didascalia_ < 1) return abandon(status::too_many_captions, p);
  CellaPercorso& cella = t_.percorso[static_cast<size_t>(c)];
  cella.tipo = tipo_cella::cartello;
  cella.valore_1 = static_cast<int16_t>(didascalia_);
  t_.tabella[static_cast<size_t>(didascalia_)].nome = std::move(didascalia);
  --didascalia_;
  return Outcome::read_on;
}

bool LineCompiler::end_of_text() {
  sources_.elimina(Testo::linea);
  if (!t_.percorso_creato) {
    throw CompileFailure(tr("the line text has no route length"));
  }
  fill_gradient(static_cast<int64_t>(t_.numero_celle) - 2);
  if (t_.crea_tracciato != 0) completa_tracciato(t_, punto_);
  return true;
}

}  // namespace

bool memorizza_linea(RouteTables& t, SourceTexts& sources, int32_t& contatore_didascalie) {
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
  return LineCompiler(t, sources, reader, contatore_didascalie).run();
}

}  // namespace compila
