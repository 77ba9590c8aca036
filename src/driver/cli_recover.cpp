#include "driver/cli_recover.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "driver/cli_plot.h"
#include "inspect/dump.h"
#include "inspect/dump_json.h"
#include "inspect/recover.h"

namespace compila {

namespace {

constexpr const char* kProgramma = "compila_scenario";

struct Rifiuto {
  std::string message;
};

std::string leggi(FileSystem& fs, const std::string& path) {
  if (!fs.exists(path)) throw Rifiuto{"cannot read '" + path + "': no such file"};
  return fs.read(path);
}

template <typename Lettore>
auto decodifica(const std::string& path, const std::string& bytes, Lettore lettore) {
  try {
    return lettore(bytes);
  } catch (const DumpError& e) {
    throw Rifiuto{"'" + path + "' is " + e.what()};
  }
}

std::string json_opzionale(const std::optional<int64_t>& v) {
  return v ? std::to_string(*v) : "null";
}

void json(const std::vector<Irriproducibile>& elenco, const std::vector<std::string>& file,
          const std::vector<std::string>& scritti, std::ostream& out) {
  out << "{\"codice_errore\":" << (elenco.empty() ? 0 : 1)
      << ",\"posizione_errore\":0,\"diagnostics\":[";
  for (size_t i = 0; i < elenco.size(); ++i) {
    const Irriproducibile& d = elenco[i];
    out << (i > 0 ? "," : "")
        << "{\"status\":null,\"file\":" << json_testo(file[static_cast<size_t>(d.file)])
        << ",\"line\":null,\"column\":null"
        << ",\"position\":" << json_opzionale(d.posizione)
        << ",\"cell\":" << json_opzionale(d.cella) << ",\"entry\":" << json_opzionale(d.voce)
        << ",\"point\":" << json_opzionale(d.punto) << ",\"message\":" << json_testo(d.messaggio)
        << "}";
  }
  out << "],\"files_written\":[";
  for (size_t i = 0; i < scritti.size(); ++i) out << (i > 0 ? "," : "") << json_testo(scritti[i]);
  out << "]}\n";
}

}  // namespace

CLI::App* aggiungi_recover(CLI::App& app, OpzioniRecover& o) {
  CLI::App* sub = app.add_subcommand(
      "recover", "write the line and train texts that compile back to a scenario's binary files");
  sub->add_option("DIR", o.cartella, "the folder of the three binary files")->required();
  sub->add_option("--linea", o.nome_linea, "the line name (default: the built-in one)");
  sub->add_option("--treno", o.nome_treno, "the train name (default: the built-in one)");
  sub->add_option("-o,--output", o.uscita,
                  "the folder for the texts (default: the current folder)");
  sub->add_flag("--force", o.force, "replace texts that exist already");
  sub->add_flag("--strict", o.strict, "write nothing unless the texts give the very same files");
  sub->add_flag("--json", o.json, "print one JSON object on standard output instead");
  return sub;
}

int comando_recover(const OpzioniRecover& o, FileSystem& fs, std::ostream& out, std::ostream& err) {
  try {
    const FileCompilati fc = file_compilati(o.cartella, o.nome_linea, o.nome_treno);
    const FileNames& in = fc.nomi;
    const FileNames testi{o.uscita, in.nome_linea, in.nome_treno};
    const std::vector<std::string> uscite = {testi.linea_txt(), testi.treno_txt()};
    if (!o.force) {
      bool presente = false;
      for (const std::string& path : uscite) {
        if (fs.exists(path)) {
          err << kProgramma << ": error: '" << path << "' exists; give --force to replace it\n";
          presente = true;
        }
      }
      if (presente) return 1;
    }
    FileLetti f;
    f.percorso = decodifica(in.dat(), leggi(fs, in.dat()), leggi_percorso);
    f.tabella = decodifica(in.sim(), leggi(fs, in.sim()), leggi_tabella);
    std::vector<Irriproducibile> danni;
    bool senza_geometria = false;
    if (!fs.exists(in.linea_dat())) {
      senza_geometria = true;
    } else {
      try {
        f.tracciato = leggi_tracciato(fs.read(in.linea_dat()));
      } catch (const DumpError& e) {
        danni.push_back(
            {FileBinario::tracciato,
             {},
             {},
             {},
             {},
             std::string("the geometry file is ") + e.what() + "; the line text has no curves"});
      }
    }
    const std::string sorgenti = in.nome_linea + "_" + in.nome_treno + ".dat e .sim" +
                                 (f.tracciato ? " e " + in.nome_linea + "_linea.dat" : "");
    TestiRecuperati r = recupera_scenario(f, fc.linea_cp1252, fc.treno_cp1252, sorgenti);
    r.irriproducibili.insert(r.irriproducibili.begin(), danni.begin(), danni.end());
    const std::vector<std::string> nomi_file = {in.dat(), in.sim(), in.linea_dat()};

    std::vector<std::string> scritti;
    if (!o.strict || r.irriproducibili.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(
          std::filesystem::path(std::u8string(o.uscita.begin(), o.uscita.end())), ec);
      if (ec) throw Rifiuto{"cannot create the output folder '" + o.uscita + "': " + ec.message()};
      for (size_t k = 0; k < 2; ++k) {
        const std::string& bytes = k == 0 ? r.linea : r.treno;
        fs.replace(uscite[k], [&](ByteSink& s) { s.write(bytes); });
        scritti.push_back(uscite[k]);
      }
    }
    if (o.json) {
      json(r.irriproducibili, nomi_file, scritti, out);
    } else {
      for (const Irriproducibile& i : r.irriproducibili) {
        err << riga_irriproducibile(i, nomi_file[static_cast<size_t>(i.file)]) << '\n';
      }
      if (senza_geometria) {
        err << kProgramma << ": note: no geometry file '" << in.linea_dat()
            << "': everything but the curves is recovered\n";
      }
      if (!scritti.empty() && !r.irriproducibili.empty()) {
        err << kProgramma << ": error: " << r.irriproducibili.size()
            << " part(s) of the files cannot be reproduced by any text; the texts give the "
               "rest\n";
      } else if (scritti.empty()) {
        err << kProgramma << ": error: " << r.irriproducibili.size()
            << " part(s) of the files cannot be reproduced by any text; nothing written "
               "(--strict)\n";
      }
      for (const std::string& path : scritti) out << "wrote " << path << '\n';
    }
    return r.irriproducibili.empty() ? 0 : 1;
  } catch (const Rifiuto& r) {
    err << kProgramma << ": error: " << r.message << '\n';
  } catch (const std::exception& e) {
    err << kProgramma << ": error: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace compila
