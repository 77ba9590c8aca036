#include "driver/cli_recover.h"
#include "base/messages.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <vector>

#include "base/json_text.h"
#include "driver/cli_shared.h"
#include "driver/run.h"
#include "driver/scenario_folder.h"
#include "inspect/dump.h"
#include "inspect/recover.h"
#include "inspect/recover_curves.h"

namespace compila {

namespace {

struct RecoverOptions {
  std::string cartella;      // the folder of the three binary files
  GivenNames nomi;           // by default those of the one scenario in the folder
  std::string uscita = ".";  // the folder for the two texts
  bool force = false;        // replace texts that exist
  bool strict = false;       // write nothing unless the round trip is exact
  bool json = false;
};

std::string optional_json(const std::optional<int64_t>& v) {
  return v ? std::to_string(*v) : "null";
}

void json(const std::vector<Irriproducibile>& elenco, const std::vector<std::string>& file,
          const std::vector<std::string>& scritti, std::ostream& out) {
  out << "{\"codice_errore\":" << (elenco.empty() ? 0 : 1)
      << ",\"posizione_errore\":0,\"diagnostics\":[";
  for (size_t i = 0; i < elenco.size(); ++i) {
    const Irriproducibile& d = elenco[i];
    out << (i > 0 ? "," : "") << "{\"severity\":\"error\",\"status\":null,\"file\":"
        << json_string(file[static_cast<size_t>(d.file)])
        << ",\"line\":null,\"column\":null,\"end_column\":null,\"field\":null"
        << ",\"position\":" << optional_json(d.posizione) << ",\"cell\":" << optional_json(d.cella)
        << ",\"entry\":" << optional_json(d.voce) << ",\"point\":" << optional_json(d.punto)
        << ",\"message\":" << json_string(d.messaggio) << "}";
  }
  out << "],\"files_written\":[";
  for (size_t i = 0; i < scritti.size(); ++i) out << (i > 0 ? "," : "") << json_string(scritti[i]);
  out << "]}\n";
}

int recover(const RecoverOptions& o, CommandContext& c) {
  OutputFolder cartella(c, o.uscita);
  const CheckedNames nomi = names_in_folder(c.fs, o.cartella, o.nomi);
  const FileNames in = nomi.in(o.cartella);
  const FileNames testi = nomi.in(o.uscita);
  const std::vector<std::string> uscite = {testi.linea_txt(), testi.treno_txt()};
  refuse_outputs_over_inputs(
      c.fs, uscite, {{in.dat(), kInputFile}, {in.sim(), kInputFile}, {in.linea_dat(), kInputFile}});
  if (!o.force) {
    std::vector<std::string> presenti;
    for (const std::string& path : uscite) {
      if (c.fs.exists(path))
        presenti.push_back(trf("'{1}' exists; give --force to replace it", path));
    }
    if (!presenti.empty()) throw Refusal(presenti).about(o.uscita);
  }
  FileLetti f;
  f.percorso = decode_or_refuse(in.dat(), read_input(c.fs, in.dat()), leggi_percorso);
  f.tabella = decode_or_refuse(in.sim(), read_input(c.fs, in.sim()), leggi_tabella);
  std::vector<Irriproducibile> danni;
  const bool senza_geometria = !c.fs.exists(in.linea_dat());
  if (!senza_geometria) {
    try {
      GeometriaConPassi g = leggi_geometria_con_passi(c.fs.open_input(in.linea_dat()));
      f.tracciato = std::move(g.geometria);
      f.passi_tracciato = std::move(g.passi);
    } catch (const DumpError& e) {
      danni.push_back(
          {FileBinario::tracciato,
           {},
           {},
           {},
           {},
           trf("the geometry file is {1}; the line text has no curves", tr_failure(e))});
    }
  }
  // The preamble names the files in the texts' own code page.
  const std::string sorgenti = nomi.line_1252 + "_" + nomi.train_1252 + ".dat e .sim" +
                               (f.tracciato ? " e " + nomi.line_1252 + "_linea.dat" : "");
  // A long search says how far it has got, on one line that it rewrites.
  bool avanzato = false;
  const auto avanzamento = [&](int prove) {
    if (o.json) return;
    c.err << '\r' << kProgramName << ": "
          << trf("searching for the abbattimento records: {1} tries", prove) << std::flush;
    avanzato = true;
  };
  TestiRecuperati r = recupera_scenario(f, nomi.line_1252, nomi.train_1252, sorgenti, avanzamento);
  if (avanzato) c.err << '\n';
  r.irriproducibili.insert(r.irriproducibili.begin(), danni.begin(), danni.end());
  const std::vector<std::string> file_names = {in.dat(), in.sim(), in.linea_dat()};

  std::vector<std::string> scritti;
  if (!o.strict || r.irriproducibili.empty()) {
    cartella.make();
    for (size_t k = 0; k < 2; ++k) {
      const std::string& bytes = k == 0 ? r.linea : r.treno;
      c.fs.replace(uscite[k], [&](ByteSink& s) { s.write(bytes); });
      scritti.push_back(uscite[k]);
    }
  }
  if (o.json) {
    json(r.irriproducibili, file_names, scritti, c.out);
  } else {
    for (const Irriproducibile& i : r.irriproducibili) {
      c.err << riga_irriproducibile(i, file_names[static_cast<size_t>(i.file)]) << '\n';
    }
    if (senza_geometria) {
      c.err << kProgramName << ": "
            << trf("note: no geometry file '{1}': everything but the curves is recovered",
                   in.linea_dat())
            << '\n';
    }
    // Only what the lines above prove is said of all texts; the count says what recover
    // found no text for.
    if (!scritti.empty() && !r.irriproducibili.empty()) {
      c.err << kProgramName << ": "
            << trf("error: recover found no text for these {1} part(s) of the files; the "
                   "texts give the rest",
                   r.irriproducibili.size())
            << '\n';
    } else if (scritti.empty()) {
      c.err << kProgramName << ": "
            << trf("error: recover found no text for these {1} part(s) of the files; nothing "
                   "written (--strict)",
                   r.irriproducibili.size())
            << '\n';
    }
    for (const std::string& path : scritti) c.out << trf("wrote {1}", path) << '\n';
  }
  return r.irriproducibili.empty() ? 0 : 1;
}

}  // namespace

CommandRun setup_recover(CLI::App& sub) {
  auto o = std::make_shared<RecoverOptions>();
  sub.add_option("DIR", o->cartella, tr("the folder of the three binary files"))->required();
  add_name_options(sub, o->nomi);
  sub.add_option("-o,--output", o->uscita,
                 tr("the folder for the texts (default: the current folder)"));
  sub.add_flag("--force", o->force, tr("replace texts that exist already"));
  sub.add_flag("--strict", o->strict,
               tr("write nothing unless the texts give the very same files"));
  sub.add_flag("--json", o->json, tr("print one JSON object on standard output instead"));
  return [o](CommandContext& c) {
    c.json = o->json;
    return recover(*o, c);
  };
}

}  // namespace compila
