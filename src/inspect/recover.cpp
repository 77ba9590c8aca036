#include "inspect/recover.h"

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "base/errore.h"
#include "base/messages.h"
#include "compiler/compilation.h"
#include "compiler/diagnostics_format.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "inspect/recover_compare.h"
#include "inspect/recover_curves.h"
#include "inspect/recover_general.h"
#include "inspect/recover_points.h"
#include "inspect/recover_signals.h"
#include "inspect/recover_signs.h"
#include "inspect/recover_slowdowns.h"
#include "inspect/recover_spans.h"
#include "inspect/recover_stations.h"
#include "inspect/recover_text.h"

namespace compila {

namespace {

std::vector<std::string> preambolo(const std::string& sorgenti, bool con_geometria) {
  std::vector<std::string> out = {
      "",
      "Testi ricuperati da compila_scenario recover dai file compilati " + sorgenti,
      // Windows-1252, as the texts are: \xF9 is "ù", \xE8 "è", \xEC "ì".
      "Dove pi\xF9 valori danno gli stessi byte si \xE8 scelto il pi\xF9 semplice: i campi "
      "possono differire da quelli del testo originale, e i record stare in un altro ordine",
      "Sono s\xEC altri testi, ma compilano negli stessi file, byte per byte",
  };
  if (!con_geometria) {
    out.push_back("Il file della geometria mancava: la linea non ha curve");
  }
  out.push_back("");
  return out;
}

struct Compilato {
  RouteTables t;
  std::vector<Diagnostica> statuses;
  std::string errore;  // why the compilation stopped, when it did
};

Compilato compila(const std::string& linea, const std::string& treno, const std::string& nl,
                  const std::string& nt, bool geometry) {
  Compilato c;
  MemorySourceTexts sorgenti(linea, treno);
  try {
    Compilation compiled = compile(sorgenti, {nl, nt, geometry, ReadingMode::specified});
    c.t = std::move(compiled.scenario);
    c.statuses = std::move(compiled.statuses);
    if (compiled.error_stop) {
      c.errore = trf("the recovered texts stop the compilation with error {1}",
                     compiled.error_stop->number);
      // The stop is the last diagnostic of the compilation; the line above tells it.
      c.statuses.pop_back();
    }
  } catch (const std::exception& e) {
    c.errore = trf("the recovered texts do not compile: {1}", tr_failure(e));
  }
  return c;
}

}  // namespace

std::string riga_irriproducibile(const Irriproducibile& i, const std::string& file) {
  std::string s = file + ": ";
  if (i.cella) {
    s += trf("cell {1} ({2} m): ", *i.cella, *i.posizione);
  } else if (i.voce) {
    s += trf("entry {1}: ", *i.voce);
  } else if (i.punto) {
    s += trf("point {1}: ", *i.punto);
  }
  return s + i.messaggio;
}

TestiRecuperati recupera_scenario(const FileLetti& f, const std::string& nome_linea,
                                  const std::string& nome_treno, const std::string& sorgenti,
                                  const std::function<void(int)>& avanzamento) {
  Resoconto r;
  LineaRecuperata l;
  TrenoRecuperato t;
  const int64_t n = static_cast<int64_t>(f.percorso.size()) - 1;
  recupera_generali(f, l, t, r);
  for (const auto& [e, nome, quale] :
       {std::tuple{voce::linea, &nome_linea,
                   N_("the line name \"{1}\" is not the one given, \"{2}\"")},
        std::tuple{voce::ripetizione, &nome_treno,
                   N_("the train name \"{1}\" is not the one given, \"{2}\"")}}) {
    if (f.tabella[static_cast<size_t>(e)].nome != *nome) {
      r.voce(e, trf(quale, f.tabella[static_cast<size_t>(e)].nome, *nome));
    }
  }
  l.con_geometria = f.tracciato.has_value();
  PassiLetti passi;
  if (f.tracciato) {
    const int64_t estesa = int64_t{l.lunghezza} + kMarginePercorso;
    l.curve = f.passi_tracciato ? recupera_curve(*f.passi_tracciato, estesa, n, r, &passi)
                                : recupera_curve(f.tracciato->points(), estesa, n, r, &passi);
  }
  l.pendenze = recupera_profilo(f.percorso, Profilo::pendenza);
  t.velocita = recupera_profilo(f.percorso, Profilo::velocita);
  t.aderenze = recupera_profilo(f.percorso, Profilo::aderenza);
  l.montagne = recupera_montagne(f.percorso, r);
  // The slowdowns first: a station stop may cover a cell of one.
  std::set<int64_t> coperte;
  recupera_rallentamenti(f, t, r, &coperte);
  const std::set<int64_t> segnali_sotto = segnali_sotto_fermate(f, coperte);
  coperte.insert(segnali_sotto.begin(), segnali_sotto.end());
  const StazioniRecuperate stazioni =
      recupera_stazioni(f, prima_didascalia(f.percorso), t, l, r, coperte);
  recupera_cartelli(f, stazioni.numero, stazioni.fermate, l, r);
  std::stable_sort(l.indicatori.begin(), l.indicatori.end(),
                   [](const RecordIndicatore& a, const RecordIndicatore& b) {
                     return a.posizione < b.posizione;
                   });
  recupera_segnali(f, t, r, stazioni.numero, segnali_sotto);
  if (n >= 1 && f.percorso[1].tipo == tipo_cella::abbattimento) {
    r.cella(1, tr("an abbattimento point with a value in cell 1 stops the compilation (error "
                  "1250)"));
  }

  t.abbattimenti = recupera_abbattimenti(f.percorso, r, avanzamento);

  const std::vector<std::string> testa = preambolo(sorgenti, l.con_geometria);
  TestiRecuperati out;
  out.linea = testo_linea_recuperato(l, testa);
  out.treno = testo_treno_recuperato(t, testa);
  const Compilato c = compila(out.linea, out.treno, nome_linea, nome_treno, l.con_geometria);
  if (!c.errore.empty()) r.file(FileBinario::percorso, c.errore);
  for (const Diagnostica& status : c.statuses) {
    const Diagnostic d = as_diagnostic(status);
    r.file(FileBinario::percorso, trf("the recovered texts compile with status {1}: {2}", d.code,
                                      diagnostic_text(d) + diagnostic_place(d)));
  }
  if (c.errore.empty()) confronta_compilato(f, c.t, r, passi);
  out.irriproducibili = r.elenco();
  return out;
}

}  // namespace compila
