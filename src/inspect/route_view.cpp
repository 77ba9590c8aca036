/*
 * Assembles the route viewer's page from a fixed template and JSON taken from the compiled tables.
 * The drawing data is collected first, each piece is escaped for the place it goes to, and one
 * pass over the template puts them all in. A served page differs in its policy and its live flag,
 * and can load the same four JSON parts again as one bare object. Writing to a file starts after
 * the page is complete in memory.
 */
#include "inspect/route_view.h"

#include <map>

#include "inspect/route_plot_data.h"
#include "inspect/route_view_assets.h"
#include "inspect/route_view_data.h"
#include "inspect/svg_writer.h"

namespace compila {

namespace {

// Fills the template's places in one pass, so that a piece that happens to hold a place's
// name is never filled again.
std::string fill(std::string_view page,
                 const std::map<std::string_view, std::string_view>& pieces) {
  std::string out;
  size_t at = 0;
  while (at < page.size()) {
    const size_t open = page.find('@', at);
    // Without an opening or closing sign no place can follow, and the rest of the page is copied
    // as it stands after the loop.
    if (open == std::string_view::npos) break;
    const size_t close = page.find('@', open + 1);
    if (close == std::string_view::npos) break;
    const auto piece = pieces.find(page.substr(open + 1, close - open - 1));
    if (piece == pieces.end()) {
      // Copies up to and including the opening sign and no further, because the next sign may open
      // a real place. In "a@b@TITLE@" the name "b" is unknown, so "a@" is copied and the search
      // resumes at "b", where TITLE is then found.
      out.append(page.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    out.append(page.substr(at, open - at));
    out.append(piece->second);
    at = close + 1;
  }
  out.append(page.substr(at));
  return out;
}

}  // namespace

// A page opened from a file may load nothing; a served page may ask its own server, and
// nothing else, for the news of the texts.
constexpr std::string_view kOfflinePolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:";
constexpr std::string_view kServedPolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:; "
    "connect-src 'self'";

std::string route_view_html(const RouteTables& t, const ViewPage& page) {
  const RoutePlotData d = collect_plot_data(t);
  // Gives "Linea_Prova, train PR 1", or "Route" alone when neither name is set.
  std::string title = d.nome_linea.empty() ? "Route" : d.nome_linea;
  if (!d.nome_treno.empty()) title += ", train " + d.nome_treno;
  const std::string data = json_per_html(route_view_json(t, d));
  const std::string cells = json_per_html(route_view_cells_json(t));
  const std::string table = json_per_html(route_view_table_json(t));
  const std::string sources = json_per_html(page.sources_json);
  const std::string escaped_title = xml_escape(title);
  // The map holds views, not copies, so the strings built above must stay alive until the call
  // returns. POLICY and LIVE have to switch together: a live page needs the connection that the
  // served policy allows.
  return fill(route_view_template(), {{"TITLE", escaped_title},
                                      {"POLICY", page.served ? kServedPolicy : kOfflinePolicy},
                                      {"STYLE", route_view_style()},
                                      {"DATA", data},
                                      {"CELLS", cells},
                                      {"TABLE", table},
                                      {"SOURCES", sources},
                                      {"LIVE", page.served ? "true" : "false"},
                                      {"LIBRARIES", route_view_libraries()},
                                      {"SCRIPT", route_view_script()}});
}

// This is plain JSON rather than part of an HTML page, so '<' is left as it is.
std::string route_view_scenario_json(const RouteTables& t, const std::string& sources_json) {
  const RoutePlotData d = collect_plot_data(t);
  std::string out = "{\"data\":";
  out += route_view_json(t, d);
  out += ",\"cells\":";
  out += route_view_cells_json(t);
  out += ",\"table\":";
  out += route_view_table_json(t);
  out += ",\"sources\":";
  // Inserted verbatim, so the caller must pass valid JSON; "null" will do.
  out += sources_json;
  out += "}";
  return out;
}

void write_route_view(FileSystem& fs, const std::string& path, const RouteTables& t,
                      const ViewPage& view) {
  const std::string page = route_view_html(t, view);
  fs.replace(path, [&](ByteSink& sink) { sink.write(page); });
}

}  // namespace compila
