#include "driver/cli_shared.h"

#include <CLI/CLI.hpp>

#include "base/errore.h"
#include "base/json_text.h"
#include "base/messages.h"
#include "base/scenario_names.h"
#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "driver/diagnostic_printer.h"
#include "driver/run.h"
#include "output/binary_writers.h"
#include "platform/temporary_files.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

// Which of the two names, in the words of the messages: each message is written out for both,
// so that a translation may word them differently.
struct WhichName {
  const char* option;          // the option that gives it
  const char* not_told;        // "the line name cannot be told from the file name '{1}'; ..."
  const char* refused;         // "the line name {1} {2}"
  const char* from_file_name;  // the same, when the name comes from the file's name
};
constexpr WhichName kLinea{
    "--linea",
    N_("the line name cannot be told from the file name '{1}': {2}; give it with --linea"),
    N_("the line name {1} {2}"),
    N_("the line name {1} {2} (implied by the file name; give --linea to choose another)")};
constexpr WhichName kTreno{
    "--treno",
    N_("the train name cannot be told from the file name '{1}': {2}; give it with --treno"),
    N_("the train name {1} {2}"),
    N_("the train name {1} {2} (implied by the file name; give --treno to choose another)")};

// A name the command line does not give: the one a file's name implies (nothing when it
// implies none), or a default that no file implies.
struct ImpliedName {
  std::optional<std::string> name;
  const std::string* file = nullptr;
  std::string rule;  // how a file name gives the name, for the message when it does not
};

std::string checked_name(const WhichName& q, const std::optional<std::string>& given_name,
                         const ImpliedName& implied) {
  if (!given_name && !implied.name) {
    const std::string file = implied.file ? *implied.file : std::string();
    throw Refusal(trf(q.not_told, file, implied.rule)).about(file);
  }
  const std::string& name = given_name ? *given_name : *implied.name;
  if (const std::optional<std::string> why = scenario_name_refusal(name)) {
    // Quoted with escapes, so that a control character cannot break the message's line.
    throw Refusal(
        trf(given_name || !implied.file ? q.refused : q.from_file_name, json_string(name), *why))
        .about(given_name || !implied.file ? kProgramName : *implied.file);
  }
  return name;
}

CheckedNames checked_names(const std::string& linea, const std::string& treno) {
  // "X_linea.dat" is both the geometry and the route cells of a train "linea"; Windows,
  // where the simulator reads them, ignores letter case.
  std::string lower = treno;
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  if (lower == "linea") {
    throw Refusal(
        trf("the train name \"{1}\" would give the route-cell file {2}_{1}.dat the name of the "
            "geometry file {2}_linea.dat; give --treno to choose another",
            treno, linea));
  }
  // What compile could not write no command takes: the binary files' names, as compile writes
  // them into the current folder, go by the one rule for file names.
  for (const std::string& path : binary_files(FileNames{"", linea, treno}, 1)) {
    if (const std::optional<std::string> why = path_refusal(path)) throw Refusal(*why).about(path);
  }
  // A name that passes the check has a Windows-1252 form.
  return {linea, treno, utf8_in_cp1252(linea).value_or(""), utf8_in_cp1252(treno).value_or("")};
}

std::string joined(const std::vector<std::string>& messages) {
  std::string all;
  for (const std::string& m : messages) all += (all.empty() ? "" : "\n") + m;
  return all;
}

}  // namespace

Refusal::Refusal(std::vector<std::string> messages, int exit_code)
    : std::runtime_error(joined(messages)), messages_(std::move(messages)), exit_code_(exit_code) {}

void add_name_options(CLI::App& sub, GivenNames& names) {
  sub.add_option("--linea", names.linea, tr("the line name, when the file name does not give it"));
  sub.add_option("--treno", names.treno, tr("the train name, when the file name does not give it"));
}

CheckedNames names_from_texts(const GivenNames& given, const std::string& linea_txt,
                              const std::string& treno_txt) {
  const std::string linea = checked_name(
      kLinea, given.linea,
      {line_name_from_file(linea_txt), &linea_txt, tr("a line text is named LINE_linea.txt")});
  const std::string treno = checked_name(
      kTreno, given.treno,
      {train_name_from_file(treno_txt, linea), &treno_txt,
       trf("a train text is named LINE_TRAIN-.txt, starting with the line's name (here '{1}_')",
           linea)});
  return checked_names(linea, treno);
}

CheckedNames names_or_defaults(const GivenNames& given, const std::string& linea,
                               const std::string& treno) {
  return checked_names(checked_name(kLinea, given.linea, {linea, nullptr, ""}),
                       checked_name(kTreno, given.treno, {treno, nullptr, ""}));
}

void refuse_pending_folder(const FileSystem& fs, const std::string& path) {
  const std::string folder = folder_of(path);
  if (const std::optional<std::string> record = fs.pending_replacement(folder)) {
    const std::string shown = folder.empty() ? "." : folder;
    throw Refusal(trf("the folder '{1}' holds files that a stopped run left half replaced ('{2}'): "
                      "the next run that writes into the folder finishes the replacement first "
                      "(the program itself, or for instance compile ... -o '{1}'); read it then",
                      shown, *record))
        .about(*record);
  }
}

void require_file(const FileSystem& fs, const std::string& path) {
  refuse_pending_folder(fs, path);
  if (!fs.exists(path)) {
    throw Refusal(trf("cannot read '{1}': {2}", path, tr("no such file"))).about(path);
  }
}

std::string read_input(const FileSystem& fs, const std::string& path) {
  require_file(fs, path);
  return fs.read(path);
}

Diagnostic refusal_diagnostic(const std::string& message, const std::string& file) {
  Diagnostic d;
  d.where.file = DiagnosticFile::named;
  d.where.path = file;
  d.message = Message::plain(message);
  return d;
}

std::string refusal_json(const std::vector<std::string>& messages, const std::string& file,
                         const std::vector<std::string>& written) {
  std::string out = "{\"codice_errore\":0,\"posizione_errore\":0,\"diagnostics\":[";
  for (size_t i = 0; i < messages.size(); ++i) {
    out += i > 0 ? "," : "";
    out += diagnostic_json(refusal_diagnostic(messages[i], file), DiagnosticPaths{});
  }
  out += "],\"files_written\":[";
  for (size_t i = 0; i < written.size(); ++i) out += (i > 0 ? "," : "") + json_string(written[i]);
  return out + "]}\n";
}

void make_output_folder(FileSystem& fs, const std::string& folder) {
  if (fs.exists(folder) && !fs.is_folder(folder)) {
    // Said the same way on every system ("File exists" on one is no help).
    throw Refusal(
        trf("cannot create the output folder '{1}': {2}", folder, tr("a file is in the way")))
        .about(folder);
  }
  if (!fs.is_folder(folder)) {
    // Only the folder named is made: its parent must be there. The parent is the path up to
    // its last separator, trailing separators aside.
#ifdef _WIN32
    constexpr const char* kSeparators = "/\\";
#else
    constexpr const char* kSeparators = "/";
#endif
    const size_t last = folder.find_last_not_of(kSeparators);
    const size_t cut =
        last == std::string::npos ? std::string::npos : folder.find_last_of(kSeparators, last);
    if (cut != std::string::npos) {
      const size_t parent_end = folder.find_last_not_of(kSeparators, cut);
      const std::string parent =
          parent_end == std::string::npos ? folder.substr(0, 1) : folder.substr(0, parent_end + 1);
      if (!fs.is_folder(parent)) {
        throw Refusal(trf("cannot create the output folder '{1}': {2}", folder,
                          fs.exists(parent) ? trf("'{1}' is not a folder", parent)
                                            : trf("the folder '{1}' does not exist", parent)))
            .about(folder);
      }
    }
  }
  try {
    fs.make_folder(folder);
  } catch (const FileError& e) {
    throw Refusal(trf("cannot create the output folder '{1}': {2}", folder, tr(e.reason())))
        .about(folder);
  }
}

OutputFolder::OutputFolder(CommandContext& c, std::string folder)
    : c_(c), folder_(std::move(folder)) {
  // "" is the current folder, which is always there.
  if (folder_.empty() || c_.fs.is_folder(folder_)) hold();
}

void OutputFolder::make() {
  if (lock_) return;
  make_output_folder(c_.fs, folder_);
  hold();
}

void OutputFolder::hold() {
  const std::string shown = folder_.empty() ? "." : folder_;
  lock_ = c_.fs.lock_folder(folder_, c_.folder_wait, [&] {
    c_.err << "compila_scenario: " << trf("waiting for another run that writes into '{1}'", shown)
           << std::endl;
  });
}

void refuse_outputs_over_inputs(const FileSystem& fs, const std::vector<std::string>& outputs,
                                const std::vector<CommandInput>& inputs) {
  for (const std::string& output : outputs) {
    if (const std::optional<std::string> why = path_refusal(output)) {
      throw Refusal(*why).about(output);
    }
  }
  for (const std::string& output : outputs) {
    for (const CommandInput& input : inputs) {
      if (fs.same_file(output, input.path)) {
        throw Refusal(trf(input.refusal, output, input.path)).about(output);
      }
    }
  }
}

Compilation compile_texts(FileSystem& fs, const CheckedNames& names, const std::string& linea_txt,
                          const std::string& treno_txt, bool geometry) {
  FileSourceTexts texts(fs, linea_txt, treno_txt, false);
  return compile(texts, {names.line_1252, names.train_1252, geometry, ReadingMode::every_fault});
}

Compilation compile_built_in(bool geometry) {
  MemorySourceTexts texts(text_in_bytes(linea_text()), text_in_bytes(treno_text()));
  const CheckedNames names = names_or_defaults({}, kNomeLinea, kNomeTreno);
  return compile(texts, {names.line_1252, names.train_1252, geometry, ReadingMode::specified});
}

}  // namespace compila
