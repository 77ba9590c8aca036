/*
 * Writes the viewer page's data as JSON straight into a byte sink, with string versions that run
 * the same writers into memory. The drawing data is one object put together by small helpers,
 * which must run between the opening and the closing brace and after the first member, because the
 * members they write begin with their own comma. Cells and table take another way: they are
 * encoded to their binary records and decoded again, so the page shows what a reader of those
 * records would see.
 */
#include "inspect/route_view_data.h"

#include <array>
#include <initializer_list>

#include "inspect/dump.h"
#include "inspect/dump_json.h"
#include "inspect/page_sinks.h"
#include "inspect/route_plot_simplify.h"
#include "inspect/svg_writer.h"
#include "output/binary_writers.h"
#include "scenario/binary_format.h"

namespace compila {

namespace {

std::string n(int64_t v) {
  return std::to_string(v);
}

// Pieces are appended, not chained with +: GCC 12 warns falsely about such chains.
void add(std::string& out, std::initializer_list<std::string_view> pieces) {
  // The views may point into temporary strings made in the caller's braces. Those live until the
  // end of the calling statement, so the pieces must be used here and not kept.
  for (std::string_view p : pieces) out.append(p);
}
void add(ByteSink& out, std::initializer_list<std::string_view> pieces) {
  for (std::string_view p : pieces) out.write(p);
}

void runs(ByteSink& out, std::string_view name, const std::vector<PlotRun>& rs) {
  // The leading comma means that a member has to stand before this one in the object.
  add(out, {",\"", name, "\":["});
  for (size_t i = 0; i < rs.size(); ++i) {
    add(out,
        {i > 0 ? "," : "", "[", n(rs[i].inizio), ",", n(rs[i].fine), ",", n(rs[i].value), "]"});
  }
  out.write("]");
}

void marks(ByteSink& out, std::string_view name, const std::vector<PlotMark>& ms) {
  add(out, {",\"", name, "\":["});
  for (size_t i = 0; i < ms.size(); ++i) {
    add(out, {i > 0 ? "," : "", "[", n(ms[i].posizione), ",", n(ms[i].value), "]"});
  }
  out.write("]");
}

void track(ByteSink& out, const RoutePlotData& d) {
  // The track must hold at least one point, since the last index is its size less one.
  const size_t last = d.track.size() - 1;
  // The metres go out as the points are found; their coordinates follow them.
  std::string x, y;
  out.write(",\"track\":{\"m\":[");
  // One pass feeds three lists. The metres go straight to the sink, while x and y wait in strings
  // because a JSON object's members follow one another.
  simplify_track(d.track, 0, last, kViewTrackTolerance, {}, true, [&](const KeptPoint& k) {
    // Taken before x grows, so the first kept point gets no comma in any of the three lists.
    const std::string_view sep = x.empty() ? "" : ",";
    add(out, {sep, n(static_cast<int64_t>(k.index))});
    add(x, {sep, format_fixed(k.point.x, 1)});
    add(y, {sep, format_fixed(k.point.y, 1)});
  });
  add(out, {"],\"x\":[", x, "],\"y\":[", y, "]}"});
}

// "13:41:00" from seconds since midnight; "" for a station without a time (0).
std::string time_text(int32_t seconds) {
  if (seconds == 0) return "";
  const auto two = [](int64_t v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  // A negative time shows as 00:00:00. For 49260 the parts are 13 hours, 821 % 60 = 41 minutes and
  // 0 seconds. Hours do not wrap at midnight: 90000 gives 25:00:00.
  const int64_t s = seconds < 0 ? 0 : seconds;
  return two(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
}

void stations(ByteSink& out, const RouteTables& t, const RoutePlotData& d) {
  out.write(",\"stations\":[");
  for (size_t i = 0; i < d.stations.size(); ++i) {
    const PlotStation& s = d.stations[i];
    // The picture's station carries no time, so it is fetched from the table through the entry
    // number, which must be a valid index there.
    const VoceTabella& v = t.tabella[static_cast<size_t>(s.entry)];
    add(out,
        {i > 0 ? "," : "", "{\"entry\":", n(s.entry), ",\"name\":", json_string(s.nome),
         ",\"position\":", n(s.posizione), ",\"time\":", json_string(time_text(v.orario)), "}"});
  }
  out.write("]");
}

// A caption is found through the sign cell that names its entry.
void captions(ByteSink& out, const RouteTables& t, const RoutePlotData& d) {
  out.write(",\"captions\":[");
  // Cells are skipped along the way, so the index cannot tell whether a comma is due; this flag
  // can.
  bool first = true;
  for (size_t c = 1; c < t.percorso.size(); ++c) {
    const CellaPercorso& k = t.percorso[c];
    const int32_t p = cell_position(static_cast<int64_t>(c));
    if (k.tipo != cell_kind::cartello || p > d.length) continue;
    // The cell's value serves as a table index below, so zero, negative and too large values are
    // passed over.
    if (k.valore_1 <= 0 || k.valore_1 >= kTableEntries) continue;
    const std::string name = utf8_from_1252(t.tabella[static_cast<size_t>(k.valore_1)].nome);
    add(out, {first ? "" : ",", "{\"entry\":", n(k.valore_1), ",\"name\":", json_string(name),
              ",\"position\":", n(p), ",\"cell\":", n(static_cast<int64_t>(c)), "}"});
    first = false;
  }
  out.write("]");
}

// The fastest run as [metre, km/h] pairs, and the railway findings with their place.
void railway(ByteSink& out, const RoutePlotData& d) {
  out.write(",\"fastest\":[");
  for (size_t i = 0; i < d.fastest.size(); ++i) {
    add(out, {i > 0 ? "," : "", "[", format_fixed(d.fastest[i].x, 1), ",",
              format_fixed(d.fastest[i].y, 1), "]"});
  }
  out.write("],\"findings\":[");
  for (size_t i = 0; i < d.findings.size(); ++i) {
    const PlotFinding& f = d.findings[i];
    add(out, {i > 0 ? "," : "", "{\"position\":", n(f.posizione), ",\"code\":", json_string(f.code),
              ",\"message\":", json_string(f.message), "}"});
  }
  out.write("]");
}

}  // namespace

void write_route_view_json(ByteSink& out, const RouteTables& t, const RoutePlotData& d) {
  // The only member without a leading comma; it has to stay first.
  add(out, {"{\"line\":", json_string(d.nome_linea)});
  add(out, {",\"train\":", json_string(d.nome_treno), ",\"length\":", n(d.length),
            ",\"cell_metres\":", n(kCellMetres), ",\"references\":["});
  for (size_t i = 0; i < d.references.size(); ++i) {
    add(out,
        {i > 0 ? "," : "", "[", n(d.references[i].inizio), ",", n(d.references[i].offset), "]"});
  }
  out.write("]");
  track(out, d);
  out.write(",\"heights\":[");
  for (size_t i = 0; i < d.heights.size(); ++i) {
    add(out, {i > 0 ? "," : "", format_fixed(d.heights[i], 2)});
  }
  out.write("]");
  runs(out, "gradients", d.gradients);
  runs(out, "speeds", d.speeds);
  runs(out, "montagna", d.montagna);
  runs(out, "slowdowns", d.slowdowns);
  out.write(",\"signals\":[");
  for (size_t i = 0; i < d.signals.size(); ++i) {
    add(out, {i > 0 ? "," : "", n(d.signals[i].posizione)});
  }
  out.write("]");
  marks(out, "boards", d.boards);
  marks(out, "stops", d.stops);
  stations(out, t, d);
  captions(out, t, d);
  railway(out, d);
  out.write("}");
}

std::string route_view_json(const RouteTables& t, const RoutePlotData& d) {
  StringSink out;
  write_route_view_json(out, t, d);
  // A member of a local object is not moved by itself on return, so the explicit move saves a copy
  // of the whole text.
  return std::move(out.bytes);
}

void write_route_view_cells_json(ByteSink& out, const RouteTables& t) {
  // Each cell goes to its record and back, one at a time, as the ".dat" file would give it.
  const auto cell = [&](size_t c) {
    // The record lives only for this call, and the decoded cell is returned by value, so
    // cells_json can ask for one cell after another without a second copy of the route.
    std::array<char, kCellBytes> record;
    encode_cell(record.data(), t.percorso[c]);
    return decode_cell(record.data());
  };
  SinkStream stream(out);
  cells_json(stream, t.percorso.size(), cell, {km_references(t.tabella), ""});
  // Hands on what the stream may still hold before the caller writes more to the same sink.
  stream.flush();
}

void write_route_view_table_json(ByteSink& out, const RouteTables& t) {
  // The table is written in full to memory first, because read_table takes the bytes of the
  // finished records.
  StringSink records;
  write_table(records, t);
  SinkStream stream(out);
  table_json(stream, read_table(records.bytes));
  stream.flush();
}

std::string route_view_cells_json(const RouteTables& t) {
  StringSink out;
  write_route_view_cells_json(out, t);
  return std::move(out.bytes);
}

std::string route_view_table_json(const RouteTables& t) {
  StringSink out;
  write_route_view_table_json(out, t);
  return std::move(out.bytes);
}

std::string json_per_html(std::string json) {
  StringSink out;
  ScriptTextSink script(out);
  script.write(json);
  return std::move(out.bytes);
}

}  // namespace compila
