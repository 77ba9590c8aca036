#include "driver/cli_commands.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <vector>

#include "base/file_names.h"
#include "compiler/diagnostics_format.h"
#include "driver/run.h"
#include "inspect/dump.h"
#include "inspect/dump_format.h"
#include "inspect/dump_json.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

constexpr const char* kProgramma = "compila_scenario";

struct OpzioniCompile {
  std::string linea_txt;  // the author's line text, never changed or deleted
  std::string treno_txt;  // the author's train text, likewise
  std::string cartella = ".";
  GivenNames nomi;
  bool senza_tracciato = false;  // j = 0: no geometry built, no "_linea.dat" written
  bool continua = false;         // write the files even with a status recorded
  bool json = false;
};

// The options compile and check share.
void opzioni_compilazione(CLI::App& sub, OpzioniCompile& o) {
  sub.add_option("LINE", o.linea_txt, "the line source text (X_linea.txt names the line X)")
      ->required();
  sub.add_option("TRAIN", o.treno_txt, "the train source text (X_T-.txt names the train T)")
      ->required();
  add_name_options(sub, o.nomi);
  sub.add_flag("--no-geometry", o.senza_tracciato,
               "build no plan-view geometry and write no _linea.dat file");
  sub.add_flag("--json", o.json, "print one JSON object on standard output instead");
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
             const std::vector<std::string>& scritti, CommandContext& c) {
  if (!o.json) {
    for (const Diagnostica& d : t.diagnostiche) {
      c.err << riga_diagnostica(d, file_di(d, o, celle)) << '\n';
      c.err << contesto_diagnostica(d, testo_di(d, o, c.fs));
    }
    for (const std::string& path : scritti) c.out << "wrote " << path << '\n';
    return;
  }
  c.out << "{\"codice_errore\":" << t.codice_errore
        << ",\"posizione_errore\":" << t.posizione_errore << ",\"diagnostics\":[";
  for (size_t i = 0; i < t.diagnostiche.size(); ++i) {
    const Diagnostica& d = t.diagnostiche[i];
    c.out << (i > 0 ? "," : "") << "{\"status\":" << d.codice
          << ",\"file\":" << json_testo(file_di(d, o, celle))
          << ",\"line\":" << (d.riga > 0 ? std::to_string(d.riga) : "null")
          << ",\"column\":" << (d.colonna > 0 ? std::to_string(d.colonna) : "null")
          << ",\"position\":" << json_opzionale(d.posizione)
          << ",\"cell\":" << json_opzionale(d.cella)
          << ",\"message\":" << json_testo(messaggio_diagnostica(d)) << "}";
  }
  c.out << "],\"files_written\":[";
  for (size_t i = 0; i < scritti.size(); ++i) {
    c.out << (i > 0 ? "," : "") << json_testo(scritti[i]);
  }
  c.out << "]}\n";
}

// Refuses an output that would be written over one of the two texts.
void refuse_outputs_over_inputs(const FileSystem& fs, const std::vector<std::string>& uscite,
                                const OpzioniCompile& o) {
  for (const std::string& uscita : uscite) {
    for (const std::string* input : {&o.linea_txt, &o.treno_txt}) {
      if (fs.same_file(uscita, *input)) {
        throw Refusal("the output file '" + uscita + "' would replace the input text '" + *input +
                      "'");
      }
    }
  }
}

int compile_command(const OpzioniCompile& o, bool scrivi, CommandContext& c) {
  for (const std::string* path : {&o.linea_txt, &o.treno_txt}) require_file(c.fs, *path);
  const CheckedNames nomi = names_from_texts(o.nomi, o.linea_txt, o.treno_txt);
  const FileNames names = nomi.in(o.cartella);
  const int32_t j = o.senza_tracciato ? 0 : 1;
  const std::vector<std::string> uscite = file_binari(names, j);
  if (scrivi) refuse_outputs_over_inputs(c.fs, uscite, o);

  const Compilation comp = compile_texts(c.fs, nomi, o.linea_txt, o.treno_txt, j);
  const RouteTables& t = comp.t;
  const std::string celle = nomi.linea_utf8 + "_" + nomi.treno_utf8 + ".dat";
  std::vector<std::string> scritti;
  // As in the built-in run, a compilation that never sized the route cells writes nothing.
  if (scrivi && !comp.error_stop && t.percorso_creato && (t.codice_errore == 0 || o.continua)) {
    make_output_folder(c.fs, o.cartella);
    try {
      scrivi_file_binari(c.fs, names, t);
    } catch (const FileError& e) {
      // The files go out one after another, each whole or not at all: those before the
      // failing one are written, and the statuses still have to be told.
      for (const std::string& uscita : uscite) {
        if (uscita == e.path()) break;
        scritti.push_back(uscita);
      }
      riporta(t, o, celle, scritti, c);
      throw Refusal(e.what());
    }
    scritti = uscite;
  }
  riporta(t, o, celle, scritti, c);
  return t.codice_errore == 0 ? 0 : 1;
}

struct SourcesOptions {
  std::string cartella = ".";
  bool force = false;
};

int write_sources(const SourcesOptions& o, CommandContext& c) {
  const FileNames names{o.cartella, kNomeLinea, kNomeTreno};
  if (!o.force) {
    std::vector<std::string> presenti;
    for (const std::string& path : {names.linea_txt(), names.treno_txt()}) {
      if (c.fs.exists(path))
        presenti.push_back("'" + path + "' exists; give --force to replace it");
    }
    if (!presenti.empty()) throw Refusal(presenti);
  }
  make_output_folder(c.fs, o.cartella);
  dati_linea(c.fs, names);
  c.out << "wrote " << names.linea_txt() << '\n';
  dati_treno(c.fs, names);
  c.out << "wrote " << names.treno_txt() << '\n';
  return 0;
}

struct DumpOptions {
  std::string file;
  bool json = false;
};

int dump_file(const DumpOptions& o, CommandContext& c) {
  const std::optional<FileBinario> kind = tipo_file_binario(o.file);
  if (!kind) {
    throw Refusal("cannot tell the kind of '" + o.file +
                  "' from its name: it must end in \"_linea.dat\", \".sim\" or \".dat\"");
  }
  const std::string bytes = read_input(c.fs, o.file);
  switch (*kind) {
    case FileBinario::percorso: {
      const auto cells = decode_or_refuse(o.file, bytes, leggi_percorso);
      c.out << (o.json ? json_percorso(cells) : testo_percorso(cells));
      break;
    }
    case FileBinario::tabella: {
      const auto tabella = decode_or_refuse(o.file, bytes, leggi_tabella);
      c.out << (o.json ? json_tabella(tabella) : testo_tabella(tabella));
      break;
    }
    case FileBinario::tracciato: {
      const auto tracciato = decode_or_refuse(o.file, bytes, leggi_tracciato);
      c.out << (o.json ? json_tracciato(tracciato) : testo_tracciato(tracciato));
      break;
    }
  }
  return 0;
}

}  // namespace

CommandRun setup_compile(CLI::App& sub) {
  auto o = std::make_shared<OpzioniCompile>();
  opzioni_compilazione(sub, *o);
  sub.add_option("-o,--output", o->cartella,
                 "the folder for the binary files (default: the current folder)");
  sub.add_flag("--keep-going", o->continua, "write the files even when a status is recorded");
  return [o](CommandContext& c) { return compile_command(*o, true, c); };
}

CommandRun setup_check(CLI::App& sub) {
  auto o = std::make_shared<OpzioniCompile>();
  opzioni_compilazione(sub, *o);
  return [o](CommandContext& c) { return compile_command(*o, false, c); };
}

CommandRun setup_sources(CLI::App& sub) {
  auto o = std::make_shared<SourcesOptions>();
  sub.add_option("-o,--output", o->cartella, "the folder (default: the current folder)");
  sub.add_flag("--force", o->force, "replace texts that exist already");
  return [o](CommandContext& c) { return write_sources(*o, c); };
}

CommandRun setup_dump(CLI::App& sub) {
  auto o = std::make_shared<DumpOptions>();
  sub.add_option("FILE", o->file, "the binary file")->required();
  sub.add_flag("--json", o->json, "print JSON instead");
  return [o](CommandContext& c) { return dump_file(*o, c); };
}

}  // namespace compila
