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
constexpr const char* kProgramma = "compila_scenario";

// A name the command line does not give: the one a file's name implies (nothing when it
// implies none), or a default that no file implies.
struct ImpliedName {
  std::optional<std::string> nome;
  const std::string* file = nullptr;
  std::string regola;  // how a file name gives the name, for the message when it does not
};

std::string checked_name(const WhichName& q, const std::optional<std::string>& dato,
                         const ImpliedName& implied) {
  if (!dato && !implied.nome) {
    const std::string file = implied.file ? *implied.file : std::string();
    throw Refusal(std::string("the ") + q.nome + " name cannot be told from the file name '" +
                  file + "': " + implied.regola + "; give it with " + q.opzione)
        .about(file);
  }
  const std::string& name = dato ? *dato : *implied.nome;
  if (const std::optional<std::string> why = rifiuto_nome(name)) {
    // Quoted with escapes, so that a control character cannot break the message's line.
    throw Refusal(std::string("the ") + q.nome + " name " + json_testo(name) + " " + *why +
                  (dato || !implied.file ? ""
                                         : std::string(" (implied by the file name; give ") +
                                               q.opzione + " to choose another)"))
        .about(dato || !implied.file ? kProgramma : *implied.file);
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
      checked_name(kLinea, given.linea,
                   {linea_da_file(linea_txt), &linea_txt, "a line text is named LINE_linea.txt"});
  const std::string treno =
      checked_name(kTreno, given.treno,
                   {treno_da_file(treno_txt, linea), &treno_txt,
                    "a train text is named LINE_TRAIN-.txt, starting with the line's name (here '" +
                        linea + "_')"});
  return checked_names(linea, treno);
}

CheckedNames names_or_defaults(const GivenNames& given, const std::string& linea,
                               const std::string& treno) {
  return checked_names(checked_name(kLinea, given.linea, {linea, nullptr, ""}),
                       checked_name(kTreno, given.treno, {treno, nullptr, ""}));
}

void require_file(const FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) throw Refusal("cannot read '" + path + "': no such file").about(path);
}

std::string read_input(const FileSystem& fs, const std::string& path) {
  require_file(fs, path);
  return fs.read(path);
}

std::string refusal_json(const std::vector<std::string>& messages, const std::string& file,
                         const std::vector<std::string>& written) {
  std::string out = "{\"codice_errore\":0,\"posizione_errore\":0,\"diagnostics\":[";
  for (size_t i = 0; i < messages.size(); ++i) {
    out += i > 0 ? "," : "";
    out += "{\"severity\":\"error\",\"status\":null,\"file\":" + json_testo(file) +
           ",\"line\":null,\"column\":null,\"end_column\":null,\"field\":null"
           ",\"position\":null,\"cell\":null,\"message\":" +
           json_testo(messages[i]) + "}";
  }
  out += "],\"files_written\":[";
  for (size_t i = 0; i < written.size(); ++i) out += (i > 0 ? "," : "") + json_testo(written[i]);
  return out + "]}\n";
}

void make_output_folder(FileSystem& fs, const std::string& folder) {
  if (fs.exists(folder) && !fs.is_folder(folder)) {
    // Said the same way on every system ("File exists" on one is no help).
    throw Refusal("cannot create the output folder '" + folder + "': a file is in the way")
        .about(folder);
  }
  if (!fs.is_folder(folder)) {
    // The parent: the path up to its last separator, trailing separators aside.
#ifdef _WIN32
    constexpr const char* kSeparatori = "/\\";
#else
    constexpr const char* kSeparatori = "/";
#endif
    const size_t fine = folder.find_last_not_of(kSeparatori);
    const size_t taglio =
        fine == std::string::npos ? std::string::npos : folder.find_last_of(kSeparatori, fine);
    if (taglio != std::string::npos) {
      const size_t fine_padre = folder.find_last_not_of(kSeparatori, taglio);
      const std::string padre =
          fine_padre == std::string::npos ? folder.substr(0, 1) : folder.substr(0, fine_padre + 1);
      if (!fs.is_folder(padre)) {
        throw Refusal("cannot create the output folder '" + folder + "': " +
                      (fs.exists(padre) ? "'" + padre + "' is not a folder"
                                        : "the folder '" + padre + "' does not exist"))
            .about(folder);
      }
    }
  }
  try {
    fs.make_folder(folder);
  } catch (const FileError& e) {
    throw Refusal("cannot create the output folder '" + folder + "': " + e.reason()).about(folder);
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
