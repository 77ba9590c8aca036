// What every subcommand of the command line shares: how it is declared, how it refuses, how
// the scenario names are told and checked, and how a scenario is compiled. A command file
// (cli_plot.cpp, for instance) gives one `setup_...` function that adds its options and returns
// what runs it; one line in the table of commands in cli.cpp makes it a subcommand.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/file_names.h"
#include "base/messages.h"
#include "compiler/compilation.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "driver/run.h"
#include "inspect/dump.h"
#include "platform/file_system.h"
#include "scenario/diagnostic.h"

namespace CLI {
class App;
}

namespace compila {

// The name every message of the program starts with, whatever the file is called.
inline constexpr const char* kProgramName = "compila_scenario";

// A command that cannot do what it was asked. The one handler of the command line writes
// each message on standard error after "compila_scenario: error: " and ends with `exit_code`.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const std::string& message, int exit_code = 1)
      : Refusal(std::vector<std::string>{message}, exit_code) {}
  // Several things in the way at once, each told on a line of its own.
  explicit Refusal(std::vector<std::string> messages, int exit_code = 1);
  const std::vector<std::string>& messages() const { return messages_; }
  int exit_code() const { return exit_code_; }
  // The file the refusal concerns, when it concerns one: a JSON report names it.
  const std::optional<std::string>& file() const { return file_; }
  Refusal& about(std::string file) {
    file_ = std::move(file);
    return *this;
  }

 private:
  std::vector<std::string> messages_;
  int exit_code_;
  std::optional<std::string> file_;
};

// A refusal as a diagnostic of severity "error" without a code, about `file`.
Diagnostic refusal_diagnostic(const std::string& message, const std::string& file);

// The one JSON object of a refused command run with --json: no status recorded, each message
// a diagnostic of severity "error" about `file`, and the files written before the refusal.
std::string refusal_json(const std::vector<std::string>& messages, const std::string& file,
                         const std::vector<std::string>& written = {});

// Where a command works: the files, and the two streams of the console.
struct CommandContext {
  FileSystem& fs;
  std::ostream& out;
  std::ostream& err;
  // How long a command waits for another run that writes into its folder.
  std::chrono::milliseconds folder_wait = kFolderWait;
  // Set by a command run with --json: then a refusal, too, is told as one JSON object.
  bool json = false;
  // The whole command line as given (UTF-8), the program's name first: what `view --serve`
  // hands on to the viewer server program.
  std::vector<std::string> command_line = {};
};

// Runs a parsed command; gives the exit code (0 done, 1 a status recorded) or throws.
using CommandRun = std::function<int(CommandContext&)>;

// Adds a command's options to its subcommand `sub`; what it returns runs the command once the
// command line is parsed (the options it filled live in that function object).
using CommandSetup = CommandRun (*)(CLI::App& sub);

// The names the command line gives with --linea and --treno, UTF-8.
struct GivenNames {
  std::optional<std::string> linea;
  std::optional<std::string> treno;
};

// Adds --linea and --treno to `sub`, filled into `names`.
void add_name_options(CLI::App& sub, GivenNames& names);

// Both scenario names, checked, in their two forms: UTF-8 for paths, Windows-1252 for the
// files' records and the identity codes.
struct CheckedNames {
  std::string line_utf8;
  std::string train_utf8;
  std::string line_1252;
  std::string train_1252;

  FileNames in(const std::string& folder) const { return {folder, line_utf8, train_utf8}; }
};

// The names of a scenario compiled from two texts: the given ones, otherwise the ones the file
// names imply ("X_linea.txt" names the line X, "X_T-.txt" the train T). Refuses a name that
// cannot be told or that could steer a file, naming the option that chooses another.
CheckedNames names_from_texts(const GivenNames& given, const std::string& linea_txt,
                              const std::string& treno_txt);

// The given names, otherwise `linea` and `treno` (the built-in names, for instance); checked
// as above.
CheckedNames names_or_defaults(const GivenNames& given, const std::string& linea,
                               const std::string& treno);

// Refuses to read a file of a folder that holds a replacement a stopped run left unfinished
// (see FileSystem::pending_replacement), saying how it is finished.
void refuse_pending_folder(const FileSystem& fs, const std::string& path);
// Refuses a file that is not there: "cannot read '<path>': no such file", and one in a folder
// with a pending replacement, as above.
void require_file(const FileSystem& fs, const std::string& path);
// The whole file, refused as above when it is not there.
std::string read_input(const FileSystem& fs, const std::string& path);

// Makes the folder that a command writes into, refused when it cannot be made. Only the
// folder named is made: its parent must exist, so that a mistyped path does not grow a tree.
void make_output_folder(FileSystem& fs, const std::string& folder);

// The folder a command writes into, held for this command alone from before its first write
// until it ends: another run that writes there is waited for (told once on the error stream)
// for at most `folder_wait`, and what killed runs left there is removed. An existing folder is
// held at once; a missing one when `make` makes it, since nothing can be in it before.
class OutputFolder {
 public:
  OutputFolder(CommandContext& c, std::string folder);
  // Makes the folder when it is missing (refused when it cannot be) and holds it.
  void make();

 private:
  void hold();

  CommandContext& c_;
  std::string folder_;
  std::unique_ptr<FolderLock> lock_;
};

// A file a command reads, and the refusal that names it when an output would replace it.
struct CommandInput {
  std::string path;
  const char* refusal;  // "the output file '{1}' would replace the input text '{2}'"
};
inline constexpr const char* kInputText =
    N_("the output file '{1}' would replace the input text '{2}'");
inline constexpr const char* kInputFile =
    N_("the output file '{1}' would replace the input file '{2}'");

// Refuses an output that no file can be written at (path_refusal: a device name of
// Windows, a name or path too long for its folder), then one that would be written over one of
// the inputs, whatever the spelling, the
// links or the letter case that lead to it: "the output file '<out>' would replace the input
// text '<in>'".
void refuse_outputs_over_inputs(const FileSystem& fs, const std::vector<std::string>& outputs,
                                const std::vector<CommandInput>& inputs);

// What `decode` makes of the binary file at `path`; a damaged file is refused with
// "'<path>' is " and what the decoding found.
template <typename Decode>
auto decoded_or_refused(const std::string& path, Decode decode) {
  try {
    return decode();
  } catch (const DumpError& e) {
    throw Refusal(trf("'{1}' is {2}", path, tr_failure(e))).about(path);
  }
}

// Decodes a binary file's bytes with `reader`, refused as above.
template <typename Reader>
auto decode_or_refuse(const std::string& path, const std::string& bytes, Reader reader) {
  return decoded_or_refused(path, [&] { return reader(bytes); });
}

// The author's two texts, read as they are and never deleted, with every independent fault
// listed. Nothing is written.
Compilation compile_texts(FileSystem& fs, const CheckedNames& names, const std::string& linea_txt,
                          const std::string& treno_txt, bool geometry);
// The built-in texts, byte for byte as the run writes them, read back in memory.
Compilation compile_built_in(bool geometry);

}  // namespace compila
