/*
 * Reads the scenario's source texts again, line by line, to tie places on the route to the file
 * and line that set them. The function placed_records does the parsing: it splits rows at commas,
 * matches the keyword to a known kind and works out the stretch a record covers. The JSON for the
 * page and the search for a line's position both build on its result and on its order, file by
 * file and line by line. Rows it cannot place are passed over without an error.
 */
#include "inspect/route_view_sources.h"

#include <array>
#include <charconv>
#include <map>

#include "base/json_text.h"
#include "inspect/dump_json.h"

namespace compila {

namespace {

// The kinds whose value holds from their position up to the next record of the same kind.
constexpr std::array<std::string_view, 3> kHeldUntilNext = {"gradient", "speed limit", "adhesion"};
// The value that gives a record's length from its position, by kind.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kLengthValue = {
    std::pair{"curve", "length"}, std::pair{"slowdown", "l"}};
// The turn of each curve class is a fixed radius (class 1 to 6).
constexpr std::array<int, 6> kRadius = {10000, 5000, 2500, 1000, 500, 333};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Reads the leading whole number and ignores what follows, so "12.5" gives 12. Empty text, text
// that is no number and a value too large for the type all give 0.
int64_t number(std::string_view s) {
  s = trim(s);
  int64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// The first matching kind in the list wins. Kinds of the general part and kinds without a position
// are left out, so a kind returned from here has a usable position index.
const RecordKind* route_kind(SourceText text, std::string_view keyword) {
  for (const RecordKind& k : record_kinds()) {
    if (k.text != text || k.part == TextPart::general || k.position_value < 0) continue;
    if (keyword_matches(k, keyword)) return &k;
  }
  return nullptr;
}

int value_index(const RecordKind& k, std::string_view name) {
  for (size_t i = 0; i < k.values.size(); ++i) {
    if (k.values[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The curve's side and class from its keyword field: the first of the digits 1 to 6 it holds,
// and left when it holds an "s" in either case.
std::pair<bool, int> curve_shape(std::string_view keyword) {
  int klass = 0;
  // The search goes by digit and not by place in the text: a keyword holding "62" gives class 2.
  // Class 0 means that no digit from 1 to 6 was found.
  for (char d = '1'; d <= '6' && klass == 0; ++d) {
    if (keyword.find(d) != std::string_view::npos) klass = d - '0';
  }
  const bool left = keyword.find_first_of("sS") != std::string_view::npos;
  return {left, klass};
}

}  // namespace

std::vector<PlacedRecord> placed_records(const std::vector<ViewSource>& sources,
                                         int64_t route_length) {
  std::vector<PlacedRecord> out;
  for (size_t f = 0; f < sources.size(); ++f) {
    std::string_view text = sources[f].text;
    // Starts afresh for each file, so a record is never ended by one from another file.
    std::map<const RecordKind*, size_t> last_held;
    int line = 0;
    while (!text.empty()) {
      // Counted before any row is skipped, so the numbers are those of the text itself, starting
      // at 1.
      ++line;
      const size_t end = text.find('\n');
      std::string_view row = text.substr(0, end);
      text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      std::vector<std::string_view> fields;
      for (size_t at = 0;;) {
        const size_t comma = row.find(',', at);
        // Empty fields are kept, so the values after them hold their index.
        fields.push_back(row.substr(at, comma == std::string_view::npos ? row.npos : comma - at));
        if (comma == std::string_view::npos) break;
        at = comma + 1;
      }
      const std::string_view keyword = trim(fields[0]);
      if (keyword.empty() || keyword.find('-') != std::string_view::npos) continue;
      const RecordKind* k = route_kind(sources[f].kind, keyword);
      if (k == nullptr || fields.size() < 2) continue;
      PlacedRecord r;
      r.file = f;
      r.line = line;
      r.kind = k;
      r.keyword = keyword;
      // The keyword is field 0, so value 0 is the field after it; the kinds' value indexes count
      // in this way.
      for (size_t i = 1; i < fields.size(); ++i) r.values.emplace_back(trim(fields[i]));
      // A value the row lacks, or the index -1 from value_index, counts as 0.
      const auto value = [&](int i) {
        return i >= 0 && static_cast<size_t>(i) < r.values.size() ? number(r.values[i]) : 0;
      };
      r.from = value(k->position_value);
      r.to = r.from;
      if (k->span) r.to = value(1);
      for (const auto& [kind, name] : kLengthValue) {
        if (k->name == kind) r.to = r.from + value(value_index(*k, name));
      }
      for (std::string_view held : kHeldUntilNext) {
        if (k->name != held) continue;
        // A held record runs to the end of the route until a later one of its kind cuts it short.
        // With gradients at 1000 and 3500 on a 20000 m route, the first is set to 20000 and then
        // to 3500, and the second keeps 20000. "Later" means later in the file, not farther along
        // the route.
        r.to = route_length;
        const auto before = last_held.find(k);
        if (before != last_held.end()) out[before->second].to = r.from;
        // The index this record gets from push_back below, so it must be taken before that call.
        // An index stays valid when the vector grows; a pointer would not.
        last_held[k] = out.size();
      }
      out.push_back(std::move(r));
    }
  }
  return out;
}

std::string route_view_sources_json(const std::vector<ViewSource>& sources, int64_t route_length,
                                    const std::vector<CellOrigin>& origins) {
  std::string out = "{\"files\":[";
  for (size_t f = 0; f < sources.size(); ++f) {
    out += f > 0 ? "," : "";
    out += "{\"name\":" + json_string(sources[f].name) +
           ",\"path\":" + json_string(sources[f].path) + "}";
  }
  out += "],\"records\":[";
  std::string curves;
  const std::vector<PlacedRecord> records = placed_records(sources, route_length);
  for (size_t i = 0; i < records.size(); ++i) {
    const PlacedRecord& r = records[i];
    const std::string where = std::to_string(r.file) + "," + std::to_string(r.line);
    out += i > 0 ? "," : "";
    out += "[" + where + "," + json_string(r.kind->name) + "," + std::to_string(r.from) + "," +
           std::to_string(r.to) + "]";
  }
  // The curves, with the shape their keyword gives.
  for (const PlacedRecord& r : records) {
    if (r.kind->name != "curve") continue;
    const auto [left, klass] = curve_shape(r.keyword);
    curves += curves.empty() ? "" : ",";
    curves += "[" + std::to_string(r.from) + "," + std::to_string(r.to - r.from) + ",\"" +
              (left ? "left" : "right") + "\"," + std::to_string(klass) + "," +
              std::to_string(klass > 0 ? kRadius[static_cast<size_t>(klass - 1)] : 0) + "," +
              std::to_string(r.file) + "," + std::to_string(r.line) + "]";
  }
  out += "],\"curves\":[" + curves + "],\"origins\":[";
  bool first = true;
  for (size_t c = 0; c < origins.size(); ++c) {
    const CellOrigin& o = origins[c];
    // Only cells with a line number above 0 that come from the line's or the train's text are
    // listed; their index goes out with them, as the list has gaps.
    if (o.riga <= 0 || (o.source != StatusSource::linea && o.source != StatusSource::treno))
      continue;
    out += first ? "[" : ",[";
    out += std::to_string(c) + (o.source == StatusSource::linea ? ",0," : ",1,") +
           std::to_string(o.riga) + "]";
    first = false;
  }
  out += "]}";
  return out;
}

int64_t position_of_line(const std::vector<ViewSource>& sources, int64_t route_length, size_t file,
                         int line) {
  int64_t found = -1;
  for (const PlacedRecord& r : placed_records(sources, route_length)) {
    if (r.file == file && r.line <= line) found = r.from;
  }
  return found;
}

}  // namespace compila
