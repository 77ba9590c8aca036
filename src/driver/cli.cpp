#include "driver/cli.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <vector>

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

constexpr const char* kProgramma = "compila_scenario";

struct Command {
  const char* name;
  const char* description;
  CommandSetup setup;
  const char* example;  // the last line of the command's --help
};

// The subcommands, in the order --help lists them.
const Command kCommands[] = {
    {"compile", "compile a line text and a train text into the three binary files", setup_compile,
     "compila_scenario compile Valle_linea.txt \"Valle_R 2201-.txt\" -o scenario"},
    {"check", "compile the two texts and write nothing", setup_check,
     "compila_scenario check Valle_linea.txt \"Valle_R 2201-.txt\""},
    {"sources", "write the built-in line and train texts, as a starting point", setup_sources,
     "compila_scenario sources -o nuovo"},
    {"dump", "show a .dat, .sim or _linea.dat file as text, one record per line", setup_dump,
     "compila_scenario dump \"scenario/Valle_R 2201.dat\""},
    {"explain", "what a status means and how to mend it, or the layout of a record kind",
     setup_explain, "compila_scenario explain 15"},
    {"plot", "draw the plan view and the profile of a scenario as one SVG picture", setup_plot,
     "compila_scenario plot Valle_linea.txt \"Valle_R 2201-.txt\" --from-km 117+800"},
    {"recover", "write the line and train texts that compile back to a scenario's binary files",
     setup_recover, "compila_scenario recover scenario --linea Valle --treno \"R 2201\" -o testi"},
    {"view",
     "write one HTML page to explore a scenario in a browser: plan view and profile, "
     "stations, search, and the route cell under the pointer",
     setup_view, "compila_scenario view --from-binaries scenario --linea Valle --treno \"R 2201\""},
};

// Runs the parsed command. Every refusal of every command ends here.
int run_command(const CommandRun& run, CommandContext& c) {
  try {
    return run(c);
  } catch (const Refusal& r) {
    if (c.json) {
      c.out << refusal_json(r.messages(), r.file().value_or(kProgramma));
    } else {
      for (const std::string& m : r.messages()) c.err << kProgramma << ": error: " << m << '\n';
    }
    return r.exit_code();
  } catch (const std::exception& e) {
    if (c.json) {
      c.out << refusal_json({e.what()}, kProgramma);
    } else {
      c.err << kProgramma << ": error: " << e.what() << '\n';
    }
    return 1;
  }
}

// The subcommand that a command line that cannot be understood names, when it takes --json
// and --json is among its arguments: its usage error is then told as one JSON object as well.
bool usage_error_as_json(int argc, const char* const* argv, const CLI::App& app) {
  const CLI::App* sub = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") break;
    if (sub == nullptr) {
      for (const Command& command : kCommands) {
        if (arg == command.name) sub = app.get_subcommand(command.name);
      }
    } else if (arg == "--json") {
      return sub->get_option_no_throw("--json") != nullptr;
    }
  }
  return false;
}

}  // namespace

int esegui_riga_di_comando(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                           std::ostream& err) {
  CLI::App app{"Compiles train-driving scenarios into the simulator's binary files.",
               "compila_scenario"};
  // A plain flag, not CLI11's version flag, so that `--version extra` is a usage error.
  bool version = false;
  app.add_flag("--version", version, "Display program version information and exit");
  // The subcommand is checked after parsing, so that an unknown argument is named as such.
  app.require_subcommand(0, 1);

  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  for (const Command& command : kCommands) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    commands.emplace_back(sub, command.setup(*sub));
    const std::string note = sub->get_footer();
    sub->footer((note.empty() ? "" : note + "\n\n") + "Example: " + command.example);
  }
  // Set after the subcommands, which would otherwise take it over.
  app.footer(
      "Without arguments the program compiles its built-in scenario next to the executable.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    if (usage_error_as_json(argc, argv, app)) out << refusal_json({e.what()}, kProgramma);
    err << kProgramma << ": " << e.what() << "\n\n" << app.help();
    return 2;
  }
  if (version) {
    if (app.get_subcommands().empty()) {
      out << kProgramma << " " << COMPILA_VERSION << '\n';
      return 0;
    }
    err << kProgramma << ": --version takes no subcommand\n\n" << app.help();
    return 2;
  }

  CommandContext c{fs, out, err};
  for (const auto& [sub, run] : commands) {
    if (*sub) return run_command(run, c);
  }
  err << "compila_scenario: a subcommand is required\n\n" << app.help();
  return 2;
}

}  // namespace compila
