#include "compiler/memorizza_dati.h"

#include <array>
#include <string>
#include <utility>

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "compiler/line_compiler.h"
#include "compiler/train_compiler.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

// A text that cannot be read leaves no source text behind, whichever half met it.
// The reason travels with the status, so the author learns what could not be read.
void registra_fallimento(CompileState& t, SourceTexts& sources, const Message& motivo) {
  registra_stato(t, status::unreadable);
  t.diagnostiche.back().dettaglio = motivo;
  sources.elimina(Testo::linea);
  sources.elimina(Testo::treno);
}

// What the compilation places in a route cell, by the cell's kind.
// Each with its article, so that a translation can say it whole.
struct Oggetto {
  uint8_t tipo;
  const char* il;  // "the signal"
  const char* un;  // "a signal"
};
constexpr std::array<Oggetto, 11> kOggetti{{
    {tipo_cella::segnale, N_("the signal"), N_("a signal")},
    {tipo_cella::fine_rallentamento, N_("the slowdown end"), N_("a slowdown end")},
    {tipo_cella::inizio_rallentamento, N_("the slowdown start"), N_("a slowdown start")},
    {tipo_cella::avviso_rallentamento, N_("the slowdown warning board"),
     N_("a slowdown warning board")},
    {tipo_cella::approccio_rallentamento, N_("the slowdown approach"), N_("a slowdown approach")},
    {tipo_cella::indicatore_v_max, N_("the speed-limit board"), N_("a speed-limit board")},
    {tipo_cella::fermata, N_("the station stop"), N_("a station stop")},
    {tipo_cella::abbattimento, N_("the abbattimento mark"), N_("an abbattimento mark")},
    {tipo_cella::abbattimento_senza_valore, N_("the abbattimento mark"),
     N_("an abbattimento mark")},
    {tipo_cella::cartello, N_("the sign caption"), N_("a sign caption")},
    {tipo_cella::riempitivo_montagna, N_("the montagna filler"), N_("a montagna filler")},
}};

}  // namespace

void compila_sorgenti(CompileState& t, SourceTexts& sources, ReadingMode reading) {
  try {
    int32_t contatore_didascalie = voce::prima_didascalia;
    if (memorizza_linea(t, sources, contatore_didascalie, reading)) {
      memorizza_treno(t, sources, contatore_didascalie, reading);
    }
  } catch (const ReadError& e) {
    t.riga_corrente = e.line();
    t.colonna_corrente = 0;
    t.colonna_fine_corrente = 0;
    registra_fallimento(t, sources, e.message());
  } catch (const CompileFailure& e) {
    registra_fallimento(t, sources, e.message());
    if (e.riga() > 0) {
      Diagnostica& d = t.diagnostiche.back();
      d.riga = e.riga();
      d.colonna = e.colonna();
      d.colonna_fine = e.colonna_fine();
      d.campo = e.campo();
    }
  }
  nomina_occupanti(t.diagnostiche, sources);
}

void memorizza_dati(CompileState& t, SourceTexts& sources) {
  compila_sorgenti(t, sources, ReadingMode::specified);
}

void nomina_occupanti(std::vector<Diagnostica>& diagnostiche, const SourceTexts& sources) {
  for (Diagnostica& d : diagnostiche) {
    if (d.tipo_occupante == tipo_cella::libera || !d.dettaglio.empty()) continue;
    const Oggetto* oggetto = nullptr;
    for (const Oggetto& o : kOggetti) {
      if (o.tipo == d.tipo_occupante) oggetto = &o;
    }
    if (oggetto == nullptr) continue;
    const Message stato{std::string(descrizione_stato(d.codice)), {}};
    if (d.riga_occupante > 0 &&
        (d.sorgente_occupante == Sorgente::linea || d.sorgente_occupante == Sorgente::treno)) {
      d.dettaglio =
          say("{1} by {2} at {3}:{4}", stato, say(oggetto->il),
              sources.nome(d.sorgente_occupante == Sorgente::linea ? Testo::linea : Testo::treno),
              d.riga_occupante);
    } else {
      d.dettaglio = say("{1} by {2}", stato, say(oggetto->un));
    }
  }
}

}  // namespace compila
