#include "driver/cli.h"

#include <CLI/CLI.hpp>

#include "driver/cli_commands.h"
#include "driver/cli_plot.h"
#include "driver/cli_recover.h"

#ifndef COMPILA_VERSION
#define COMPILA_VERSION "unknown"
#endif

namespace compila {

namespace {

void opzioni_compilazione(CLI::App& sub, OpzioniCompile& o, std::optional<std::string>& linea,
                          std::optional<std::string>& treno) {
  sub.add_option("LINE", o.linea_txt, "the line source text (X_linea.txt names the line X)")
      ->required();
  sub.add_option("TRAIN", o.treno_txt, "the train source text (X_T-.txt names the train T)")
      ->required();
  sub.add_option("--linea", linea, "the line name, when the file name does not give it");
  sub.add_option("--treno", treno, "the train name, when the file name does not give it");
  sub.add_flag("--no-geometry", o.senza_tracciato,
               "build no plan-view geometry and write no _linea.dat file");
  sub.add_flag("--json", o.json, "print one JSON object on standard output instead");
}

}  // namespace

int esegui_riga_di_comando(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                           std::ostream& err) {
  CLI::App app{"Compiles train-driving scenarios into the simulator's binary files.",
               "compila_scenario"};
  app.footer(
      "Without arguments the program compiles its built-in scenario next to the executable.");
  app.set_version_flag("--version", std::string("compila_scenario ") + COMPILA_VERSION);
  // The subcommand is checked after parsing, so that an unknown argument is named as such.
  app.require_subcommand(0, 1);

  OpzioniCompile compile_o;
  std::optional<std::string> compile_linea;
  std::optional<std::string> compile_treno;
  CLI::App* compile = app.add_subcommand(
      "compile", "compile a line text and a train text into the three binary files");
  opzioni_compilazione(*compile, compile_o, compile_linea, compile_treno);
  compile->add_option("-o,--output", compile_o.cartella,
                      "the folder for the binary files (default: the current folder)");
  compile->add_flag("--keep-going", compile_o.continua,
                    "write the files even when a status is recorded");

  OpzioniCompile check_o;
  std::optional<std::string> check_linea;
  std::optional<std::string> check_treno;
  CLI::App* check = app.add_subcommand("check", "compile the two texts and write nothing");
  opzioni_compilazione(*check, check_o, check_linea, check_treno);

  std::string sources_dir = ".";
  bool force = false;
  CLI::App* sources =
      app.add_subcommand("sources", "write the built-in line and train texts, as a starting point");
  sources->add_option("-o,--output", sources_dir, "the folder (default: the current folder)");
  sources->add_flag("--force", force, "replace texts that exist already");

  std::string dump_file;
  bool dump_json = false;
  CLI::App* dump = app.add_subcommand(
      "dump", "show a .dat, .sim or _linea.dat file as text, one record per line");
  dump->add_option("FILE", dump_file, "the binary file")->required();
  dump->add_flag("--json", dump_json, "print JSON instead");

  OpzioniPlot plot_o;
  CLI::App* plot = aggiungi_plot(app, plot_o);

  OpzioniRecover recover_o;
  CLI::App* recover = aggiungi_recover(app, recover_o);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << "compila_scenario: " << e.what() << "\n\n" << app.help();
    return 2;
  }

  if (app.get_subcommands().empty()) {
    err << "compila_scenario: a subcommand is required\n\n" << app.help();
    return 2;
  }
  if (*compile) {
    compile_o.nome_linea = compile_linea;
    compile_o.nome_treno = compile_treno;
    return comando_compile(compile_o, fs, out, err);
  }
  if (*check) {
    check_o.nome_linea = check_linea;
    check_o.nome_treno = check_treno;
    return comando_check(check_o, fs, out, err);
  }
  if (*sources) return comando_sources(sources_dir, force, fs, out, err);
  if (*plot) return comando_plot(plot_o, fs, out, err);
  if (*recover) return comando_recover(recover_o, fs, out, err);
  return comando_dump(dump_file, dump_json, fs, out, err);
}

}  // namespace compila
