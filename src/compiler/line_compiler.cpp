// The line half of the compilation: the general part sizes the route tables and fills the
// special table entries, the route part fills gradients, geometry, spans, boards and signs.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "compiler/entry_stores.h"
#include "compiler/geometry.h"
#include "compiler/memorizza_dati.h"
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

  bool run();

 private:
  // After a record: read on, the section (general or route part) is over, or the text is
  // dropped and the compilation ends here.
  enum class Esito { continua, fine_sezione, interrompi };

  // Reads a field that the reader looks at as a keyword (or skips), and makes it the place
  // that statuses name.
  void leggi_parola() {
    t_.riga = r_.read_text();
    t_.sorgente_corrente = Sorgente::linea;
    t_.riga_corrente = r_.line();
    t_.colonna_corrente = r_.column();
  }

  // Every exit that does not go on to the end of the text: the text is dropped.
  bool interrompi(int32_t codice) {
    sources_.elimina(Testo::linea);
    registra_stato(t_, codice);
    return false;
  }
  bool interrompi(int32_t codice, int32_t posizione) {
    interrompi(codice);
    registra_posizione(t_, posizione);
    return false;
  }

  Esito generale();
  Esito lunghezza_percorso();
  Esito ripetizione_segnali();
  void inizio_percorso();
  Esito percorso();
  bool fuori_percorso(int32_t p);
  Esito pendenza();
  Esito curva();
  Esito montagna();
  Esito indicatori_v();
  Esito cartello();
  void scrivi_pendenza(int64_t cella);
  bool fine_testo();

  RouteTables& t_;
  SourceTexts& sources_;
  FieldReader& r_;
  int32_t& didascalia_;
  int32_t cella_pendenza_ = 0;
  int32_t pendenza_corrente_ = 0;
  int32_t punto_ = 2;
};

bool LineCompiler::run() {
  // Everything up to the "[generale]" field is preamble; a text without one is no line.
  for (;;) {
    if (r_.at_end()) return interrompi(status::no_general_part);
    leggi_parola();
    if (r_.at_end()) return interrompi(status::no_general_part);
    if (contiene(t_.riga, "[generale]")) break;
  }

  const Esito e = generale();
  if (e == Esito::interrompi) return false;
  inizio_percorso();
  if (percorso() == Esito::interrompi) return false;
  return fine_testo();
}

LineCompiler::Esito LineCompiler::generale() {
  for (;;) {
    if (r_.at_end()) return Esito::fine_sezione;
    leggi_parola();
    if (r_.at_end()) return Esito::fine_sezione;
    // Separators are skipped without looking for the end of the text: a text that ends in
    // them is cut short inside the general part.
    for (int n = 0; n < kMaxSeparatoriGenerale && contiene(t_.riga, "-"); ++n) leggi_parola();

    const std::string& f = t_.riga;
    if (contiene(f, "lunghezza") && contiene(f, "percorso")) {
      if (lunghezza_percorso() == Esito::interrompi) return Esito::interrompi;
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
      if (ripetizione_segnali() == Esito::interrompi) return Esito::interrompi;
    }
    if (contiene(f, "[") && contiene(f, "]") && f.front() != '-') return Esito::fine_sezione;
  }
}

LineCompiler::Esito LineCompiler::lunghezza_percorso() {
  const int32_t lunghezza = r_.read_int32();
  t_.tabella[voce::treno].fine = lunghezza;
  // A negative length would leave too few cells for the margin that every record relies on.
  if (lunghezza > kMaxLunghezzaPercorso || lunghezza < 0) {
    interrompi(status::route_too_long);
    return Esito::interrompi;
  }
  t_.lunghezza_estesa = lunghezza + kMarginePercorso;
  t_.numero_celle = static_cast<int32_t>(arrotonda(t_.lunghezza_estesa / 50.0));
  t_.percorso.assign(static_cast<size_t>(t_.numero_celle) + 1, CellaPercorso{});
  t_.percorso_creato = true;
  if (t_.crea_tracciato != 0) nuovo_tracciato(t_);
  return Esito::continua;
}

LineCompiler::Esito LineCompiler::ripetizione_segnali() {
  VoceTabella& v = t_.tabella[voce::ripetizione];
  v.inizio = r_.read_int32();
  v.fine = r_.read_int32();
  if (!multiplo_di_50(v.inizio)) {
    interrompi(status::repetition_start_not_50);
    return Esito::interrompi;
  }
  if (!multiplo_di_50(v.fine)) {
    interrompi(status::repetition_end_not_50);
    return Esito::interrompi;
  }
  if (contiene(t_.riga, "4")) {
    v.posizione = 4;
  } else if (contiene(t_.riga, "9")) {
    v.posizione = 9;
  } else {
    interrompi(status::repetition_no_code_count);
    return Esito::interrompi;
  }
  if (v.fine == 0) v.posizione = 0;
  return Esito::continua;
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

LineCompiler::Esito LineCompiler::percorso() {
  for (;;) {
    if (r_.at_end()) return Esito::fine_sezione;
    leggi_parola();
    if (r_.at_end()) return Esito::fine_sezione;
    for (int n = 0; n < kMaxSeparatoriPercorso && contiene(t_.riga, "-"); ++n) {
      leggi_parola();
      if (r_.at_end()) return Esito::fine_sezione;
    }

    // A field meets every test, so each handler reads its values in this order.
    const std::string f = t_.riga;
    Esito e = Esito::continua;
    if (contiene(f, "pendenza")) e = pendenza();
    if (e == Esito::continua && t_.crea_tracciato != 0 && contiene(f, "curva")) e = curva();
    if (e == Esito::continua && contiene(f, "montagna")) e = montagna();
    if (e == Esito::continua && contiene(f, "indicatori_v")) e = indicatori_v();
    if (e == Esito::continua && contiene(f, "indicat") && contiene(f, "cartello")) e = cartello();
    if (e != Esito::continua) return e;
  }
}

// Status 15 when the record at p lies so far along that its cells could leave the table;
// the route part ends there, but the compilation goes on.
bool LineCompiler::fuori_percorso(int32_t p) {
  if (!t_.percorso_creato) {
    throw CompileFailure("a route record comes before the route length");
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
void LineCompiler::scrivi_pendenza(int64_t cella) {
  if (!cella_esiste(t_, cella)) {
    throw CompileFailure("the gradient fill reaches cell " + std::to_string(cella) +
                         ", a cell beyond its table");
  }
  t_.percorso[static_cast<size_t>(cella)].pendenza =
      static_cast<uint8_t>((int64_t{pendenza_corrente_} + 100) & 0xFF);
}

LineCompiler::Esito LineCompiler::pendenza() {
  const int32_t p = r_.read_int32();
  const int32_t g = r_.read_int32();
  if (fuori_percorso(p)) return Esito::fine_sezione;
  const int64_t n = arrotonda(p / 50.0);
  if (n > 0) {
    // At least one cell, even for records out of order or less than a cell apart.
    do {
      scrivi_pendenza(cella_pendenza_);
      ++cella_pendenza_;
    } while (cella_pendenza_ < n);
  }
  pendenza_corrente_ = g;
  return Esito::continua;
}

LineCompiler::Esito LineCompiler::curva() {
  const int32_t s = r_.read_int32();
  const int32_t lunghezza = r_.read_int32();
  if (fuori_percorso(s)) return Esito::fine_sezione;
  const std::optional<double> k = curvatura(t_.riga);
  if (!k) {
    interrompi(status::bad_curve);
    return Esito::interrompi;
  }
  if (!percorri_curva(t_, punto_, s, lunghezza, *k)) {
    interrompi(status::bad_curve);
    return Esito::interrompi;
  }
  return Esito::continua;
}

LineCompiler::Esito LineCompiler::montagna() {
  const int32_t inizio = r_.read_int32();
  const int32_t fine = r_.read_int32();
  const int32_t tipo = r_.read_int32();
  if (fuori_percorso(inizio)) return Esito::fine_sezione;
  memo_montagna(t_, inizio, fine, tipo);
  if (t_.codice_errore > status::none) {
    sources_.elimina(Testo::linea);
    registra_posizione(t_, inizio);
    return Esito::interrompi;
  }
  return Esito::continua;
}

LineCompiler::Esito LineCompiler::indicatori_v() {
  const int32_t posizione = r_.read_int32();
  const int32_t vas = r_.read_int32();
  const int32_t vbs = r_.read_int32();
  const int32_t vcs = r_.read_int32();
  const int32_t strisces = r_.read_int32();
  const int32_t vad = r_.read_int32();
  const int32_t vbd = r_.read_int32();
  const int32_t vcd = r_.read_int32();
  const int32_t strisced = r_.read_int32();
  if (fuori_percorso(posizione)) return Esito::fine_sezione;
  memo_indicatori_v_max(t_, posizione, vas, vbs, vcs, strisces, vad, vbd, vcd, strisced);
  if (t_.codice_errore > status::none) {
    sources_.elimina(Testo::linea);
    registra_posizione(t_, posizione);
    return Esito::interrompi;
  }
  return Esito::continua;
}

LineCompiler::Esito LineCompiler::cartello() {
  const int32_t p = r_.read_int32();
  std::string didascalia = r_.read_text();
  if (fuori_percorso(p)) return Esito::fine_sezione;
  const int64_t c = cella_di(p);
  if (!cella_esiste(t_, c)) {
    throw CompileFailure("a sign caption lies before the first route cell");
  }
  if (!cella_libera(t_, c)) {
    interrompi(status::caption_cell_taken, p);
    return Esito::interrompi;
  }
  // Captions count down from entry 80; entry 0 is never a caption.
  if (didascalia_ < 1) {
    interrompi(status::too_many_captions, p);
    return Esito::interrompi;
  }
  CellaPercorso& cella = t_.percorso[static_cast<size_t>(c)];
  cella.tipo = tipo_cella::cartello;
  cella.valore_1 = static_cast<int16_t>(didascalia_);
  t_.tabella[static_cast<size_t>(didascalia_)].nome = std::move(didascalia);
  --didascalia_;
  return Esito::continua;
}

bool LineCompiler::fine_testo() {
  sources_.elimina(Testo::linea);
  if (!t_.percorso_creato) {
    throw CompileFailure("the line text has no route length");
  }
  const int64_t ultima = static_cast<int64_t>(t_.numero_celle) - 2;
  do {
    scrivi_pendenza(cella_pendenza_);
    ++cella_pendenza_;
  } while (cella_pendenza_ < ultima);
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
