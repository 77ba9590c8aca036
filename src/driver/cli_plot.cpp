#include "driver/cli_plot.h"

#include <CLI/CLI.hpp>
#include <stdexcept>

#include "compiler/diagnostics_format.h"
#include "compiler/memory_source_texts.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "base/errore.h"
#include "base/file_names.h"
#include "driver/run.h"
#include "base/scenario_names.h"
#include "inspect/dump.h"
#include "inspect/dump_json.h"
#include "output/memorizza_percorso.h"
#include "inspect/route_plot.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

// A refusal: the message is on `err`, and the exit code is 1.
struct Rifiuto {
  std::string message;
};

struct Nomi {
  std::string utf8;
  std::string cp1252;
};

Nomi nome_scelto(const std::optional<std::string>& dato,
                 const std::optional<std::string>& implicito, const char* quale,
                 const char* opzione) {
  if (!dato && !implicito) {
    throw Rifiuto{std::string("the ") + quale + " name cannot be told; give it with " + opzione};
  }
  const std::string& name = dato ? *dato : *implicito;
  if (const std::optional<std::string> why = rifiuto_nome(name)) {
    // Quoted with escapes, so that a control character cannot break the message's line.
    throw Rifiuto{std::string("the ") + quale + " name " + json_testo(name) + " " + *why};
  }
  return {name, utf8_in_cp1252(name).value_or("")};
}

void compila_o_rifiuta(RouteTables& t, SourceTexts& sources, const std::string& linea,
                       const std::string& treno, std::ostream& err) {
  try {
    compila_scenario(t, 1, sources);
  } catch (const ErroreStop& e) {
    throw Rifiuto{std::string("no picture: the compilation stopped with ") + e.what()};
  }
  if (t.codice_errore == 0) return;
  for (const Diagnostica& d : t.diagnostiche) {
    err << riga_diagnostica(d, d.sorgente == Sorgente::linea ? linea : treno) << '\n';
  }
  throw Rifiuto{"no picture: the compilation recorded status " + std::to_string(t.codice_errore)};
}

RouteTables incorporato(Nomi& linea, Nomi& treno, std::ostream& err) {
  linea = {kNomeLinea, kNomeLinea};
  treno = {kNomeTreno, kNomeTreno};
  RouteTables t;
  t.nome_linea = kNomeLinea;
  t.nome_treno = kNomeTreno;
  // The built-in texts, byte for byte as the run writes them, read back in memory.
  MemorySourceTexts sources(testo_in_byte(testo_linea()), testo_in_byte(testo_treno()));
  compila_o_rifiuta(t, sources, "built-in line", "built-in train", err);
  return t;
}

RouteTables da_testi(const OpzioniPlot& o, FileSystem& fs, Nomi& linea, Nomi& treno,
                     std::ostream& err) {
  for (const std::string* path : {&*o.linea_txt, &*o.treno_txt}) {
    if (!fs.exists(*path)) throw Rifiuto{"cannot read '" + *path + "': no such file"};
  }
  linea = nome_scelto(o.nome_linea, linea_da_file(*o.linea_txt), "line", "--linea");
  treno = nome_scelto(o.nome_treno, treno_da_file(*o.treno_txt, linea.utf8), "train", "--treno");
  RouteTables t;
  t.nome_linea = linea.cp1252;
  t.nome_treno = treno.cp1252;
  FileSourceTexts sources(fs, *o.linea_txt, *o.treno_txt, false);
  compila_o_rifiuta(t, sources, *o.linea_txt, *o.treno_txt, err);
  return t;
}

std::string leggi_file(FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) throw Rifiuto{"cannot read '" + path + "': no such file"};
  return fs.read(path);
}

template <typename Lettore>
auto decodifica(const std::string& path, const std::string& bytes, Lettore lettore) {
  try {
    return lettore(bytes);
  } catch (const DumpError& e) {
    throw Rifiuto{"'" + path + "' is " + e.what()};
  }
}

RouteTables da_binari(const OpzioniPlot& o, FileSystem& fs, Nomi& linea, Nomi& treno) {
  linea = nome_scelto(o.nome_linea, std::string(kNomeLinea), "line", "--linea");
  treno = nome_scelto(o.nome_treno, std::string(kNomeTreno), "train", "--treno");
  const FileNames names{*o.da_binari, linea.utf8, treno.utf8};
  // Every file is read and decoded before anything is drawn.
  const std::string dat = leggi_file(fs, names.dat());
  const std::string sim = leggi_file(fs, names.sim());
  const std::string geo = leggi_file(fs, names.linea_dat());
  RouteTables t;
  t.nome_linea = linea.cp1252;
  t.nome_treno = treno.cp1252;
  t.percorso = decodifica(names.dat(), dat, leggi_percorso);
  t.percorso_creato = true;
  t.numero_celle = static_cast<int32_t>(t.percorso.size()) - 1;
  t.tabella = decodifica(names.sim(), sim, leggi_tabella);
  const TracciatoLetto punti = decodifica(names.linea_dat(), geo, leggi_tracciato);
  if (punti.x.size() != punti.y.size()) {
    throw Rifiuto{"'" + names.linea_dat() + "' holds " + std::to_string(punti.x.size()) +
                  " x values but " + std::to_string(punti.y.size()) + " y values"};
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

}  // namespace

FileCompilati file_compilati(const std::string& cartella, const std::optional<std::string>& linea,
                             const std::optional<std::string>& treno) {
  try {
    const Nomi l = nome_scelto(linea, std::string(kNomeLinea), "line", "--linea");
    const Nomi t = nome_scelto(treno, std::string(kNomeTreno), "train", "--treno");
    return {FileNames{cartella, l.utf8, t.utf8}, l.cp1252, t.cp1252};
  } catch (const Rifiuto& r) {
    throw std::invalid_argument(r.message);
  }
}

CLI::App* aggiungi_plot(CLI::App& app, OpzioniPlot& o) {
  CLI::App* plot = app.add_subcommand(
      "plot", "draw the plan view and the profile of a scenario as one SVG picture");
  plot->footer(
      "Without LINE and TRAIN or --from-binaries: the built-in scenario. A scenario that "
      "records a status, or a damaged file, gives no picture.");
  CLI::Option* linea =
      plot->add_option("LINE", o.linea_txt, "a line source text, compiled as by compile");
  CLI::Option* treno = plot->add_option("TRAIN", o.treno_txt, "the train source text");
  linea->needs(treno);
  treno->needs(linea);
  CLI::Option* binari = plot->add_option(
      "--from-binaries", o.da_binari,
      "the folder of the three binary files to draw (named after --linea and --treno, by "
      "default the built-in names)");
  binari->excludes(linea);
  binari->excludes(treno);
  plot->add_option("--linea", o.nome_linea, "the line name, when the file name does not give it");
  plot->add_option("--treno", o.nome_treno, "the train name, when the file name does not give it");
  plot->add_option("-o,--output", o.uscita,
                   "the SVG file (default: LINE_TRAIN.svg in the current folder)");
  return plot;
}

int comando_plot(const OpzioniPlot& o, FileSystem& fs, std::ostream& out, std::ostream& err) {
  try {
    Nomi linea, treno;
    RouteTables t;
    if (o.da_binari) {
      t = da_binari(o, fs, linea, treno);
    } else if (o.linea_txt && o.treno_txt) {
      t = da_testi(o, fs, linea, treno, err);
    } else {
      t = incorporato(linea, treno, err);
    }
    const std::string path = o.uscita ? *o.uscita : linea.utf8 + "_" + treno.utf8 + ".svg";
    write_route_plot(fs, path, t);
    out << "wrote " << path << '\n';
    return 0;
  } catch (const Rifiuto& r) {
    err << "compila_scenario: error: " << r.message << '\n';
  } catch (const PlotError& e) {
    err << "compila_scenario: error: cannot draw the picture: " << e.what() << '\n';
  } catch (const std::exception& e) {
    err << "compila_scenario: error: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace compila
