#include "compiler/memorizza_dati.h"

#include <array>
#include <string>
#include <utility>

#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "compiler/line_compiler.h"
#include "compiler/train_compiler.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

// A text that cannot be read leaves no source text behind, whichever half met it.
// The reason travels with the status, so the author learns what could not be read.
void registra_fallimento(RouteTables& t, SourceTexts& sources, const char* motivo) {
  registra_stato(t, status::unreadable);
  t.diagnostiche.back().dettaglio = motivo;
  sources.elimina(Testo::linea);
  sources.elimina(Testo::treno);
}

// What the compilation places in a route cell, by the cell's kind.
constexpr std::array<std::pair<uint8_t, const char*>, 11> kOggetti{{
    {tipo_cella::segnale, "signal"},
    {tipo_cella::fine_rallentamento, "slowdown end"},
    {tipo_cella::inizio_rallentamento, "slowdown start"},
    {tipo_cella::avviso_rallentamento, "slowdown warning board"},
    {tipo_cella::approccio_rallentamento, "slowdown approach"},
    {tipo_cella::indicatore_v_max, "speed-limit board"},
    {tipo_cella::fermata, "station stop"},
    {tipo_cella::abbattimento, "abbattimento mark"},
    {tipo_cella::abbattimento_senza_valore, "abbattimento mark"},
    {tipo_cella::cartello, "sign caption"},
    {tipo_cella::riempitivo_montagna, "montagna filler"},
}};

}  // namespace

void compila_sorgenti(RouteTables& t, SourceTexts& sources, Lettura lettura) {
  try {
    int32_t contatore_didascalie = voce::prima_didascalia;
    if (memorizza_linea(t, sources, contatore_didascalie, lettura)) {
      memorizza_treno(t, sources, contatore_didascalie, lettura);
    }
  } catch (const ReadError& e) {
    t.riga_corrente = e.line();
    t.colonna_corrente = 0;
    registra_fallimento(t, sources, e.what());
  } catch (const CompileFailure& e) {
    registra_fallimento(t, sources, e.what());
    if (e.riga() > 0) {
      Diagnostica& d = t.diagnostiche.back();
      d.riga = e.riga();
      d.colonna = e.colonna();
      d.campo = e.campo();
    }
  }
  nomina_occupanti(t.diagnostiche, sources);
}

void memorizza_dati(RouteTables& t, SourceTexts& sources) {
  compila_sorgenti(t, sources, Lettura::specificata);
}

void nomina_occupanti(std::vector<Diagnostica>& diagnostiche, const SourceTexts& sources) {
  for (Diagnostica& d : diagnostiche) {
    if (d.tipo_occupante == tipo_cella::libera || !d.dettaglio.empty()) continue;
    const char* oggetto = nullptr;
    for (const auto& [tipo, nome] : kOggetti) {
      if (tipo == d.tipo_occupante) oggetto = nome;
    }
    if (oggetto == nullptr) continue;
    std::string testo(descrizione_stato(d.codice));
    if (d.riga_occupante > 0 &&
        (d.sorgente_occupante == Sorgente::linea || d.sorgente_occupante == Sorgente::treno)) {
      testo += " by the ";
      testo += oggetto;
      testo += " at ";
      testo += sources.nome(d.sorgente_occupante == Sorgente::linea ? Testo::linea : Testo::treno);
      testo += ":";
      testo += std::to_string(d.riga_occupante);
    } else {
      testo += " by a ";
      testo += oggetto;
    }
    d.dettaglio = std::move(testo);
  }
}

}  // namespace compila
