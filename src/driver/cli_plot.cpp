/*
 * Draws a scenario as an SVG picture and supplies the loading steps that precede any drawing.
 * setup_plot ties the command line to an options object and returns a callable that runs draw.
 * Loading ends in one LoadedScenario whether the tables came from binary files, source texts or
 * the built-in data, so draw need not know the source. ShownScenario fixes the order: output
 * folder, scenario, path, then the check against the inputs. A scenario that cannot be used leaves
 * as a thrown Refusal, so the drawing step is not reached.
 */
#include "driver/cli_plot.h"
#include "base/messages.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "base/statuses.h"
#include "compiler/diagnostics_format.h"
#include "driver/diagnostic_printer.h"
#include "driver/run.h"
#include "driver/scenario_folder.h"
#include "driver/text_guards.h"
#include "inspect/dump.h"
#include "inspect/route_plot.h"
#include "inspect/route_plot_data.h"
#include "platform/temporary_files.h"
#include "scenario/line_source.h"
#include "scenario/train_source.h"

namespace compila {

namespace {

struct PlotOptions {
  ScenarioInputs in;
  std::optional<std::string> da_km;  // the stretch drawn: kilometres or a progressive
  std::optional<std::string> a_km;
  std::optional<std::string> output;  // the SVG file; by default named after the scenario
};

// A compilation that records a status or stops gives no picture; its statuses are told first.
RouteTables without_statuses(Compilation c, const std::string& linea, const std::string& treno,
                             std::ostream& err, std::string_view product) {
  // The stop is tested before the status because it carries its own message; on this path the
  // diagnostics below are not printed.
  if (c.error_stop)
    throw Refusal(trf(product, trf("the compilation stopped with {1}", c.error_stop->message)));
  // The compilation is taken by value, so its tables can be moved out. This is the one path that
  // returns normally.
  if (c.scenario.codice_errore == status::none) return std::move(c.scenario);
  const DiagnosticPaths paths{linea, treno, treno};
  for (const Diagnostic& d : c.diagnostics) err << diagnostic_line(d, path_of(d, paths)) << '\n';
  throw Refusal(trf(product, trf("the compilation recorded status {1}", c.scenario.codice_errore)));
}

}  // namespace

DecodedScenario tables_from_binaries(const std::string& folder, const CheckedNames& checked_names,
                                     FileSystem& fs) {
  const FileNames names = checked_names.in(folder);
  // Every file is read (the geometry file opened) and decoded before anything is drawn.
  const std::string dat = read_input(fs, names.dat());
  const std::string sim = read_input(fs, names.sim());
  require_file(fs, names.linea_dat());
  // Ownership is shared so that the track can keep the open source after this function returns.
  std::shared_ptr<ByteSource> geo_bytes = fs.open_input(names.linea_dat());
  DecodedScenario s;
  RouteTables& t = s.tables;
  t.nome_linea = checked_names.line_1252;
  t.nome_treno = checked_names.train_1252;
  t.percorso = decode_or_refuse(names.dat(), dat, read_cells);
  t.route_created = true;
  // This is the index of the last cell, not the count: 6341 decoded cells give 6340.
  t.numero_celle = static_cast<int32_t>(t.percorso.size()) - 1;
  t.tabella = decode_or_refuse(names.sim(), sim, read_table);
  // The route length comes from the table, so the table must be decoded before the track can be
  // built.
  const int32_t length = t.tabella[entry_role::treno].fine;
  s.geometry = decoded_or_refused(
      names.linea_dat(), [&] { return std::make_shared<const FileTrack>(geo_bytes, length); });
  // Points sit at both ends of the stretch, so 317001 points make a length of 317000.
  t.lunghezza_estesa = static_cast<int32_t>(s.geometry->points()) - 1;
  return s;
}

void add_scenario_inputs(CLI::App& sub, ScenarioInputs& in) {
  CLI::Option* linea =
      sub.add_option("LINE", in.linea_txt, tr("a line source text, compiled as by compile"));
  CLI::Option* treno = sub.add_option("TRAIN", in.treno_txt, tr("the train source text"));
  // Needing each other makes the texts all or nothing: a lone LINE is a usage error, and
  // load_scenario sees both or neither.
  linea->needs(treno);
  treno->needs(linea);
  CLI::Option* binaries = sub.add_option(
      "--from-binaries", in.from_binaries,
      tr("the folder of the three binary files (the one scenario there, or the one that "
         "--linea and --treno name)"));
  binaries->excludes(linea);
  binaries->excludes(treno);
  add_name_options(sub, in.checked_names);
}

LoadedScenario load_scenario(const ScenarioInputs& in, CommandContext& c,
                             std::string_view product) {
  LoadedScenario s;
  if (in.from_binaries) {
    s.checked_names = names_in_folder(c.fs, *in.from_binaries, in.checked_names);
    DecodedScenario decoded = tables_from_binaries(*in.from_binaries, s.checked_names, c.fs);
    s.t = std::move(decoded.tables);
    s.geometry = std::move(decoded.geometry);
    const FileNames names = s.checked_names.in(*in.from_binaries);
    // The paths are kept so that ShownScenario can refuse an output that would replace one of
    // them.
    s.inputs = {
        {names.dat(), kInputFile}, {names.sim(), kInputFile}, {names.linea_dat(), kInputFile}};
  } else if (in.linea_txt && in.treno_txt) {
    // Both texts are checked before either is compiled; pointers spare copying the two paths.
    for (const std::string* path : {&*in.linea_txt, &*in.treno_txt}) require_text(c.fs, *path);
    refuse_unreadable_texts(c.fs, *in.linea_txt, *in.treno_txt);
    s.checked_names = names_from_texts(in.checked_names, *in.linea_txt, *in.treno_txt);
    s.t = without_statuses(compile_texts(c.fs, s.checked_names, *in.linea_txt, *in.treno_txt, true),
                           *in.linea_txt, *in.treno_txt, c.err, product);
    s.inputs = {{*in.linea_txt, kInputText}, {*in.treno_txt, kInputText}};
  } else {
    // No file is read here, so the inputs stay empty and the overwrite check has nothing to
    // compare.
    s.checked_names = names_or_defaults({}, kNomeLinea, kNomeTreno);
    s.t =
        without_statuses(compile_built_in(true), "built-in line", "built-in train", c.err, product);
  }
  return s;
}

// Initialisers run in member declaration order, which matters here: the default path reads names
// that exist only once the scenario is loaded. Line "Torvellanza_Marsega" and train "KT 730" with
// ".svg" give "Torvellanza_Marsega_KT 730.svg".
ShownScenario::ShownScenario(const ScenarioInputs& in, const std::optional<std::string>& output,
                             std::string_view extension, CommandContext& c,
                             std::string_view refusal)
    : folder(c, output ? folder_of(*output) : ""),
      scenario(load_scenario(in, c, refusal)),
      path(output ? *output
                  : scenario.checked_names.line_utf8 + "_" + scenario.checked_names.train_utf8 +
                        std::string(extension)) {
  refuse_outputs_over_inputs(c.fs, {path}, scenario.inputs);
}

namespace {

int draw(const PlotOptions& o, CommandContext& c) {
  // This object must live until the picture is written, because it holds the output folder. The
  // message stays a template whose {1} without_statuses fills.
  const ShownScenario shown(o.in, o.output, ".svg", c, N_("no picture: {1}"));
  const LoadedScenario& s = shown.scenario;
  const std::string& path = shown.path;
  try {
    if (o.da_km || o.a_km) {
      RoutePlotData d = collect_plot_data(s.t, s.geometry);
      // A missing bound falls back to the route's own end, 0 or the full length. Places are
      // resolved inside the try, so one off the route is refused like any other drawing failure.
      narrow_plot(d, {o.da_km ? place_on_route(d, *o.da_km) : 0,
                      o.a_km ? place_on_route(d, *o.a_km) : d.length});
      write_route_plot(c.fs, path, d);
    } else {
      write_route_plot(c.fs, path, collect_plot_data(s.t, s.geometry));
    }
  } catch (const PlotError& e) {
    throw Refusal(trf("cannot draw the picture: {1}", e.what()));
  }
  c.out << trf("wrote {1}", path) << '\n';
  return 0;
}

}  // namespace

// The parser fills the options after this function has returned and the callable reads them later
// still, so the callable's copy of the shared pointer keeps them alive.
CommandRun setup_plot(CLI::App& sub) {
  auto o = std::make_shared<PlotOptions>();
  sub.footer(
      tr("Without LINE and TRAIN or --from-binaries: the built-in scenario. A scenario that "
         "records a status, or a damaged file, gives no picture."));
  add_scenario_inputs(sub, o->in);
  sub.add_option("--from-km", o->da_km,
                 tr("draw the route from here: kilometres of route (20, 20.5) or a kilometric "
                    "progressive (117+800, its first place)"));
  sub.add_option("--to-km", o->a_km, tr("draw the route up to here, in the same forms"));
  sub.add_option("-o,--output", o->output,
                 tr("the SVG file (default: LINE_TRAIN.svg in the current folder)"));
  return [o](CommandContext& c) { return draw(*o, c); };
}

}  // namespace compila
