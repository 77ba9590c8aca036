#include "driver/cli_commands.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "compiler/diagnostica_completa.h"
#include "compiler/diagnostics_format.h"
#include "compiler/route_tables.h"
#include "compiler/source_texts.h"
#include "base/errore.h"
#include "base/file_names.h"
#include "driver/run.h"
#include "base/scenario_names.h"
#include "base/statuses.h"
#include "output/binary_writers.h"
#include "inspect/dump.h"
#include "inspect/dump_format.h"
#include "inspect/dump_json.h"
#include "output/memorizza_percorso.h"
#include "scenario/line_source.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

constexpr const char* kProgramma = "compila_scenario";

void rifiuta(std::ostream& err, const std::string& message) {
  err << kProgramma << ": error: " << message << '\n';
}

// Paths are UTF-8 on every platform.
std::filesystem::path percorso_fs(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// The name a status is reported against: the text it was read from. The finishing pass
// places its points around the train's signals and slowdowns; a stamp concerns cell 1 of
// the route-cell file, whichever text put an object there.
std::string file_di(const Diagnostica& d, const OpzioniCompile& o, const std::string& celle) {
  switch (d.sorgente) {
    case Sorgente::linea:
      return o.linea_txt;
    case Sorgente::treno:
    case Sorgente::rifinitura:
      return o.treno_txt;
    case Sorgente::timbri:
      return celle;
    case Sorgente::nessuna:
      break;
  }
  return kProgramma;
}

std::string json_opzionale(const std::optional<int32_t>& v) {
  return v ? std::to_string(*v) : "null";
}

// Both names, checked and in their two forms; nothing when one is refused (with the
// reason already on `err`).
struct Nomi {
  std::string linea_utf8;
  std::string treno_utf8;
  std::string linea_cp1252;
  std::string treno_cp1252;
};

std::optional<std::string> nome_valido(const std::optional<std::string>& dato,
                                       const std::optional<std::string>& implicito,
                                       const char* quale, const char* opzione,
                                       const std::string& file, std::ostream& err) {
  const std::optional<std::string>& name = dato ? dato : implicito;
  if (!name) {
    rifiuta(err, std::string("the ") + quale + " name cannot be told from the file name '" + file +
                     "'; give it with " + opzione);
    return std::nullopt;
  }
  if (const std::optional<std::string> why = rifiuto_nome(*name)) {
    // Quoted with escapes, so that a control character cannot break the message's line.
    rifiuta(err, std::string("the ") + quale + " name " + json_testo(*name) + " " + *why +
                     (dato ? ""
                           : std::string(" (implied by the file name; give ") + opzione +
                                 " to choose another)"));
    return std::nullopt;
  }
  return name;
}

std::optional<Nomi> nomi_scenario(const OpzioniCompile& o, std::ostream& err) {
  const std::optional<std::string> linea =
      nome_valido(o.nome_linea, linea_da_file(o.linea_txt), "line", "--linea", o.linea_txt, err);
  if (!linea) return std::nullopt;
  const std::optional<std::string> treno = nome_valido(
      o.nome_treno, treno_da_file(o.treno_txt, *linea), "train", "--treno", o.treno_txt, err);
  if (!treno) return std::nullopt;
  // "X_linea.dat" is both the geometry and the route cells of a train "linea"; Windows,
  // where the simulator reads them, ignores letter case.
  std::string minuscolo = *treno;
  for (char& ch : minuscolo) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  if (minuscolo == "linea") {
    rifiuta(err, "the train name \"" + *treno + "\" would give the route-cell file " + *linea +
                     "_" + *treno + ".dat the name of the geometry file " + *linea +
                     "_linea.dat; give --treno to choose another");
    return std::nullopt;
  }
  // A name that passes the check has a Windows-1252 form.
  return Nomi{*linea, *treno, utf8_in_cp1252(*linea).value_or(""),
              utf8_in_cp1252(*treno).value_or("")};
}

bool stesso_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  const std::filesystem::path pa = std::filesystem::weakly_canonical(percorso_fs(a), ec);
  if (ec) return false;
  const std::filesystem::path pb = std::filesystem::weakly_canonical(percorso_fs(b), ec);
  if (ec) return false;
  return pa == pb;
}

// The text a diagnostic's line number points into, or "" when it names none.
std::string testo_di(const Diagnostica& d, const OpzioniCompile& o, FileSystem& fs) {
  const std::string* path = d.sorgente == Sorgente::linea   ? &o.linea_txt
                            : d.sorgente == Sorgente::treno ? &o.treno_txt
                                                            : nullptr;
  if (path == nullptr || d.riga <= 0) return "";
  try {
    return fs.read(*path);
  } catch (const FileError&) {
    return "";  // the line itself is only a help; the diagnostic above stands without it
  }
}

void riporta(const RouteTables& t, const OpzioniCompile& o, const std::string& celle,
             const std::vector<std::string>& scritti, FileSystem& fs, std::ostream& out,
             std::ostream& err) {
  if (!o.json) {
    for (const Diagnostica& d : t.diagnostiche) {
      err << riga_diagnostica(d, file_di(d, o, celle)) << '\n';
      err << contesto_diagnostica(d, testo_di(d, o, fs));
    }
    for (const std::string& path : scritti) out << "wrote " << path << '\n';
    return;
  }
  out << "{\"codice_errore\":" << t.codice_errore << ",\"posizione_errore\":" << t.posizione_errore
      << ",\"diagnostics\":[";
  for (size_t i = 0; i < t.diagnostiche.size(); ++i) {
    const Diagnostica& d = t.diagnostiche[i];
    out << (i > 0 ? "," : "") << "{\"status\":" << d.codice
        << ",\"file\":" << json_testo(file_di(d, o, celle))
        << ",\"line\":" << (d.riga > 0 ? std::to_string(d.riga) : "null")
        << ",\"column\":" << (d.colonna > 0 ? std::to_string(d.colonna) : "null")
        << ",\"position\":" << json_opzionale(d.posizione)
        << ",\"cell\":" << json_opzionale(d.cella)
        << ",\"message\":" << json_testo(messaggio_diagnostica(d)) << "}";
  }
  out << "],\"files_written\":[";
  for (size_t i = 0; i < scritti.size(); ++i) out << (i > 0 ? "," : "") << json_testo(scritti[i]);
  out << "]}\n";
}

int compila_testi(const OpzioniCompile& o, bool scrivi, FileSystem& fs, std::ostream& out,
                  std::ostream& err) {
  for (const std::string* path : {&o.linea_txt, &o.treno_txt}) {
    if (!fs.exists(*path)) {
      rifiuta(err, "cannot read '" + *path + "': no such file");
      return 1;
    }
  }
  const std::optional<Nomi> nomi = nomi_scenario(o, err);
  if (!nomi) return 1;
  const FileNames names{o.cartella, nomi->linea_utf8, nomi->treno_utf8};
  const int32_t j = o.senza_tracciato ? 0 : 1;
  const std::vector<std::string> uscite = file_binari(names, j);

  if (scrivi) {
    for (const std::string& uscita : uscite) {
      for (const std::string* input : {&o.linea_txt, &o.treno_txt}) {
        if (stesso_file(uscita, *input)) {
          rifiuta(err,
                  "the output file '" + uscita + "' would replace the input text '" + *input + "'");
          return 1;
        }
      }
    }
  }

  RouteTables t;
  t.nome_linea = nomi->linea_cp1252;
  t.nome_treno = nomi->treno_cp1252;
  FileSourceTexts sources(fs, o.linea_txt, o.treno_txt, false);
  bool fermato = false;
  try {
    compila_scenario(t, j, sources);
  } catch (const ErroreStop& e) {
    // No message box here: the stop is one more diagnostic, and nothing is written.
    fermato = true;
    const int32_t numero = std::stoi(e.numero());
    t.diagnostiche.push_back(Diagnostica{numero, Sorgente::timbri, 0, std::nullopt, 1});
    t.codice_errore = numero;
  } catch (const std::exception& e) {
    rifiuta(err, e.what());
    return 1;
  }
  // Every independent fault of both texts, in text order; the status and the files stay
  // those of the compilation above.
  t.diagnostiche = diagnostica_completa(t, sources);
  std::vector<std::string> scritti;
  // As in the built-in run, a compilation that never sized the route cells writes nothing.
  if (scrivi && !fermato && t.percorso_creato && (t.codice_errore == status::none || o.continua)) {
    std::error_code ec;
    std::filesystem::create_directories(percorso_fs(o.cartella), ec);
    if (ec) {
      rifiuta(err, "cannot create the output folder '" + o.cartella + "': " + ec.message());
      return 1;
    }
    try {
      scrivi_file_binari(fs, names, t);
    } catch (const FileError& e) {
      // The files go out one after another, each whole or not at all: those before the
      // failing one are written, and the statuses still have to be told.
      for (const std::string& uscita : uscite) {
        if (uscita == e.path()) break;
        scritti.push_back(uscita);
      }
      riporta(t, o, nomi->linea_utf8 + "_" + nomi->treno_utf8 + ".dat", scritti, fs, out, err);
      rifiuta(err, e.what());
      return 1;
    } catch (const std::exception& e) {
      rifiuta(err, e.what());
      return 1;
    }
    scritti = uscite;
  }
  riporta(t, o, nomi->linea_utf8 + "_" + nomi->treno_utf8 + ".dat", scritti, fs, out, err);
  return t.codice_errore == status::none ? 0 : 1;
}

}  // namespace

int comando_compile(const OpzioniCompile& o, FileSystem& fs, std::ostream& out, std::ostream& err) {
  return compila_testi(o, true, fs, out, err);
}

int comando_check(const OpzioniCompile& o, FileSystem& fs, std::ostream& out, std::ostream& err) {
  return compila_testi(o, false, fs, out, err);
}

int comando_sources(const std::string& cartella, bool force, FileSystem& fs, std::ostream& out,
                    std::ostream& err) {
  const FileNames names{cartella, kNomeLinea, kNomeTreno};
  if (!force) {
    bool presente = false;
    for (const std::string& path : {names.linea_txt(), names.treno_txt()}) {
      if (fs.exists(path)) {
        rifiuta(err, "'" + path + "' exists; give --force to replace it");
        presente = true;
      }
    }
    if (presente) return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(percorso_fs(cartella), ec);
  if (ec) {
    rifiuta(err, "cannot create the output folder '" + cartella + "': " + ec.message());
    return 1;
  }
  try {
    dati_linea(fs, names);
    out << "wrote " << names.linea_txt() << '\n';
    dati_treno(fs, names);
    out << "wrote " << names.treno_txt() << '\n';
  } catch (const std::exception& e) {
    rifiuta(err, e.what());
    return 1;
  }
  return 0;
}

int comando_dump(const std::string& path, bool json, FileSystem& fs, std::ostream& out,
                 std::ostream& err) {
  const std::optional<FileBinario> kind = tipo_file_binario(path);
  if (!kind) {
    rifiuta(err, "cannot tell the kind of '" + path +
                     "' from its name: it must end in \"_linea.dat\", \".sim\" or \".dat\"");
    return 1;
  }
  try {
    if (!fs.exists(path)) {
      rifiuta(err, "cannot read '" + path + "': no such file");
      return 1;
    }
    const std::string bytes = fs.read(path);
    switch (*kind) {
      case FileBinario::percorso: {
        const auto cells = leggi_percorso(bytes);
        out << (json ? json_percorso(cells) : testo_percorso(cells));
        break;
      }
      case FileBinario::tabella: {
        const auto tabella = leggi_tabella(bytes);
        out << (json ? json_tabella(tabella) : testo_tabella(tabella));
        break;
      }
      case FileBinario::tracciato: {
        const auto tracciato = leggi_tracciato(bytes);
        out << (json ? json_tracciato(tracciato) : testo_tracciato(tracciato));
        break;
      }
    }
  } catch (const DumpError& e) {
    rifiuta(err, "'" + path + "' is " + e.what());
    return 1;
  } catch (const std::exception& e) {
    rifiuta(err, e.what());
    return 1;
  }
  return 0;
}

}  // namespace compila
