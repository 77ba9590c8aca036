/*
 * Runs the two editor subcommands. `lsp` hands the standard streams to the language server, with a
 * link base for its codes. `fmt` takes each text in turn, finds its kind from its name, reads a
 * partner text to compile it with, and replaces the file only when verified_format accepts the new
 * layout and it differs from the old one.
 */
#include "driver/cli_editor.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "base/messages.h"
#include "driver/format_check.h"
#include "driver/lsp_server.h"
#include "driver/lsp_uri.h"
#include "driver/scenario_partners.h"
#include "platform/console_platform.h"

namespace compila {

namespace {

struct FmtOptions {
  std::vector<std::string> files;
  bool check = false;
};

// The reference the codes link to: the one shipped beside the program, when it is there.
std::string explain_base(const FileSystem& fs) {
  // The names are tried in order, so FORMAT.md wins when both are there. With neither, the base is
  // empty.
  const std::string folder = executable_folder();
  for (const char* name : {"FORMAT.md", "FORMATO.txt"}) {
    const std::string path = join_path(folder, name);
    if (fs.exists(path)) return uri_of_path(path);
  }
  return "";
}

int serve(CommandContext& c) {
#ifdef _WIN32
  // The protocol counts bytes: no CR LF translation on either stream.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  ServerOptions options;
  options.explain_base = explain_base(c.fs);
  return serve_lsp(c.fs, std::cin, c.out, options);
}

// A refused text, or one that would change under --check, sets the exit code to 1 and the loop
// goes on. A thrown Refusal ends the run at once, and texts formatted before it stay formatted.
int format_files(const FmtOptions& o, CommandContext& c) {
  int code = 0;
  for (const std::string& path : o.files) {
    const std::optional<SourceText> which = text_named(path);
    if (!which) {
      throw Refusal(trf("cannot tell whether '{1}' is a line text (X_linea.txt) or a train text "
                        "(X_T-.txt)",
                        path))
          .about(path);
    }
    const std::string text = read_input(c.fs, path);
    std::string partner = stand_in_partner(*which);
    std::string partner_path;
    // The loop takes the first partner and leaves, so further partners play no part in the check.
    for (const std::string& p : partners_of(c.fs, path)) {
      partner = read_input(c.fs, p);
      partner_path = p;
      break;
    }
    const FormatResult r = verified_format(text, *which, path, partner, partner_path);
    if (r.refused) {
      c.err << "compila_scenario: " << trf("error: {1}", trf("{1}: {2}", path, r.reason)) << '\n';
      code = 1;
      continue;
    }
    // A text already in the canonical layout is neither written nor mentioned.
    if (r.text == text) continue;
    if (o.check) {
      c.out << trf("{1} would change", path) << '\n';
      code = 1;
      continue;
    }
    try {
      c.fs.replace(path, [&](ByteSink& sink) { sink.write(r.text); });
    } catch (const FileError& e) {
      throw Refusal(tr_failure(e)).about(path);
    }
    c.out << trf("formatted {1}", path) << '\n';
  }
  return code;
}

}  // namespace

CommandRun setup_lsp(CLI::App&) {
  return [](CommandContext& c) { return serve(c); };
}

CommandRun setup_fmt(CLI::App& sub) {
  auto o = std::make_shared<FmtOptions>();
  sub.add_option("FILE", o->files, tr("the line and train texts to lay out"))->required();
  sub.add_flag("--check", o->check,
               tr("write nothing; exit 1 when a text is not in the canonical layout"));
  return [o](CommandContext& c) { return format_files(*o, c); };
}

}  // namespace compila
