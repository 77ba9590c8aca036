#include "driver/cli_commands.h"
#include "base/messages.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <set>
#include <vector>

#include "base/file_names.h"
#include "base/statuses.h"
#include "compiler/diagnostics_format.h"
#include "documents/document_files.h"
#include "driver/cli_documents.h"
#include "driver/cli_shared.h"
#include "driver/diagnostic_printer.h"
#include "driver/railway_report.h"
#include "driver/run.h"
#include "driver/scenario_folder.h"
#include "driver/text_guards.h"
#include "inspect/dump.h"
#include "inspect/dump_format.h"
#include "inspect/dump_geometry.h"
#include "inspect/dump_json.h"
#include "inspect/kilometre_references.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"
#include "scenario/strict_reading.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

struct CompileCommandOptions {
  std::string line_path;   // the author's line text, never changed or deleted
  std::string train_path;  // the author's train text, likewise
  std::string folder = ".";
  GivenNames given_names;
  bool no_geometry = false;  // j = 0: no geometry built, no "_linea.dat" written
  bool keep_going = false;   // write the files even with a status recorded
  bool strict = false;       // --strict: every warning is an error, nothing is written
  bool lenient = false;      // --lenient: every error of the reading is a warning
  bool json = false;
  bool documents = false;            // --documents: the driver documents too, drawn from the texts
  std::vector<std::string> allowed;  // --allow: railway codes not to tell
};

// The options compile and check share.
void add_compile_options(CLI::App& sub, CompileCommandOptions& o) {
  sub.add_option("LINE", o.line_path, tr("the line source text (X_linea.txt names the line X)"))
      ->required();
  sub.add_option("TRAIN", o.train_path, tr("the train source text (X_T-.txt names the train T)"))
      ->required();
  add_name_options(sub, o.given_names);
  sub.add_flag("--no-geometry", o.no_geometry,
               tr("build no plan-view geometry and write no _linea.dat file"));
  sub.add_flag("--json", o.json, tr("print one JSON object on standard output instead"));
  CLI::Option* strict =
      sub.add_flag("--strict", o.strict,
                   tr("treat every warning of the reading as an error: exit 1, write nothing"));
  sub.add_flag("--lenient", o.lenient,
               tr("read the texts as the simulator's reader does: the errors of the strict "
                  "reading are told as warnings, and the files are those that reader gives"))
      ->excludes(strict);
  sub.add_option("--allow", o.allowed,
                 tr("do not tell the railway warnings of this code (curve-speed, ...); may be "
                    "given again"))
      ->check([](const std::string& code) {
        return railway_code_named(code) ? std::string()
                                        : trf("`{1}` is no railway warning code", code);
      });
}

std::set<RailwayCode> allowed_codes(const CompileCommandOptions& o) {
  std::set<RailwayCode> out;
  for (const std::string& code : o.allowed) {
    if (const std::optional<RailwayCode> c = railway_code_named(code)) out.insert(*c);
  }
  return out;
}

// The text a diagnostic's line number points into, or "" when it names none.
std::string text_of(const Diagnostic& d, const CompileCommandOptions& o, FileSystem& fs) {
  const std::string* path = d.where.file == DiagnosticFile::line_text    ? &o.line_path
                            : d.where.file == DiagnosticFile::train_text ? &o.train_path
                                                                         : nullptr;
  if (path == nullptr || d.where.line <= 0) return "";
  try {
    return fs.read(*path);
  } catch (const FileError&) {
    return "";  // the line itself is only a help; the diagnostic above stands without it
  }
}

// The strict reading of both texts; no warnings when a text cannot be read, since the
// compilation reports that itself.
StrictReport read_strictly(const CompileCommandOptions& o, FileSystem& fs) {
  try {
    return strict_reading(fs.read(o.line_path), fs.read(o.train_path),
                          fs.same_file(o.line_path, o.train_path));
  } catch (const FileError&) {
    return {};
  }
}

// A finding of the railway checks: it says how a train would run the line, not how the
// texts are read, so --strict leaves it a warning; --allow CODE is what silences it.
bool is_railway_finding(const Diagnostic& d) {
  return railway_code_named(d.code).has_value();
}

// The severity a diagnostic is told with: --strict makes a warning of the reading an error,
// --lenient an error a warning; a railway finding stays a warning.
Severity shown_severity(const Diagnostic& w, const CompileCommandOptions& o) {
  if (o.strict && w.severity == Severity::warning && !is_railway_finding(w)) {
    return Severity::error;
  }
  if (o.lenient && w.severity == Severity::error) return Severity::warning;
  return w.severity;
}

// How many diagnostics are told as errors, those not listed included.
size_t shown_errors(const StrictReport& r, const CompileCommandOptions& o) {
  if (o.lenient) return 0;
  size_t n = o.strict ? r.not_listed : r.not_listed_errors;
  for (const Diagnostic& d : r.warnings) n += shown_severity(d, o) == Severity::error ? 1 : 0;
  return n;
}

// Whether the reading refuses the texts: an error, or under --strict a warning of the
// reading too.
bool reading_refused(const StrictReport& r, const CompileCommandOptions& o) {
  return shown_errors(r, o) > 0;
}

// "1 station" or "N stations": each form a message of its own, with the number as its value.
std::string counted(int n, const char* one, const char* many) {
  return trf(n == 1 ? one : many, n);
}

// What a clean `check` prints: what the scenario holds and how many warnings it gave.
std::string check_summary(const StrictReport& r) {
  return trf("ok: {1} m of route, {2}, {3}, {4}; {5}", r.summary.route_length.value_or(0),
             counted(r.summary.stations, N_("{1} station"), N_("{1} stations")),
             counted(r.summary.signals, N_("{1} signal"), N_("{1} signals")),
             counted(r.summary.slowdowns, N_("{1} slowdown"), N_("{1} slowdowns")),
             counted(static_cast<int>(r.warning_count()), N_("{1} warning"), N_("{1} warnings")));
}

// `refusal`: a refusal that came after the compilation (a failed write); under --json it is
// the last diagnostic, otherwise the command tells it as any refusal. Under --strict every
// warning is told as an error, under --lenient every error of the reading as a warning.
void report(const Compilation& comp, const CompileCommandOptions& o, const std::string& cells_file,
            const std::vector<std::string>& written, const StrictReport& reading, CommandContext& c,
            const std::optional<std::string>& refusal = std::nullopt) {
  const DiagnosticPaths paths{o.line_path, o.train_path, cells_file};
  std::vector<Diagnostic> told = reading.warnings;
  for (Diagnostic& d : told) d.severity = shown_severity(d, o);
  const RouteTables& t = comp.scenario;
  told.insert(told.end(), comp.diagnostics.begin(), comp.diagnostics.end());
  if (!o.json) {
    for (size_t i = 0; i < told.size(); ++i) {
      const Diagnostic& d = told[i];
      c.err << diagnostic_report(d, path_of(d, paths), text_of(d, o, c.fs));
      if (i + 1 == reading.warnings.size() && reading.not_listed > 0) {
        c.err << kProgramName << ": " << trf("{1} more diagnostics not listed", reading.not_listed)
              << '\n';
      }
    }
    for (const std::string& path : written) c.out << trf("wrote {1}", path) << '\n';
    return;
  }
  if (refusal) told.push_back(refusal_diagnostic(*refusal, o.folder));
  // The reading's diagnostics by the severity they are told with, those not listed included.
  const size_t errors = shown_errors(reading, o);
  c.out << "{\"codice_errore\":" << t.codice_errore
        << ",\"posizione_errore\":" << t.posizione_errore
        << ",\"warnings\":" << reading.warning_count() - errors << ",\"errors\":" << errors
        << ",\"diagnostics\":[";
  for (size_t i = 0; i < told.size(); ++i) {
    c.out << (i > 0 ? "," : "") << diagnostic_json(told[i], paths);
  }
  c.out << "],\"files_written\":[";
  for (size_t i = 0; i < written.size(); ++i) {
    c.out << (i > 0 ? "," : "") << json_string(written[i]);
  }
  const ScenarioSummary& r = reading.summary;
  c.out << "],\"summary\":{\"route_length\":"
        << (r.route_length ? std::to_string(*r.route_length) : "null")
        << ",\"stations\":" << r.stations << ",\"signals\":" << r.signals
        << ",\"slowdowns\":" << r.slowdowns << "}}\n";
}

int compile_command(const CompileCommandOptions& o, bool writes, CommandContext& c) {
  // The output folder is held first: a replacement a stopped run left there is finished
  // before its texts are read.
  std::optional<OutputFolder> output;
  if (writes) output.emplace(c, o.folder);
  for (const std::string* path : {&o.line_path, &o.train_path}) require_text(c.fs, *path);
  refuse_unreadable_texts(c.fs, o.line_path, o.train_path);
  const CheckedNames checked = names_from_texts(o.given_names, o.line_path, o.train_path);
  const FileNames names = checked.in(o.folder);
  const bool geometry = !o.no_geometry;
  const std::vector<std::string> outputs = binary_files(names, geometry ? 1 : 0);
  if (writes) {
    std::vector<std::string> all = outputs;
    if (o.documents) {
      for (const std::string& path : driver_document_paths(names)) all.push_back(path);
    }
    refuse_outputs_over_inputs(c.fs, all, {{o.line_path, kInputText}, {o.train_path, kInputText}});
  }

  StrictReport reading = read_strictly(o, c.fs);
  const Compilation comp = compile_texts(c.fs, checked, o.line_path, o.train_path, geometry);
  const RouteTables& t = comp.scenario;
  if (!comp.error_stop) {
    for (Diagnostic& w : railway_warnings(t, reading.records, allowed_codes(o))) {
      reading.warnings.push_back(std::move(w));
    }
  }
  // An error of the reading, and under --strict a warning: nothing is written.
  const bool refused = reading_refused(reading, o);
  const std::string cells_file = checked.line_utf8 + "_" + checked.train_utf8 + ".dat";
  std::vector<std::string> written;
  // As in the built-in run, a compilation that never sized the route cells writes nothing.
  if (writes && !comp.error_stop && !refused && t.route_created &&
      (t.codice_errore == status::none || o.keep_going)) {
    output->make();
    try {
      write_binary_files(c.fs, names, t);
    } catch (const FileError& e) {
      // The files are one set: a failure before the renames leaves every target as it was,
      // one between them leaves those already renamed. The statuses still have to be told.
      written = e.replaced();
      report(comp, o, cells_file, written, reading, c, tr_failure(e));
      if (o.json) return 1;  // told as a diagnostic of the one JSON object
      throw Refusal(tr_failure(e));
    }
    written = outputs;
    if (o.documents) {
      for (const std::string& path :
           write_documents_of(c.fs, names, t, read_input(c.fs, o.train_path))) {
        written.push_back(path);
      }
    }
  }
  report(comp, o, cells_file, written, reading, c);
  const bool succeeded = t.codice_errore == status::none && !refused;
  if (succeeded && !writes && !o.json) c.out << check_summary(reading) << '\n';
  return succeeded ? 0 : 1;
}

struct SourcesOptions {
  std::string folder = ".";
  bool force = false;
};

int write_sources(const SourcesOptions& o, CommandContext& c) {
  const FileNames names{o.folder, kNomeLinea, kNomeTreno};
  OutputFolder output(c, o.folder);
  if (!o.force) {
    std::vector<std::string> present;
    for (const std::string& path : {names.linea_txt(), names.treno_txt()}) {
      if (c.fs.exists(path))
        present.push_back(trf("'{1}' exists; give --force to replace it", path));
    }
    if (!present.empty()) throw Refusal(present).about(o.folder);
  }
  refuse_outputs_over_inputs(c.fs, {names.linea_txt(), names.treno_txt()}, {});
  output.make();
  dati_linea(c.fs, names);
  c.out << trf("wrote {1}", names.linea_txt()) << '\n';
  dati_treno(c.fs, names);
  c.out << trf("wrote {1}", names.treno_txt()) << '\n';
  return 0;
}

struct DumpOptions {
  std::string file;
  bool json = false;
};

// The kilometric progressives of a route-cell file: from the table of the same scenario, the
// ".sim" of the same name beside it, when it is there and sound; otherwise none, and why.
CellProgressives progressives_beside(const FileSystem& fs, const std::string& dat) {
  const std::string sim = dat.substr(0, dat.size() - 4) + ".sim";
  const auto none = [](const std::string& why) {
    return trf("no kilometric progressives, each cell shows its metre only: {1}", why);
  };
  if (!fs.exists(sim)) return {std::nullopt, none(trf("no table file '{1}' beside it", sim))};
  try {
    return {km_references(read_table(fs.read(sim))),
            trf("kilometric progressives from the references of '{1}'", sim)};
  } catch (const DumpError& e) {
    return {std::nullopt, none(trf("'{1}' is {2}", sim, e.what()))};
  } catch (const FileError& e) {
    return {std::nullopt, none(tr_failure(e))};
  }
}

// Each file is decoded whole (the geometry as a stream), then written out record by record:
// its text never is in memory.
int dump_file(const DumpOptions& given, CommandContext& c) {
  DumpOptions o = given;
  // A folder: the route cells of the one scenario in it.
  if (c.fs.is_folder(o.file)) o.file = names_in_folder(c.fs, o.file, {}).in(o.file).dat();
  const std::optional<BinaryFile> kind = binary_file_kind(o.file);
  if (!kind) {
    throw Refusal(
        trf("cannot tell the kind of '{1}' from its name: it must end in \"_linea.dat\", \".sim\" "
            "or \".dat\"",
            o.file))
        .about(o.file);
  }
  const auto decoded = [&](auto reader) {
    return decode_or_refuse(o.file, read_input(c.fs, o.file), reader);
  };
  switch (*kind) {
    case BinaryFile::percorso: {
      const std::vector<CellaPercorso> cells = decoded(read_compiled_cells);
      const CellProgressives progressive = progressives_beside(c.fs, o.file);
      if (o.json) {
        cells_json(c.out, cells, progressive);
      } else {
        cells_text(c.out, cells, progressive);
      }
      break;
    }
    case BinaryFile::tabella: {
      const DecodedTable tabella = decoded(read_table);
      if (o.json) {
        table_json(c.out, tabella);
      } else {
        table_text(c.out, tabella);
      }
      break;
    }
    case BinaryFile::tracciato: {
      // Read as a stream: a long route's values are never all in memory.
      require_file(c.fs, o.file);
      const std::unique_ptr<ByteSource> source = c.fs.open_input(o.file);
      GeometryStream tracciato =
          decoded_or_refused(o.file, [&] { return GeometryStream(*source); });
      if (o.json) {
        track_json(c.out, tracciato);
      } else {
        track_text(c.out, tracciato);
      }
      break;
    }
  }
  return 0;
}

}  // namespace

CommandRun setup_compile(CLI::App& sub) {
  auto o = std::make_shared<CompileCommandOptions>();
  add_compile_options(sub, *o);
  sub.add_option("-o,--output", o->folder,
                 tr("the folder for the binary files (default: the current folder)"));
  sub.add_flag("--keep-going", o->keep_going, tr("write the files even when a status is recorded"));
  sub.add_flag("--documents", o->documents,
               tr("also write the train sheet, the slowdown order and the notes"));
  return [o](CommandContext& c) {
    c.json = o->json;
    return compile_command(*o, true, c);
  };
}

CommandRun setup_check(CLI::App& sub) {
  auto o = std::make_shared<CompileCommandOptions>();
  add_compile_options(sub, *o);
  return [o](CommandContext& c) {
    c.json = o->json;
    return compile_command(*o, false, c);
  };
}

CommandRun setup_sources(CLI::App& sub) {
  auto o = std::make_shared<SourcesOptions>();
  sub.add_option("-o,--output", o->folder, tr("the folder (default: the current folder)"));
  sub.add_flag("--force", o->force, tr("replace texts that exist already"));
  return [o](CommandContext& c) { return write_sources(*o, c); };
}

CommandRun setup_dump(CLI::App& sub) {
  auto o = std::make_shared<DumpOptions>();
  sub.add_option("FILE", o->file,
                 tr("the binary file, or a folder: the route cells of the one scenario there"))
      ->required();
  sub.add_flag("--json", o->json, tr("print JSON instead"));
  return [o](CommandContext& c) {
    c.json = o->json;
    return dump_file(*o, c);
  };
}

}  // namespace compila
