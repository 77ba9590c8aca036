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
  GivenNames nomi;
  std::optional<std::string> uscita;  // the SVG file; by default named after the scenario
};

// A compilation that records a status or stops gives no picture; its statuses are told first.
RouteTables without_statuses(Compilation c, const std::string& linea, const std::string& treno,
                             std::ostream& err) {
  if (c.error_stop) throw Refusal("no picture: the compilation stopped with " + *c.error_stop);
  if (c.t.codice_errore == 0) return std::move(c.t);
  for (const Diagnostica& d : c.t.diagnostiche) {
    err << riga_diagnostica(d, d.sorgente == Sorgente::linea ? linea : treno) << '\n';
  }
  throw Refusal("no picture: the compilation recorded status " + std::to_string(c.t.codice_errore));
}

RouteTables da_binari(const std::string& cartella, const CheckedNames& nomi, FileSystem& fs) {
  const FileNames names = nomi.in(cartella);
  // Every file is read and decoded before anything is drawn.
  const std::string dat = read_input(fs, names.dat());
  const std::string sim = read_input(fs, names.sim());
  const std::string geo = read_input(fs, names.linea_dat());
  RouteTables t;
  t.nome_linea = nomi.linea_cp1252;
  t.nome_treno = nomi.treno_cp1252;
  t.percorso = decode_or_refuse(names.dat(), dat, leggi_percorso);
  t.percorso_creato = true;
  t.numero_celle = static_cast<int32_t>(t.percorso.size()) - 1;
  t.tabella = decode_or_refuse(names.sim(), sim, leggi_tabella);
  const TracciatoLetto punti = decode_or_refuse(names.linea_dat(), geo, leggi_tracciato);
  if (punti.x.size() != punti.y.size()) {
    throw Refusal("'" + names.linea_dat() + "' holds " + std::to_string(punti.x.size()) +
                  " x values but " + std::to_string(punti.y.size()) + " y values");
  }
  t.tracciato = punti_tracciato(punti);
  t.tracciato_creato = true;
  t.lunghezza_estesa = static_cast<int32_t>(t.tracciato.size()) - 1;
  return t;
}

int draw(const OpzioniPlot& o, CommandContext& c) {
  CheckedNames nomi;
  RouteTables t;
  if (o.da_binari) {
    nomi = names_or_defaults(o.nomi, kNomeLinea, kNomeTreno);
    t = da_binari(*o.da_binari, nomi, c.fs);
  } else if (o.linea_txt && o.treno_txt) {
    for (const std::string* path : {&*o.linea_txt, &*o.treno_txt}) require_file(c.fs, *path);
    nomi = names_from_texts(o.nomi, *o.linea_txt, *o.treno_txt);
    t = without_statuses(compile_texts(c.fs, nomi, *o.linea_txt, *o.treno_txt, 1), *o.linea_txt,
                         *o.treno_txt, c.err);
  } else {
    nomi = names_or_defaults({}, kNomeLinea, kNomeTreno);
    t = without_statuses(compile_built_in(1), "built-in line", "built-in train", c.err);
  }
  const std::string path = o.uscita ? *o.uscita : nomi.linea_utf8 + "_" + nomi.treno_utf8 + ".svg";
  try {
    write_route_plot(c.fs, path, t);
  } catch (const PlotError& e) {
    throw Refusal(std::string("cannot draw the picture: ") + e.what());
  }
  c.out << "wrote " << path << '\n';
  return 0;
}

}  // namespace

CommandRun setup_plot(CLI::App& sub) {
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
  add_name_options(sub, o->nomi);
  sub.add_option("-o,--output", o->uscita,
                 "the SVG file (default: LINE_TRAIN.svg in the current folder)");
  return [o](CommandContext& c) { return draw(*o, c); };
}

}  // namespace compila
