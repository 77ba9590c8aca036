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

inline std::string scritto(void (*writer)(ByteSink&, const RouteTables&), const RouteTables& t) {
  StringSink sink;
  writer(sink, t);
  return sink.bytes;
}

inline std::string controlla_uscite(const std::string& testo, const std::string& json,
                                    const std::string& riscritto, std::string_view file) {
  if (testo.empty()) return "the text dump is empty";
  if (!nlohmann::json::accept(json)) return "the JSON dump does not parse";
  if (riscritto != file) return "the decoded tables do not write the same bytes";
  return {};
}
}  // namespace decode_check_detail

// "" when the input is handled as promised, else what went wrong.
inline std::string controlla_decodifica(std::string_view input) {
  using namespace decode_check_detail;
  if (input.empty()) return {};
  const std::string_view file = input.substr(1);
  RouteTables t;
  try {
    switch (static_cast<unsigned char>(input[0]) % 3) {
      case 0: {
        t.percorso = leggi_percorso(file);
        return controlla_uscite(testo_percorso(t.percorso), json_percorso(t.percorso),
                                scritto(scrivi_percorso, t), file);
      }
      case 1: {
        t.tabella = leggi_tabella(file);
        return controlla_uscite(testo_tabella(t.tabella), json_tabella(t.tabella),
                                scritto(scrivi_tabella, t), file);
      }
      default: {
        const TracciatoLetto letto = leggi_tracciato(file);
        StringSink written;
        write_geometry_points(written, punti_tracciato(letto));
        return controlla_uscite(testo_tracciato(letto), json_tracciato(letto), written.bytes, file);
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
