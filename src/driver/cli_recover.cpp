/*
 * Rebuilds the line and train source texts of a scenario from its binary files. The recover
 * function settles the names, refuses outputs that would replace inputs or existing texts, and
 * only then decodes the files and searches for matching texts. Whatever no text could be found for
 * gathers in one list, which decides the reports, whether --strict lets anything be written, and
 * the exit code. Results go out either as one JSON object or as lines of text.
 */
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
  std::string folder;        // the folder of the three binary files
  GivenNames checked_names;  // by default those of the one scenario in the folder
  std::string output = ".";  // the folder for the two texts
  bool force = false;        // replace texts that exist
  bool strict = false;       // write nothing unless the round trip is exact
  bool json = false;
};

std::string optional_json(const std::optional<int64_t>& v) {
  return v ? std::to_string(*v) : "null";
}

// Each diagnostic carries the same keys; those that have no meaning for a binary file, such as
// line and column, are written as null. The file field indexes the list of names passed in, and
// codice_errore agrees with the exit code, 0 or 1.
void json(const std::vector<Unreproducible>& items, const std::vector<std::string>& file,
          const std::vector<std::string>& written_ones, std::ostream& out) {
  out << "{\"codice_errore\":" << (items.empty() ? 0 : 1)
      << ",\"posizione_errore\":0,\"diagnostics\":[";
  for (size_t i = 0; i < items.size(); ++i) {
    const Unreproducible& d = items[i];
    out << (i > 0 ? "," : "") << "{\"severity\":\"error\",\"status\":null,\"file\":"
        << json_string(file[static_cast<size_t>(d.file)])
        << ",\"line\":null,\"column\":null,\"end_column\":null,\"field\":null"
        << ",\"position\":" << optional_json(d.posizione) << ",\"cell\":" << optional_json(d.cell)
        << ",\"entry\":" << optional_json(d.entry) << ",\"point\":" << optional_json(d.point)
        << ",\"message\":" << json_string(d.message) << "}";
  }
  out << "],\"files_written\":[";
  for (size_t i = 0; i < written_ones.size(); ++i)
    out << (i > 0 ? "," : "") << json_string(written_ones[i]);
  out << "]}\n";
}

int recover(const RecoverOptions& o, CommandContext& c) {
  // The folder object comes first, but make() waits until the texts are about to be written, so a
  // refusal or a --strict stop never reaches it.
  OutputFolder folder(c, o.output);
  const CheckedNames checked_names = names_in_folder(c.fs, o.folder, o.checked_names);
  const FileNames in = checked_names.in(o.folder);
  const FileNames texts = checked_names.in(o.output);
  const std::vector<std::string> outputs = {texts.linea_txt(), texts.treno_txt()};
  // This check stands outside the --force test, so that option cannot lift it.
  refuse_outputs_over_inputs(
      c.fs, outputs,
      {{in.dat(), kInputFile}, {in.sim(), kInputFile}, {in.linea_dat(), kInputFile}});
  if (!o.force) {
    std::vector<std::string> present_ones;
    for (const std::string& path : outputs) {
      if (c.fs.exists(path))
        present_ones.push_back(trf("'{1}' exists; give --force to replace it", path));
    }
    // Both outputs are examined before throwing, so one refusal names every text in the way.
    if (!present_ones.empty()) throw Refusal(present_ones).about(o.output);
  }
  ReadFiles f;
  f.percorso = decode_or_refuse(in.dat(), read_input(c.fs, in.dat()), read_cells);
  f.tabella = decode_or_refuse(in.sim(), read_input(c.fs, in.sim()), read_table);
  std::vector<Unreproducible> damages;
  // Unlike the cells and the table, the geometry may be absent; that alone adds nothing to the
  // damages and leads to a note.
  const bool without_geometry = !c.fs.exists(in.linea_dat());
  if (!without_geometry) {
    try {
      GeometryWithSteps g = read_geometry_with_steps(c.fs.open_input(in.linea_dat()));
      f.tracciato = std::move(g.geometry);
      f.track_steps = std::move(g.steps);
    } catch (const DumpError& e) {
      // A damaged geometry does not end the run. The tracciato field stays unset, the texts are
      // recovered without curves, and this entry makes the exit code 1.
      damages.push_back(
          {BinaryFile::tracciato,
           {},
           {},
           {},
           {},
           trf("the geometry file is {1}; the line text has no curves", tr_failure(e))});
    }
  }
  // The preamble names the files in the texts' own code page.
  const std::string sources = checked_names.line_1252 + "_" + checked_names.train_1252 +
                              ".dat e .sim" +
                              (f.tracciato ? " e " + checked_names.line_1252 + "_linea.dat" : "");
  // A long search says how far it has got, on one line that it rewrites.
  bool advanced = false;
  const auto avanzamento = [&](int attempts) {
    if (o.json) return;
    // The carriage return lets each count overwrite the last, and the flush is needed because no
    // line end follows.
    c.err << '\r' << kProgramName << ": "
          << trf("searching for the abbattimento records: {1} tries", attempts) << std::flush;
    advanced = true;
  };
  RecoveredTexts r =
      recover_scenario(f, checked_names.line_1252, checked_names.train_1252, sources, avanzamento);
  // Ends the progress line only if one was begun; without this the next message would run on from
  // it.
  if (advanced) c.err << '\n';
  // The geometry damage was found before the search made its own list, so it is put in front.
  r.unreproducible.insert(r.unreproducible.begin(), damages.begin(), damages.end());
  // The order must match the values of BinaryFile, because each item's file is used as an index
  // here and in json.
  const std::vector<std::string> file_names = {in.dat(), in.sim(), in.linea_dat()};

  std::vector<std::string> written_ones;
  if (!o.strict || r.unreproducible.empty()) {
    folder.make();
    // Index 0 is the line text and 1 the train text, the order in which outputs was filled.
    for (size_t k = 0; k < 2; ++k) {
      const std::string& bytes = k == 0 ? r.linea : r.treno;
      c.fs.replace(outputs[k], [&](ByteSink& s) { s.write(bytes); });
      // Recorded only after the replacement returns, so a write that throws is never reported as
      // written.
      written_ones.push_back(outputs[k]);
    }
  }
  if (o.json) {
    json(r.unreproducible, file_names, written_ones, c.out);
  } else {
    for (const Unreproducible& i : r.unreproducible) {
      c.err << unreproducible_line(i, file_names[static_cast<size_t>(i.file)]) << '\n';
    }
    if (without_geometry) {
      c.err << kProgramName << ": "
            << trf("note: no geometry file '{1}': everything but the curves is recovered",
                   in.linea_dat())
            << '\n';
    }
    // Only what the lines above prove is said of all texts; the count says what recover
    // found no text for.
    if (!written_ones.empty() && !r.unreproducible.empty()) {
      c.err << kProgramName << ": "
            << trf("error: recover found no text for these {1} part(s) of the files; the "
                   "texts give the rest",
                   r.unreproducible.size())
            << '\n';
    } else if (written_ones.empty()) {
      // Nothing written means --strict met at least one unreproducible part, so the count here is
      // at least 1.
      c.err << kProgramName << ": "
            << trf("error: recover found no text for these {1} part(s) of the files; nothing "
                   "written (--strict)",
                   r.unreproducible.size())
            << '\n';
    }
    for (const std::string& path : written_ones) c.out << trf("wrote {1}", path) << '\n';
  }
  // The result is 1 even when both texts were written, if any part of the files has no text.
  return r.unreproducible.empty() ? 0 : 1;
}

}  // namespace

CommandRun setup_recover(CLI::App& sub) {
  auto o = std::make_shared<RecoverOptions>();
  sub.add_option("DIR", o->folder, tr("the folder of the three binary files"))->required();
  add_name_options(sub, o->checked_names);
  sub.add_option("-o,--output", o->output,
                 tr("the folder for the texts (default: the current folder)"));
  sub.add_flag("--force", o->force, tr("replace texts that exist already"));
  sub.add_flag("--strict", o->strict,
               tr("write nothing unless the texts give the very same files"));
  sub.add_flag("--json", o->json, tr("print one JSON object on standard output instead"));
  // The callable shares ownership of the options, which the parser fills only after this function
  // returns.
  return [o](CommandContext& c) {
    // Set before recover starts, so the context already knows the output form if a refusal is
    // thrown.
    c.json = o->json;
    return recover(*o, c);
  };
}

}  // namespace compila
