#include "inspect/route_view.h"

#include <functional>
#include <map>

#include "inspect/page_sinks.h"
#include "inspect/route_plot_data.h"
#include "inspect/route_view_assets.h"
#include "inspect/route_view_data.h"
#include "inspect/svg_writer.h"

namespace compila {

namespace {

// What fills one place of the template: a writer of its bytes.
using Piece = std::function<void(ByteSink&)>;

// Fills the template's places in one pass, so that a piece that happens to hold a place's
// name is never filled again.
void fill(ByteSink& out, std::string_view page, const std::map<std::string_view, Piece>& pieces) {
  size_t at = 0;
  while (at < page.size()) {
    const size_t open = page.find('@', at);
    if (open == std::string_view::npos) break;
    const size_t close = page.find('@', open + 1);
    if (close == std::string_view::npos) break;
    const auto piece = pieces.find(page.substr(open + 1, close - open - 1));
    if (piece == pieces.end()) {
      out.write(page.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    out.write(page.substr(at, open - at));
    piece->second(out);
    at = close + 1;
  }
  out.write(page.substr(at));
}

Piece text(std::string_view bytes) {
  return [bytes](ByteSink& out) { out.write(bytes); };
}

// JSON written into a script element.
Piece script(std::function<void(ByteSink&)> json) {
  return [json = std::move(json)](ByteSink& out) {
    ScriptTextSink safe(out);
    json(safe);
  };
}

}  // namespace

// A page opened from a file may load nothing; a served page may ask its own server, and
// nothing else, for the news of the texts.
constexpr std::string_view kOfflinePolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:";
constexpr std::string_view kServedPolicy =
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:; "
    "connect-src 'self'";

namespace {

// The page of the tables and their picture's content.
void write_page(ByteSink& out, const RouteTables& t, const RoutePlotData& d, const ViewPage& page) {
  std::string title = d.nome_linea.empty() ? "Route" : d.nome_linea;
  if (!d.nome_treno.empty()) title += ", train " + d.nome_treno;
  const std::string escaped_title = xml_escape(title);
  fill(out, route_view_template(),
       {{"TITLE", text(escaped_title)},
        {"POLICY", text(page.served ? kServedPolicy : kOfflinePolicy)},
        {"STYLE", text(route_view_style())},
        {"DATA", script([&](ByteSink& s) { write_route_view_json(s, t, d); })},
        {"CELLS", script([&](ByteSink& s) { write_route_view_cells_json(s, t); })},
        {"TABLE", script([&](ByteSink& s) { write_route_view_table_json(s, t); })},
        {"SOURCES", script([&](ByteSink& s) { s.write(page.sources_json); })},
        {"LIVE", text(page.served ? "true" : "false")},
        {"LIBRARIES", text(route_view_libraries())},
        {"SCRIPT", text(route_view_script())}});
}

}  // namespace

std::string route_view_html(const RouteTables& t, const ViewPage& page) {
  StringSink out;
  write_page(out, t, collect_plot_data(t), page);
  return std::move(out.bytes);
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
  // Whatever the tables cannot give is refused before the file is touched.
  write_route_view(fs, path, t, collect_plot_data(t), view);
}

void write_route_view(FileSystem& fs, const std::string& path, const RouteTables& t,
                      const RoutePlotData& d, const ViewPage& view) {
  fs.replace(path, [&](ByteSink& sink) { write_page(sink, t, d, view); });
}

}  // namespace compila
