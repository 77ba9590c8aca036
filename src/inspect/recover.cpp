#include "inspect/recover.h"

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "base/errore.h"
#include "compiler/compilation.h"
#include "compiler/diagnostics_format.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "inspect/recover_compare.h"
#include "inspect/recover_curves.h"
#include "inspect/recover_general.h"
#include "inspect/recover_signals.h"
#include "inspect/recover_signs.h"
#include "inspect/recover_slowdowns.h"
#include "inspect/recover_spans.h"
#include "inspect/recover_stations.h"
#include "inspect/recover_text.h"

namespace compila {

namespace {

// Each round adds the abbattimento points that the finishing pass does not make again;
// a point added can move one that the pass makes, so a few rounds may be needed.
constexpr int kGiriAbbattimenti = 6;

std::vector<std::string> preambolo(const std::string& sorgenti, bool con_geometria) {
  std::vector<std::string> out = {
      "",
      "Testi ricuperati da compila_scenario recover dai file compilati " + sorgenti,
      "Dove piu valori danno gli stessi byte si e scelto il piu semplice: i campi possono "
      "differire da quelli del testo originale ma compilano negli stessi file",
  };
  if (!con_geometria) {
    out.push_back("Il file della geometria mancava: la linea non ha curve");
  }
  out.push_back("");
  return out;
}

struct Compilato {
  RouteTables t;
  std::string errore;  // why the compilation stopped, when it did
};

Compilato compila(const std::string& linea, const std::string& treno, const std::string& nl,
                  const std::string& nt, bool geometry) {
  Compilato c;
  MemorySourceTexts sorgenti(linea, treno);
  try {
    Compilation compiled = compile(sorgenti, {nl, nt, geometry, ReadingMode::specified});
    c.t = std::move(compiled.scenario);
    if (compiled.error_stop) {
      c.errore =
          "the recovered texts stop the compilation with error " + compiled.error_stop->number;
      // The stop is the last diagnostic of the compilation; the line above tells it.
      c.t.diagnostiche.pop_back();
    }
  } catch (const std::exception& e) {
    c.errore = std::string("the recovered texts do not compile: ") + e.what();
  }
  return c;
}

bool abbattimento(uint8_t tipo) {
  return tipo == tipo_cella::abbattimento || tipo == tipo_cella::abbattimento_senza_valore;
}

}  // namespace

std::string riga_irriproducibile(const Irriproducibile& i, const std::string& file) {
  std::string s = file + ": ";
  if (i.cella) {
    s += "cell " + std::to_string(*i.cella) + " (" + std::to_string(*i.posizione) + " m): ";
  } else if (i.voce) {
    s += "entry " + std::to_string(*i.voce) + ": ";
  } else if (i.punto) {
    s += "point " + std::to_string(*i.punto) + ": ";
  }
  return s + i.messaggio;
}

TestiRecuperati recupera_scenario(const FileLetti& f, const std::string& nome_linea,
                                  const std::string& nome_treno, const std::string& sorgenti) {
  Resoconto r;
  LineaRecuperata l;
  TrenoRecuperato t;
  const int64_t n = static_cast<int64_t>(f.percorso.size()) - 1;
  recupera_generali(f, l, t, r);
  for (const auto& [e, nome, quale] : {std::tuple{voce::linea, &nome_linea, "line"},
                                       std::tuple{voce::ripetizione, &nome_treno, "train"}}) {
    if (f.tabella[static_cast<size_t>(e)].nome != *nome) {
      r.voce(e, std::string("the ") + quale + " name \"" + f.tabella[static_cast<size_t>(e)].nome +
                    "\" is not the one given, \"" + *nome + "\"");
    }
  }
  l.con_geometria = f.tracciato.has_value();
  if (f.tracciato) {
    l.curve = recupera_curve(*f.tracciato, int64_t{l.lunghezza} + kMarginePercorso, n, r);
  }
  l.pendenze = recupera_profilo(f.percorso, Profilo::pendenza, r);
  t.velocita = recupera_profilo(f.percorso, Profilo::velocita, r);
  t.aderenze = recupera_profilo(f.percorso, Profilo::aderenza, r);
  l.montagne = recupera_montagne(f.percorso, r);
  const StazioniRecuperate stazioni = recupera_stazioni(f, prima_didascalia(f.percorso), t, l, r);
  recupera_cartelli(f, stazioni.numero, stazioni.fermate, l, r);
  std::stable_sort(l.indicatori.begin(), l.indicatori.end(),
                   [](const RecordIndicatore& a, const RecordIndicatore& b) {
                     return a.posizione < b.posizione;
                   });
  recupera_rallentamenti(f, t, r);
  recupera_segnali(f, t, r);
  if (n >= 1 && f.percorso[1].tipo == tipo_cella::abbattimento) {
    r.cella(1, "an abbattimento point with a value in cell 1 stops the compilation (error 1250)");
  }

  const std::vector<std::string> testa = preambolo(sorgenti, l.con_geometria);
  TestiRecuperati out;
  out.linea = testo_linea_recuperato(l, testa);
  Compilato c;
  std::set<int64_t> aggiunti;
  for (int giro = 0; giro < kGiriAbbattimenti; ++giro) {
    out.treno = testo_treno_recuperato(t, testa);
    c = compila(out.linea, out.treno, nome_linea, nome_treno, l.con_geometria);
    if (!c.errore.empty() || c.t.percorso.size() != f.percorso.size()) break;
    bool nuovi = false;
    for (int64_t k = 0; k <= n; ++k) {
      const CellaPercorso& voluta = f.percorso[static_cast<size_t>(k)];
      const CellaPercorso& data = c.t.percorso[static_cast<size_t>(k)];
      if (!abbattimento(voluta.tipo) || (k == 1 && voluta.tipo == tipo_cella::abbattimento)) {
        continue;
      }
      if (data.tipo == voluta.tipo && data.valore_1 == voluta.valore_1) continue;
      if (!aggiunti.insert(k).second) continue;
      // A value of 0 or less gives kind 13; 65536 more keeps the low 16 bits above 0.
      const int32_t valore = voluta.tipo == tipo_cella::abbattimento_senza_valore ? 0
                             : voluta.valore_1 > 0                                ? voluta.valore_1
                                                   : voluta.valore_1 + 65536;
      t.abbattimenti.push_back({static_cast<int32_t>(50 * k), valore});
      nuovi = true;
    }
    if (!nuovi) break;
    std::sort(
        t.abbattimenti.begin(), t.abbattimenti.end(),
        [](const RecordProfilo& a, const RecordProfilo& b) { return a.posizione < b.posizione; });
  }
  if (!c.errore.empty()) r.file(FileBinario::percorso, c.errore);
  for (const Diagnostica& status : c.t.diagnostiche) {
    const Diagnostic d = as_diagnostic(status);
    r.file(FileBinario::percorso, "the recovered texts compile with status " + d.code + ": " +
                                      diagnostic_text(d) + diagnostic_place(d));
  }
  if (c.errore.empty()) confronta_compilato(f, c.t, r);
  out.irriproducibili = r.elenco();
  return out;
}

}  // namespace compila
