#include "driver/cli_view.h"

#include <CLI/CLI.hpp>

#include "inspect/route_plot_data.h"
#include "inspect/route_view.h"

namespace compila {

CLI::App* aggiungi_view(CLI::App& app, OpzioniView& o) {
  CLI::App* view = app.add_subcommand(
      "view",
      "write one HTML page to explore a scenario in a browser: plan view and profile, "
      "stations, search, and the route cell under the pointer");
  view->footer(
      "Without LINE and TRAIN or --from-binaries: the built-in scenario. The page holds its "
      "scripts and data and works offline. A scenario that records a status, or a damaged "
      "file, gives no page.");
  opzioni_scenario(*view, o.scenario);
  view->add_option("-o,--output", o.uscita,
                   "the HTML file (default: LINE_TRAIN.html in the current folder)");
  return view;
}

int comando_view(const OpzioniView& o, FileSystem& fs, std::ostream& out, std::ostream& err) {
  try {
    const ScenarioScelto s = carica_scenario(o.scenario, fs, err, "page");
    const std::string path = o.uscita ? *o.uscita : s.linea + "_" + s.treno + ".html";
    write_route_view(fs, path, s.tabelle);
    out << "wrote " << path << '\n';
    return 0;
  } catch (const ScenarioRifiutato& r) {
    err << "compila_scenario: error: " << r.what() << '\n';
  } catch (const PlotError& e) {
    err << "compila_scenario: error: cannot make the page: " << e.what() << '\n';
  } catch (const std::exception& e) {
    err << "compila_scenario: error: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace compila
