#include "driver/cli.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <vector>

#include "driver/checked_output.h"
#include "driver/cli_commands.h"
#include "driver/cli_explain.h"
#include "driver/cli_plot.h"
#include "driver/cli_recover.h"
#include "driver/cli_shared.h"
#include "driver/cli_view.h"

#ifndef COMPILA_VERSION
#define COMPILA_VERSION "unknown"
#endif

namespace compila {

namespace {

struct Command {
  const char* name;
  const char* description;
  CommandSetup setup;
};

// The subcommands, in the order --help lists them.
const Command kCommands[] = {
    {"compile", "compile a line text and a train text into the three binary files", setup_compile},
    {"check", "compile the two texts and write nothing", setup_check},
    {"sources", "write the built-in line and train texts, as a starting point", setup_sources},
    {"dump", "show a .dat, .sim or _linea.dat file as text, one record per line", setup_dump},
    {"explain", "what a status means and how to mend it, or the layout of a record kind",
     setup_explain},
    {"plot", "draw the plan view and the profile of a scenario as one SVG picture", setup_plot},
    {"recover", "write the line and train texts that compile back to a scenario's binary files",
     setup_recover},
    {"view",
     "write one HTML page to explore a scenario in a browser: plan view and profile, "
     "stations, search, and the route cell under the pointer",
     setup_view},
};

// Runs the parsed command. Every refusal of every command ends here.
int run_command(const CommandRun& run, CommandContext& c) {
  try {
    return run(c);
  } catch (const Refusal& r) {
    for (const std::string& m : r.messages()) c.err << "compila_scenario: error: " << m << '\n';
    return r.exit_code();
  } catch (const std::exception& e) {
    c.err << "compila_scenario: error: " << e.what() << '\n';
    return 1;
  }
}

int parse_and_run(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                  std::ostream& err, std::chrono::milliseconds folder_wait) {
  CLI::App app{"Compiles train-driving scenarios into the simulator's binary files.",
               "compila_scenario"};
  app.footer(
      "Without arguments the program compiles its built-in scenario next to the executable.");
  app.set_version_flag("--version", std::string("compila_scenario ") + COMPILA_VERSION);
  // The subcommand is checked after parsing, so that an unknown argument is named as such.
  app.require_subcommand(0, 1);

  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  for (const Command& command : kCommands) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    commands.emplace_back(sub, command.setup(*sub));
  }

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

  CommandContext c{fs, out, err, folder_wait};
  for (const auto& [sub, run] : commands) {
    if (*sub) return run_command(run, c);
  }
  err << "compila_scenario: a subcommand is required\n\n" << app.help();
  return 2;
}

}  // namespace

int esegui_riga_di_comando(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                           std::ostream& err, std::chrono::milliseconds folder_wait) {
  // A report that never reached its reader is no success: a full disk behind standard
  // output shows at the latest when the last bytes are flushed.
  CheckedOutput checked(*out.rdbuf());
  std::ostream checked_out(&checked);
  const int code = parse_and_run(argc, argv, fs, checked_out, err, folder_wait);
  checked_out.flush();
  if (checked.failure().empty()) return code;
  err << "compila_scenario: error: cannot write to standard output: " << checked.failure() << '\n';
  return code == 0 ? 1 : code;
}

}  // namespace compila
