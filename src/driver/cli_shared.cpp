#include "driver/cli_shared.h"

#include <CLI/CLI.hpp>

#include "base/errore.h"
#include "base/scenario_names.h"
#include "compiler/memory_source_texts.h"
#include "driver/run.h"
#include "inspect/dump_json.h"
#include "output/memorizza_percorso.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

// Which of the two names, in the words of the messages.
struct WhichName {
  const char* nome;     // "line" or "train"
  const char* opzione;  // the option that gives it
};
constexpr WhichName kLinea{"line", "--linea"};
constexpr WhichName kTreno{"train", "--treno"};

// A name the command line does not give: the one a file's name implies (nothing when it
// implies none), or a default that no file implies.
struct ImpliedName {
  std::optional<std::string> nome;
  const std::string* file = nullptr;
};

std::string checked_name(const WhichName& q, const std::optional<std::string>& dato,
                         const ImpliedName& implied) {
  if (!dato && !implied.nome) {
    throw Refusal(std::string("the ") + q.nome + " name cannot be told from the file name '" +
                  (implied.file ? *implied.file : std::string()) + "'; give it with " + q.opzione);
  }
  const std::string& name = dato ? *dato : *implied.nome;
  if (const std::optional<std::string> why = rifiuto_nome(name)) {
    // Quoted with escapes, so that a control character cannot break the message's line.
    throw Refusal(std::string("the ") + q.nome + " name " + json_testo(name) + " " + *why +
                  (dato || !implied.file ? ""
                                         : std::string(" (implied by the file name; give ") +
                                               q.opzione + " to choose another)"));
  }
  return name;
}

CheckedNames checked_names(const std::string& linea, const std::string& treno) {
  // "X_linea.dat" is both the geometry and the route cells of a train "linea"; Windows,
  // where the simulator reads them, ignores letter case.
  std::string minuscolo = treno;
  for (char& ch : minuscolo) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  if (minuscolo == "linea") {
    throw Refusal("the train name \"" + treno + "\" would give the route-cell file " + linea + "_" +
                  treno + ".dat the name of the geometry file " + linea +
                  "_linea.dat; give --treno to choose another");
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
  sub.add_option("--linea", names.linea, "the line name, when the file name does not give it");
  sub.add_option("--treno", names.treno, "the train name, when the file name does not give it");
}

CheckedNames names_from_texts(const GivenNames& given, const std::string& linea_txt,
                              const std::string& treno_txt) {
  const std::string linea =
      checked_name(kLinea, given.linea, {linea_da_file(linea_txt), &linea_txt});
  const std::string treno =
      checked_name(kTreno, given.treno, {treno_da_file(treno_txt, linea), &treno_txt});
  return checked_names(linea, treno);
}

CheckedNames names_or_defaults(const GivenNames& given, const std::string& linea,
                               const std::string& treno) {
  return checked_names(checked_name(kLinea, given.linea, {linea}),
                       checked_name(kTreno, given.treno, {treno}));
}

void require_file(const FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) throw Refusal("cannot read '" + path + "': no such file");
}

std::string read_input(const FileSystem& fs, const std::string& path) {
  require_file(fs, path);
  return fs.read(path);
}

void make_output_folder(FileSystem& fs, const std::string& folder) {
  try {
    fs.make_folder(folder);
  } catch (const FileError& e) {
    throw Refusal("cannot create the output folder '" + folder + "': " + e.reason());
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
    c_.err << "compila_scenario: waiting for another run that writes into '" << shown << "'"
           << std::endl;
  });
}

void refuse_outputs_over_inputs(const FileSystem& fs, const std::vector<std::string>& outputs,
                                const std::vector<CommandInput>& inputs) {
  for (const std::string& output : outputs) {
    for (const CommandInput& input : inputs) {
      if (fs.same_file(output, input.path)) {
        throw Refusal("the output file '" + output + "' would replace the " + input.what + " '" +
                      input.path + "'");
      }
    }
  }
}

Compilation compile_sources(const CheckedNames& names, SourceTexts& sources, int32_t j) {
  Compilation c;
  c.t.nome_linea = names.linea_cp1252;
  c.t.nome_treno = names.treno_cp1252;
  try {
    compila_scenario(c.t, j, sources);
  } catch (const ErroreStop& e) {
    // No message box here: the stop is one more diagnostic, and the command tells it.
    c.error_stop = e.what();
    const int32_t numero = std::stoi(e.numero());
    c.t.diagnostiche.push_back(Diagnostica{numero, Sorgente::timbri, 0, std::nullopt, 1});
    c.t.codice_errore = numero;
  }
  return c;
}

Compilation compile_texts(FileSystem& fs, const CheckedNames& names, const std::string& linea_txt,
                          const std::string& treno_txt, int32_t j) {
  FileSourceTexts sources(fs, linea_txt, treno_txt, false);
  return compile_sources(names, sources, j);
}

Compilation compile_built_in(int32_t j) {
  MemorySourceTexts sources(testo_in_byte(testo_linea()), testo_in_byte(testo_treno()));
  return compile_sources(names_or_defaults({}, kNomeLinea, kNomeTreno), sources, j);
}

}  // namespace compila
