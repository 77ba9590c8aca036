#include "driver/cli.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "driver/checked_output.h"
#include "driver/cli_commands.h"
#include "driver/cli_documents.h"
#include "driver/cli_editor.h"
#include "driver/cli_explain.h"
#include "driver/cli_plot.h"
#include "driver/cli_recover.h"
#include "driver/cli_shared.h"
#include "driver/cli_view.h"
#include "driver/usage_errors.h"

#ifndef COMPILA_VERSION
#define COMPILA_VERSION "unknown"
#endif

namespace compila {

namespace {

struct Command {
  const char* name;
  const char* description;
  CommandSetup setup;
  const char* example;  // the last line of the command's --help
};

// The subcommands, in the order --help lists them.
const Command kCommands[] = {
    {"compile", N_("compile a line text and a train text into the three binary files"),
     setup_compile, "compila_scenario compile Valle_linea.txt \"Valle_R 2201-.txt\" -o scenario"},
    {"check", N_("compile the two texts and write nothing"), setup_check,
     "compila_scenario check Valle_linea.txt \"Valle_R 2201-.txt\""},
    {"sources", N_("write the built-in line and train texts, as a starting point"), setup_sources,
     "compila_scenario sources -o nuovo"},
    {"dump", N_("show a .dat, .sim or _linea.dat file as text, one record per line"), setup_dump,
     "compila_scenario dump \"scenario/Valle_R 2201.dat\""},
    {"explain", N_("what a status, a warning, a record kind or one of its values means"),
     setup_explain, "compila_scenario explain 15"},
    {"plot", N_("draw the plan view and the profile of a scenario as one SVG picture"), setup_plot,
     "compila_scenario plot Valle_linea.txt \"Valle_R 2201-.txt\" --from-km 117+800"},
    {"recover", N_("write the line and train texts that compile back to a scenario's binary files"),
     setup_recover, "compila_scenario recover scenario --linea Valle --treno \"R 2201\" -o testi"},
    {"documents",
     N_("write the train sheet, the slowdown order and the notes of a scenario, drawn from its "
        "data"),
     setup_documents,
     "compila_scenario documents Valle_linea.txt \"Valle_R 2201-.txt\" -o scenario"},
    {"fmt", N_("lay out line and train texts canonically, keeping every byte they compile to"),
     setup_fmt, "compila_scenario fmt Valle_linea.txt \"Valle_R 2201-.txt\" --check"},
    {"lsp", N_("serve an editor as a language server on standard input and output"), setup_lsp,
     "compila_scenario lsp"},
    {"view",
     N_("write one HTML page to explore a scenario in a browser: plan view and profile, "
        "stations, search, and the route cell under the pointer"),
     setup_view, "compila_scenario view --from-binaries scenario --linea Valle --treno \"R 2201\""},
};

// Runs the parsed command. Every refusal of every command ends here.
int run_command(const CommandRun& run, CommandContext& c) {
  try {
    return run(c);
  } catch (const Refusal& r) {
    if (c.json) {
      c.out << refusal_json(r.messages(), r.file().value_or(kProgramName));
    } else {
      for (const std::string& m : r.messages()) {
        c.err << kProgramName << ": " << trf("error: {1}", m) << '\n';
      }
    }
    return r.exit_code();
  } catch (const std::exception& e) {
    if (c.json) {
      c.out << refusal_json({tr_failure(e)}, kProgramName);
    } else {
      c.err << kProgramName << ": " << trf("error: {1}", tr_failure(e)) << '\n';
    }
    return 1;
  }
}

// The language that --lang gives, looked for before the command line is parsed, since the help
// texts are made while the options are declared. A word that names no language is left to
// the parser, which refuses it.
std::optional<Language> given_language(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    if (arg == "--lang" && i + 1 < argc) return language_named(argv[i + 1]);
    if (arg.substr(0, 7) == "--lang=") return language_named(arg.substr(7));
  }
  return std::nullopt;
}

// The labels CLI11 writes around the help texts, in the current language.
void translate_help_labels(CLI::App& app) {
  const auto formatter = app.get_formatter();
  for (const auto& [label, words] :
       {std::pair{"Usage", N_("Usage")}, std::pair{"OPTIONS", N_("OPTIONS")},
        std::pair{"SUBCOMMAND", N_("SUBCOMMAND")}, std::pair{"Positionals", N_("Positionals")},
        std::pair{"REQUIRED", N_("REQUIRED")}}) {
    formatter->label(label, tr(words));
  }
  app.option_defaults()->group(tr(N_("Options")));
}

// Whether a command line that cannot be understood names a subcommand that takes --json, with
// --json among its arguments: its usage error is then told as one JSON object as well.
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

int parse_and_run(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                  std::ostream& err, std::chrono::milliseconds folder_wait) {
  if (const std::optional<Language> language = given_language(argc, argv)) set_language(*language);
  CLI::App app{tr("Compiles train-driving scenarios into the simulator's binary files."),
               kProgramName};
  translate_help_labels(app);
  app.set_help_flag("-h,--help", tr("print this help and exit"));
  // A plain flag, not CLI11's version flag, so that `--version extra` is a usage error.
  bool version = false;
  app.add_flag("--version", version, tr("print the version and exit"));
  std::string lang;
  app.add_option("--lang", lang,
                 tr("the language of the messages: it (Italian) or en (English); by default "
                    "the user's"))
      ->check(CLI::IsMember({"it", "en"}));
  // --lang, like --help, may stand after the subcommand too.
  app.fallthrough();
  // The subcommand is checked after parsing, so that an unknown argument is named as such.
  app.require_subcommand(0, 1);

  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  for (const Command& command : kCommands) {
    CLI::App* sub = app.add_subcommand(command.name, tr(command.description));
    sub->group(tr(N_("Subcommands")));
    // Made anew, so that it stands in the translated group of options.
    sub->set_help_flag("-h,--help", tr("print this help and exit"));
    commands.emplace_back(sub, command.setup(*sub));
    const std::string note = sub->get_footer();
    sub->footer((note.empty() ? "" : note + "\n\n") + trf("Example: {1}", command.example));
  }
  // Set after the subcommands, which would otherwise take it over.
  app.footer(
      tr("Without arguments the program compiles its built-in scenario next to the executable."));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    const std::string message = usage_error_text(e.what());
    if (usage_error_as_json(argc, argv, app)) out << refusal_json({message}, kProgramName);
    err << kProgramName << ": " << message << "\n\n" << app.help();
    return 2;
  }
  if (version) {
    if (app.get_subcommands().empty()) {
      out << kProgramName << " " << COMPILA_VERSION << '\n';
      return 0;
    }
    err << kProgramName << ": " << tr("--version takes no subcommand") << "\n\n" << app.help();
    return 2;
  }

  CommandContext c{fs, out, err, folder_wait};
  c.command_line.assign(argv, argv + argc);
  for (const auto& [sub, run] : commands) {
    if (*sub) return run_command(run, c);
  }
  err << kProgramName << ": " << tr("a subcommand is required") << "\n\n" << app.help();
  return 2;
}

}  // namespace

int run_command_line(int argc, const char* const* argv, FileSystem& fs, std::ostream& out,
                     std::ostream& err, std::chrono::milliseconds folder_wait) {
  // A report that never reached its reader is no success: a full disk behind standard
  // output shows at the latest when the last bytes are flushed.
  CheckedOutput checked(*out.rdbuf());
  std::ostream checked_out(&checked);
  const int code = parse_and_run(argc, argv, fs, checked_out, err, folder_wait);
  checked_out.flush();
  if (checked.failure().empty()) return code;
  err << kProgramName << ": "
      << trf("error: {1}", trf("cannot write to standard output: {1}", checked.failure())) << '\n';
  return code == 0 ? 1 : code;
}

}  // namespace compila
