/*
 * Sets up the `view` subcommand and runs it. setup_view binds the options to a ViewOptions object
 * and returns the action to run after parsing; that action either hands over to the page server or
 * loads the scenario, collects its plot data and writes one HTML file.
 */
#include "driver/cli_view.h"
#include "base/messages.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "driver/cli_plot.h"
#include "driver/view_server.h"
#include "inspect/route_plot_data.h"
#include "inspect/route_view.h"
#include "platform/temporary_files.h"

namespace compila {

namespace {

struct ViewOptions {
  ScenarioInputs in;
  std::optional<std::string> output;  // the HTML file; by default named after the scenario
  bool serve = false;                 // serve the page on the loopback while the texts change
};

int write_page(const ViewOptions& o, CommandContext& c) {
  // Serving returns before any output path is worked out, so no page file is written here.
  if (o.serve) return serve_view(o.in, c);
  const ShownScenario shown(o.in, o.output, ".html", c, N_("no page: {1}"));
  try {
    const LoadedScenario& s = shown.scenario;
    write_route_view(c.fs, shown.path, s.t, collect_plot_data(s.t, s.geometry));
  } catch (const PlotError& e) {
    // Turned into a Refusal, so that a plot that cannot be made is reported like other refusals.
    throw Refusal(trf("cannot make the page: {1}", e.what()));
  }
  c.out << trf("wrote {1}", shown.path) << '\n';
  return 0;
}

}  // namespace

CommandRun setup_view(CLI::App& sub) {
  // Shared, because the parser fills these fields after this function has returned and the
  // returned action reads them later still.
  auto o = std::make_shared<ViewOptions>();
  sub.footer(
      tr("Without LINE and TRAIN or --from-binaries: the built-in scenario. The page holds its "
         "scripts and data and works offline. A scenario that records a status, or a damaged "
         "file, gives no page."));
  add_scenario_inputs(sub, o->in);
  sub.add_option("-o,--output", o->output,
                 tr("the HTML file (default: LINE_TRAIN.html in the current folder)"));
  CLI::Option* serve = sub.add_flag(
      "--serve", o->serve,
      tr("serve the page on 127.0.0.1 and redraw it whenever LINE or TRAIN is saved; Ctrl-C "
         "stops"));
  // The parser looks these names up at once, so both options must already have been added.
  serve->excludes("-o");
  serve->excludes("--from-binaries");
  return [o](CommandContext& c) { return write_page(*o, c); };
}

}  // namespace compila
