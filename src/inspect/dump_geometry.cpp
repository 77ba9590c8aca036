/*
 * Formats track points as text or JSON lines straight into a caller's character buffer. Each
 * helper writes at `out` and returns the position after its last character, so calls nest and the
 * innermost piece comes first. The two dump functions pull points from a GeometryStream and leave
 * blocks and threads to TrackLines.
 */
#include "inspect/dump_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/json_text.h"
#include "base/messages.h"

namespace compila {

namespace {

// No terminator is written and room is not checked: a whole line, translated words included, must
// fit in kMaxTrackLine.
char* put(char* out, std::string_view s) {
  return std::copy(s.begin(), s.end(), out);
}

char* put_number(char* out, uint64_t v) {
  // The largest uint64_t has 20 digits.
  return std::to_chars(out, out + 20, v).ptr;
}

char* metti_json(char* out, const TrackValue& v) {
  switch (v.tipo) {
    case ValueType::empty:
      return put(out, "null");
    case ValueType::integer:
      return std::to_chars(out, out + 8, v.integer).ptr;
    case ValueType::real:
      break;
  }
  return json_number(out, v.real);
}

// A JSON number does not carry its stored type, so the tag tells an integer 1 from a double 1.
std::string_view tag_json(const TrackValue& v) {
  switch (v.tipo) {
    case ValueType::empty:
      return "\"empty\"";
    case ValueType::integer:
      return "\"int16\"";
    case ValueType::real:
      break;
  }
  return "\"double\"";
}

}  // namespace

PointLineWords::PointLineWords() : before(tr(N_("point {1}"))), empty(tr(N_("empty"))) {
  const size_t at = before.find("{1}");
  if (at == std::string::npos) return;
  after = before.substr(at + 3);
  before.erase(at);
}

char* write_value(char* out, const TrackValue& v, std::string_view empty) {
  switch (v.tipo) {
    case ValueType::empty:
      return put(out, empty);
    case ValueType::integer:
      // `out` is still the start of the text here, so "int " takes 4 of the 12 bytes and leaves 8
      // for the digits; "-32768" needs 6.
      return std::to_chars(put(out, "int "), out + 12, v.integer).ptr;
    case ValueType::real:
      break;
  }
  // Spelled out here so that a NaN reads "nan" whatever its sign.
  if (!std::isfinite(v.real)) {
    return put(out, std::isnan(v.real) ? "nan" : (v.real < 0 ? "-inf" : "inf"));
  }
  // The shortest digits that read back as the same double.
  return std::to_chars(out, out + 32, v.real).ptr;
}

char* point_text_line(char* out, size_t m, const TrackValue& x, const TrackValue& y,
                      const PointLineWords& words) {
  out = put(put_number(put(out, words.before), m), words.after);
  out = write_value(put(out, "  x "), x, words.empty);
  out = write_value(put(out, "  y "), y, words.empty);
  *out = '\n';
  return out + 1;
}

char* point_json_line(char* out, size_t m, const TrackValue& x, const TrackValue& y) {
  // The comma goes before each point except number 0, so the array never ends with one.
  out = put(out, m > 0 ? ",\n{\"point\":" : "\n{\"point\":");
  out = put_number(out, m);
  out = metti_json(put(out, ",\"x\":"), x);
  out = put(put(out, ",\"x_tag\":"), tag_json(x));
  out = metti_json(put(out, ",\"y\":"), y);
  out = put(put(out, ",\"y_tag\":"), tag_json(y));
  *out = '}';
  return out + 1;
}

void track_text(std::ostream& out, GeometryStream& tracciato, FormatThreads threads) {
  out << "# " << trf("geometry: {1} points, one per metre, x then y in metres", tracciato.points())
      << "\n";
  const PointLineWords words;
  TrackLines(out).write_file(
      tracciato.points(), [&](TrackValue& x, TrackValue& y) { return tracciato.next(x, y); },
      [&](char* line, size_t m, const TrackValue& x, const TrackValue& y) {
        return point_text_line(line, m, x, y, words);
      },
      threads);
}

void track_json(std::ostream& out, GeometryStream& tracciato, FormatThreads threads) {
  out << "{\"kind\":\"geometry\",\"points\":[";
  TrackLines(out).write_file(
      tracciato.points(), [&](TrackValue& x, TrackValue& y) { return tracciato.next(x, y); },
      point_json_line, threads);
  // With no points the result is still complete JSON, with an empty array.
  out << "]}\n";
}

}  // namespace compila
