/*
 * Answers hover, completion and outline requests for one text from its scanned records and the
 * record table. hover_at finds the field under the position and has keyword_hover or value_hover
 * write its markdown; completion_at builds its items from the table through snippet_of;
 * document_symbols sorts chosen kinds of record by route position. Nothing is kept between calls,
 * so each answer is worked out anew from the TextView. The editor counts lines from 0 and the
 * records from 1: hover_at adds the one, and range_of leads back to the editor's positions.
 */
#include "driver/lsp_features.h"

#include <algorithm>
#include <limits>

#include "base/messages.h"
#include "base/text_encoding.h"
#include "compiler/route_tables.h"
#include "scenario/record_scan.h"

namespace compila {

namespace {

using nlohmann::json;

// A value that places something on the route: a metre from its start.
bool places_on_route(const ValueSpec& v) {
  // The unit alone does not decide: the names listed here are in metres too, but measure an extent
  // or an offset, so hover shows no route cell for them.
  return v.unit == "m" && v.name != "length" && v.name != "l" && v.name != "route length" &&
         v.name != "kilometre offset";
}

// Without kilometre references only the route cell is named, since the progressive is reckoned
// from them.
std::string where(int64_t metre, const std::vector<KmReference>& references) {
  std::string out = trf("route cell {1}", cell_of(metre));
  if (!references.empty()) {
    out += ", ";
    out += trf("km {1}", progressive_text(kilometric_progressive(references, metre)));
  }
  return out;
}

std::string range_words(const ValueSpec& v) {
  const std::string unit = v.unit.empty() ? "" : " " + std::string(v.unit);
  // The smallest int32 as lowest means that the value has no lower limit of its own, so only the
  // upper one is told.
  if (v.lowest == std::numeric_limits<int32_t>::min())
    return trf("at most {1}", std::to_string(v.highest) + unit);
  return trf("from {1} to {2}", v.lowest, std::to_string(v.highest) + unit);
}

// Both ends count, so a cursor just behind the last byte still hits the field: a keyword on bytes
// 1 to 8 has end_column 9 and takes columns 1 to 9. The max gives an empty field some width: one
// at 15-15 takes 15 and 16.
bool within(const Field& f, int line, int column) {
  return f.line == line && column >= f.column && column <= std::max(f.end_column, f.column + 1);
}

std::string keyword_hover(const RecordKind& kind) {
  std::string md = "**" + std::string(kind.name) + "** (`" + std::string(kind.keyword) + "`, " +
                   (kind.text == SourceText::line ? tr("line text") : tr("train text")) + ")\n\n" +
                   std::string(kind.meaning) + "\n\n";
  md += trf("{1} values:", kind.values.size());
  for (const ValueSpec& v : kind.values) {
    md += " ";
    md += v.name;
    // Comparing addresses works because v is a reference into kind.values; with a copy the last
    // name would get a comma as well.
    if (&v != &kind.values.back()) md += ",";
  }
  md += "\n\n```\n" + std::string(kind.example) + "\n```";
  return md;
}

// `i` counts from 0 and must lie within kind.values; the reader of the hover sees it counted from
// 1.
std::string value_hover(const RecordKind& kind, size_t i, const Field& f,
                        const std::vector<KmReference>& references) {
  const ValueSpec& v = kind.values[i];
  std::string md = "**" + trf("{1} value {2}, {3}", kind.name, i + 1, v.name) + "**";
  if (!v.unit.empty()) md += " (" + std::string(v.unit) + ")";
  md += "\n\n";
  if (!v.note.empty()) md += std::string(v.note) + "\n\n";
  // A text value has no number to parse and no range, so it leaves before the lines on limits and
  // stored value.
  if (v.width == ValueWidth::text) {
    md += "- " + tr("text, to the line end") + "\n";
    return md;
  }
  md += "- " + trf("{1}, {2}", width_name(v.width), range_words(v)) + "\n";
  // Shows the parsed number beside the one left after narrowing, so that a value the file cannot
  // hold as typed shows up as two different numbers.
  const ParsedNumber n = parse_number(f.raw);
  md +=
      "- " +
      trf("the reader takes {1}; the file holds {2}", n.value, stored_value(v.narrowing, n.value)) +
      "\n";
  if (places_on_route(v)) md += "- " + where(n.value, references) + "\n";
  return md;
}

// Builds the keyword followed by numbered placeholders, as in `keyword, ${1:first}, ${2:second}`.
// They start at 1 because snippet syntax keeps 0 for the final cursor.
std::string snippet_of(const RecordKind& kind) {
  std::string s = std::string(kind.keyword) + ", ";
  for (size_t i = 0; i < kind.values.size(); ++i) {
    if (i > 0) s += ", ";
    s += "${" + std::to_string(i + 1) + ":" + std::string(kind.values[i].name) + "}";
  }
  return s;
}

}  // namespace

json range_of(const EditorText& text, int line, int column, int end_column) {
  const int first = column > 0 ? column : 1;
  // For a whole line the end is the largest int, which relies on position_of to hold it to the
  // line's end. Otherwise the max keeps the end from falling before the start, as when
  // document_symbols passes 0 for it.
  const int last = column > 0 ? std::max(end_column, column) : std::numeric_limits<int>::max();
  const EditorPosition a = text.position_of(line, first);
  const EditorPosition b = text.position_of(line, last);
  return {{"start", {{"line", a.line}, {"character", a.character}}},
          {"end", {{"line", b.line}, {"character", b.character}}}};
}

json hover_at(const TextView& view, EditorPosition p) {
  const int line = p.line + 1;
  const int column = view.text.column_of(p);
  for (const ScannedRecord& r : scan_records(view.text.bytes(), view.which).records) {
    // Records come in text order, so none after this one can reach the line. Records that begin on
    // earlier lines must still be searched, because their values may run on to this one.
    if (r.keyword.line > line) break;
    if (within(r.keyword, line, column)) {
      return {{"contents", {{"kind", "markdown"}, {"value", keyword_hover(*r.kind)}}},
              {"range", range_of(view.text, line, r.keyword.column, r.keyword.end_column)}};
    }
    for (size_t i = 0; i < r.values.size(); ++i) {
      const Field& f = r.values[i];
      if (!within(f, line, column)) continue;
      return {{"contents",
               {{"kind", "markdown"}, {"value", value_hover(*r.kind, i, f, view.references)}}},
              {"range", range_of(view.text, line, f.column, f.end_column)}};
    }
  }
  return nullptr;
}

json completion_at(const TextView& view, EditorPosition p) {
  json items = json::array();
  // Both offsets are into the UTF-8 text, so their difference is the part of the line before the
  // cursor. A comma in it means that the keyword is already finished.
  const size_t start = view.text.offset_of({p.line, 0});
  const size_t at = view.text.offset_of(p);
  // Only in the keyword field: nothing but the keyword typed so far before the position.
  if (view.text.utf8().substr(start, at - start).find(',') != std::string::npos)
    return {{"isIncomplete", false}, {"items", items}};
  for (const RecordKind& kind : record_kinds()) {
    if (kind.text != view.which) continue;
    // insertTextFormat has to go with the snippet: without it the editor would insert the
    // placeholders as plain characters.
    items.push_back({{"label", std::string(kind.keyword)},
                     {"kind", 15},
                     {"detail", std::string(kind.name)},
                     {"documentation", {{"kind", "markdown"}, {"value", keyword_hover(kind)}}},
                     {"insertTextFormat", 2},
                     {"insertText", snippet_of(kind)}});
    // Other spellings insert just themselves and a comma; the main keyword is skipped because its
    // snippet is already in the list.
    for (const std::string_view spelling : kind.spellings) {
      if (spelling == kind.keyword) continue;
      items.push_back({{"label", std::string(spelling)},
                       {"kind", 14},
                       {"detail", std::string(kind.name)},
                       {"insertText", std::string(spelling) + ", "}});
    }
  }
  for (const char* header : {"[generale]", "[fine]"})
    items.push_back({{"label", header}, {"kind", 14}, {"insertText", header}});
  return {{"isIncomplete", false}, {"items", items}};
}

json document_symbols(const TextView& view) {
  struct Entry {
    int64_t position;
    json symbol;
  };
  std::vector<Entry> entries;
  for (const ScannedRecord& r : scan_records(view.text.bytes(), view.which).records) {
    const std::string_view name = r.kind->name;
    int kind = 0;
    if (name == "station") kind = 3;
    if (name == "signal") kind = 24;
    if (name == "slowdown") kind = 14;
    if (name == "curve") kind = 12;
    // Kind 0 marks a record the outline leaves out. One without values goes too, because values[0]
    // and values.back() are read below.
    if (kind == 0 || r.values.empty()) continue;
    const int64_t position = parse_number(r.values[0].raw).value;
    std::string label;
    // A station's name is its last value, but only when none is missing; in a short record the
    // last value would be some other field, so the keyword serves as label.
    if (name == "station" && r.values.size() == r.kind->values.size()) {
      label = std::string(r.values.back().raw);
    } else {
      label = std::string(r.keyword.raw);
      if (name == "slowdown" && r.values.size() > 1)
        label += " " + std::string(r.values[1].raw) + " km/h";
      if (name == "curve" && r.values.size() > 1)
        label += " " + std::string(r.values[1].raw) + " m";
    }
    const int last_line = r.values.back().line;
    const int last_end = r.values.back().end_column;
    json range = range_of(view.text, r.keyword.line, r.keyword.column, 0);
    // The record may end on a later line than its keyword, so the end is taken from the last value
    // and replaces the provisional one.
    range["end"] = range_of(view.text, last_line, last_end, last_end)["end"];
    // The raw bytes are Windows-1252 and JSON needs UTF-8, hence the conversion. A station whose
    // name is empty falls back to its keyword, since the protocol wants a name that is not empty.
    entries.push_back(
        {position,
         {{"name", cp1252_in_utf8(label.empty() ? std::string(r.keyword.raw) : label)},
          {"detail", trf("{1} m, {2}", position, where(position, view.references))},
          {"kind", kind},
          {"range", range},
          {"selectionRange",
           range_of(view.text, r.keyword.line, r.keyword.column, r.keyword.end_column)}}});
  }
  // A stable sort keeps records at the same metre in text order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.position < b.position; });
  json out = json::array();
  for (Entry& e : entries) out.push_back(std::move(e.symbol));
  return out;
}

}  // namespace compila
