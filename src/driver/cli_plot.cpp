#include "driver/cli_plot.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "compiler/diagnostics_format.h"
#include "driver/run.h"
#include "inspect/dump.h"
#include "inspect/route_plot.h"
#include "scenario/line_source.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

struct OpzioniPlot {
  std::optional<std::string> linea_txt;  // with treno_txt: compile these two texts
  std::optional<std::string> treno_txt;
  std::optional<std::string> da_binari;  // the folder of the three binary files
  NomiDati nomi;
  std::optional<std::string> uscita;  // the SVG file; by default named after the scenario
};

// A compilation that records a status or stops gives no picture; its statuses are told first.
RouteTables senza_stati(Compilazione c, const std::string& linea, const std::string& treno,
                        std::ostream& err) {
  if (c.arresto) throw Rifiuto("no picture: the compilation stopped with " + *c.arresto);
  if (c.t.codice_errore == 0) return std::move(c.t);
  for (const Diagnostica& d : c.t.diagnostiche) {
    err << riga_diagnostica(d, d.sorgente == Sorgente::linea ? linea : treno) << '\n';
  }
  throw Rifiuto("no picture: the compilation recorded status " + std::to_string(c.t.codice_errore));
}

RouteTables da_binari(const std::string& cartella, const NomiScenario& nomi, FileSystem& fs) {
  const FileNames names = nomi.in(cartella);
  // Every file is read and decoded before anything is drawn.
  const std::string dat = leggi_file(fs, names.dat());
  const std::string sim = leggi_file(fs, names.sim());
  const std::string geo = leggi_file(fs, names.linea_dat());
  RouteTables t;
  t.nome_linea = nomi.linea_cp1252;
  t.nome_treno = nomi.treno_cp1252;
  t.percorso = decodifica(names.dat(), dat, leggi_percorso);
  t.percorso_creato = true;
  t.numero_celle = static_cast<int32_t>(t.percorso.size()) - 1;
  t.tabella = decodifica(names.sim(), sim, leggi_tabella);
  const TracciatoLetto punti = decodifica(names.linea_dat(), geo, leggi_tracciato);
  if (punti.x.size() != punti.y.size()) {
    throw Rifiuto("'" + names.linea_dat() + "' holds " + std::to_string(punti.x.size()) +
                  " x values but " + std::to_string(punti.y.size()) + " y values");
  }
  const auto numero = [](const ValoreTracciato& v) {
    return v.tipo == TipoValore::intero ? static_cast<double>(v.intero) : v.reale;
  };
  t.tracciato.resize(punti.x.size());
  for (size_t m = 0; m < punti.x.size(); ++m) {
    const bool vuoto = punti.x[m].tipo == TipoValore::vuoto || punti.y[m].tipo == TipoValore::vuoto;
    t.tracciato[m] = {numero(punti.x[m]), numero(punti.y[m]),
                      vuoto ? TipoValore::vuoto : punti.x[m].tipo};
  }
  t.tracciato_creato = true;
  t.lunghezza_estesa = static_cast<int32_t>(t.tracciato.size()) - 1;
  return t;
}

int disegna(const OpzioniPlot& o, Contesto& c) {
  NomiScenario nomi;
  RouteTables t;
  if (o.da_binari) {
    nomi = nomi_o(o.nomi, kNomeLinea, kNomeTreno);
    t = da_binari(*o.da_binari, nomi, c.fs);
  } else if (o.linea_txt && o.treno_txt) {
    for (const std::string* path : {&*o.linea_txt, &*o.treno_txt}) richiedi_file(c.fs, *path);
    nomi = nomi_dai_testi(o.nomi, *o.linea_txt, *o.treno_txt);
    t = senza_stati(compila_testi(c.fs, nomi, *o.linea_txt, *o.treno_txt, 1), *o.linea_txt,
                    *o.treno_txt, c.err);
  } else {
    nomi = nomi_o({}, kNomeLinea, kNomeTreno);
    t = senza_stati(compila_incorporato(1), "built-in line", "built-in train", c.err);
  }
  const std::string path = o.uscita ? *o.uscita : nomi.linea_utf8 + "_" + nomi.treno_utf8 + ".svg";
  try {
    write_route_plot(c.fs, path, t);
  } catch (const PlotError& e) {
    throw Rifiuto(std::string("cannot draw the picture: ") + e.what());
  }
  c.out << "wrote " << path << '\n';
  return 0;
}

}  // namespace

Esecuzione prepara_plot(CLI::App& sub) {
  auto o = std::make_shared<OpzioniPlot>();
  sub.footer(
      "Without LINE and TRAIN or --from-binaries: the built-in scenario. A scenario that "
      "records a status, or a damaged file, gives no picture.");
  CLI::Option* linea =
      sub.add_option("LINE", o->linea_txt, "a line source text, compiled as by compile");
  CLI::Option* treno = sub.add_option("TRAIN", o->treno_txt, "the train source text");
  linea->needs(treno);
  treno->needs(linea);
  CLI::Option* binari = sub.add_option(
      "--from-binaries", o->da_binari,
      "the folder of the three binary files to draw (named after --linea and --treno, by "
      "default the built-in names)");
  binari->excludes(linea);
  binari->excludes(treno);
  aggiungi_opzioni_nomi(sub, o->nomi);
  sub.add_option("-o,--output", o->uscita,
                 "the SVG file (default: LINE_TRAIN.svg in the current folder)");
  return [o](Contesto& c) { return disegna(*o, c); };
}

}  // namespace compila
