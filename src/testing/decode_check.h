// The promise of the binary decoder, checked on one input in the decode fuzzer's form: the
// first byte picks the kind of file (its value modulo 3: route cells, table, geometry), the
// rest is the file. A damaged file is refused with a BinaryFormatError naming its kind; a
// file that decodes is shown as text and as JSON that parses, and writes back byte for byte.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "inspect/dump.h"
#include "inspect/dump_format.h"
#include "inspect/dump_json.h"
#include "output/binary_writers.h"
#include "scenario/binary_format.h"
#include "testing/byte_strings.h"

namespace compila {

namespace decode_check_detail {
using test::StringSink;

inline std::string written(void (*writer)(ByteSink&, const RouteTables&), const RouteTables& t) {
  StringSink sink;
  writer(sink, t);
  return sink.bytes;
}

inline std::string check_outputs(const std::string& text, const std::string& json,
                                 const std::string& rewritten, std::string_view file) {
  if (text.empty()) return "the text dump is empty";
  if (!nlohmann::json::accept(json)) return "the JSON dump does not parse";
  if (rewritten != file) return "the decoded tables do not write the same bytes";
  return {};
}
}  // namespace decode_check_detail

// "" when the input is handled as promised, else what went wrong.
inline std::string check_decoding(std::string_view input) {
  using namespace decode_check_detail;
  if (input.empty()) return {};
  const std::string_view file = input.substr(1);
  RouteTables t;
  try {
    switch (static_cast<unsigned char>(input[0]) % 3) {
      case 0: {
        t.percorso = read_cells(file);
        return check_outputs(cells_text(t.percorso), cells_json(t.percorso),
                             written(write_route, t), file);
      }
      case 1: {
        t.tabella = read_table(file);
        return check_outputs(table_text(t.tabella), table_json(t.tabella), written(write_table, t),
                             file);
      }
      default: {
        const DecodedTrack read_back = read_track(file);
        StringSink written;
        write_geometry_points(written, track_points(read_back));
        return check_outputs(track_text(read_back), track_json(read_back), written.bytes, file);
      }
    }
  } catch (const BinaryFormatError& e) {
    const std::string_view message = e.what();
    if (!message.starts_with("not a ") || message.find(" file: ") == std::string_view::npos) {
      return "a refusal that does not name the kind of file: " + std::string(message);
    }
    return {};
  }
}

}  // namespace compila
