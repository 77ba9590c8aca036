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
struct Quale {
  const char* nome;     // "line" or "train"
  const char* opzione;  // the option that gives it
};
constexpr Quale kLinea{"line", "--linea"};
constexpr Quale kTreno{"train", "--treno"};

// A name the command line does not give: the one a file's name implies (nothing when it
// implies none), or a default that no file implies.
struct Implicito {
  std::optional<std::string> nome;
  const std::string* file = nullptr;
};

std::string nome_controllato(const Quale& q, const std::optional<std::string>& dato,
                             const Implicito& implicito) {
  if (!dato && !implicito.nome) {
    throw Rifiuto(std::string("the ") + q.nome + " name cannot be told from the file name '" +
                  (implicito.file ? *implicito.file : std::string()) + "'; give it with " +
                  q.opzione);
  }
  const std::string& name = dato ? *dato : *implicito.nome;
  if (const std::optional<std::string> why = rifiuto_nome(name)) {
    // Quoted with escapes, so that a control character cannot break the message's line.
    throw Rifiuto(std::string("the ") + q.nome + " name " + json_testo(name) + " " + *why +
                  (dato || !implicito.file ? ""
                                           : std::string(" (implied by the file name; give ") +
                                                 q.opzione + " to choose another)"));
  }
  return name;
}

NomiScenario nomi_controllati(const std::string& linea, const std::string& treno) {
  // "X_linea.dat" is both the geometry and the route cells of a train "linea"; Windows,
  // where the simulator reads them, ignores letter case.
  std::string minuscolo = treno;
  for (char& ch : minuscolo) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  if (minuscolo == "linea") {
    throw Rifiuto("the train name \"" + treno + "\" would give the route-cell file " + linea + "_" +
                  treno + ".dat the name of the geometry file " + linea +
                  "_linea.dat; give --treno to choose another");
  }
  // A name that passes the check has a Windows-1252 form.
  return {linea, treno, utf8_in_cp1252(linea).value_or(""), utf8_in_cp1252(treno).value_or("")};
}

std::string uniti(const std::vector<std::string>& messaggi) {
  std::string all;
  for (const std::string& m : messaggi) all += (all.empty() ? "" : "\n") + m;
  return all;
}

}  // namespace

Rifiuto::Rifiuto(std::vector<std::string> messaggi, int codice)
    : std::runtime_error(uniti(messaggi)), messaggi_(std::move(messaggi)), codice_(codice) {}

void aggiungi_opzioni_nomi(CLI::App& sub, NomiDati& nomi) {
  sub.add_option("--linea", nomi.linea, "the line name, when the file name does not give it");
  sub.add_option("--treno", nomi.treno, "the train name, when the file name does not give it");
}

NomiScenario nomi_dai_testi(const NomiDati& dati, const std::string& linea_txt,
                            const std::string& treno_txt) {
  const std::string linea =
      nome_controllato(kLinea, dati.linea, {linea_da_file(linea_txt), &linea_txt});
  const std::string treno =
      nome_controllato(kTreno, dati.treno, {treno_da_file(treno_txt, linea), &treno_txt});
  return nomi_controllati(linea, treno);
}

NomiScenario nomi_o(const NomiDati& dati, const std::string& linea, const std::string& treno) {
  return nomi_controllati(nome_controllato(kLinea, dati.linea, {linea}),
                          nome_controllato(kTreno, dati.treno, {treno}));
}

void richiedi_file(const FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) throw Rifiuto("cannot read '" + path + "': no such file");
}

std::string leggi_file(const FileSystem& fs, const std::string& path) {
  richiedi_file(fs, path);
  return fs.read(path);
}

void crea_cartella_uscita(FileSystem& fs, const std::string& folder) {
  try {
    fs.make_folder(folder);
  } catch (const FileError& e) {
    throw Rifiuto("cannot create the output folder '" + folder + "': " + e.reason());
  }
}

Compilazione compila(const NomiScenario& nomi, SourceTexts& sources, int32_t j) {
  Compilazione c;
  c.t.nome_linea = nomi.linea_cp1252;
  c.t.nome_treno = nomi.treno_cp1252;
  try {
    compila_scenario(c.t, j, sources);
  } catch (const ErroreStop& e) {
    // No message box here: the stop is one more diagnostic, and the command tells it.
    c.arresto = e.what();
    const int32_t numero = std::stoi(e.numero());
    c.t.diagnostiche.push_back(Diagnostica{numero, Sorgente::timbri, 0, std::nullopt, 1});
    c.t.codice_errore = numero;
  }
  return c;
}

Compilazione compila_testi(FileSystem& fs, const NomiScenario& nomi, const std::string& linea_txt,
                           const std::string& treno_txt, int32_t j) {
  FileSourceTexts sources(fs, linea_txt, treno_txt, false);
  return compila(nomi, sources, j);
}

Compilazione compila_incorporato(int32_t j) {
  MemorySourceTexts sources(testo_in_byte(testo_linea()), testo_in_byte(testo_treno()));
  return compila(nomi_o({}, kNomeLinea, kNomeTreno), sources, j);
}

}  // namespace compila
