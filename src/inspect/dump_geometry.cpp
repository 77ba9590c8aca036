#include "inspect/dump_geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "base/json_text.h"
#include "base/messages.h"

namespace compila {

namespace {

char* metti(char* out, std::string_view s) {
  return std::copy(s.begin(), s.end(), out);
}

char* metti_numero(char* out, uint64_t v) {
  return std::to_chars(out, out + 20, v).ptr;
}

char* metti_json(char* out, const ValoreTracciato& v) {
  switch (v.tipo) {
    case TipoValore::vuoto:
      return metti(out, "null");
    case TipoValore::intero:
      return std::to_chars(out, out + 8, v.intero).ptr;
    case TipoValore::reale:
      break;
  }
  return json_number(out, v.reale);
}

std::string_view json_tipo(const ValoreTracciato& v) {
  switch (v.tipo) {
    case TipoValore::vuoto:
      return "\"empty\"";
    case TipoValore::intero:
      return "\"int16\"";
    case TipoValore::reale:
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

char* scrivi_valore(char* out, const ValoreTracciato& v, std::string_view empty) {
  switch (v.tipo) {
    case TipoValore::vuoto:
      return metti(out, empty);
    case TipoValore::intero:
      return std::to_chars(metti(out, "int "), out + 12, v.intero).ptr;
    case TipoValore::reale:
      break;
  }
  if (!std::isfinite(v.reale)) {
    return metti(out, std::isnan(v.reale) ? "nan" : (v.reale < 0 ? "-inf" : "inf"));
  }
  // The shortest digits that read back as the same double.
  return std::to_chars(out, out + 32, v.reale).ptr;
}

char* riga_testo_punto(char* out, size_t m, const ValoreTracciato& x, const ValoreTracciato& y,
                       const PointLineWords& words) {
  out = metti(metti_numero(metti(out, words.before), m), words.after);
  out = scrivi_valore(metti(out, "  x "), x, words.empty);
  out = scrivi_valore(metti(out, "  y "), y, words.empty);
  *out = '\n';
  return out + 1;
}

char* riga_json_punto(char* out, size_t m, const ValoreTracciato& x, const ValoreTracciato& y) {
  out = metti(out, m > 0 ? ",\n{\"point\":" : "\n{\"point\":");
  out = metti_numero(out, m);
  out = metti_json(metti(out, ",\"x\":"), x);
  out = metti(metti(out, ",\"x_tag\":"), json_tipo(x));
  out = metti_json(metti(out, ",\"y\":"), y);
  out = metti(metti(out, ",\"y_tag\":"), json_tipo(y));
  *out = '}';
  return out + 1;
}

void testo_tracciato(std::ostream& out, GeometryStream& tracciato, FormatThreads threads) {
  out << "# " << trf("geometry: {1} points, one per metre, x then y in metres", tracciato.points())
      << "\n";
  const PointLineWords words;
  RigheTracciato(out).scrivi(
      tracciato.points(),
      [&](ValoreTracciato& x, ValoreTracciato& y) { return tracciato.next(x, y); },
      [&](char* line, size_t m, const ValoreTracciato& x, const ValoreTracciato& y) {
        return riga_testo_punto(line, m, x, y, words);
      },
      threads);
}

void json_tracciato(std::ostream& out, GeometryStream& tracciato, FormatThreads threads) {
  out << "{\"kind\":\"geometry\",\"points\":[";
  RigheTracciato(out).scrivi(
      tracciato.points(),
      [&](ValoreTracciato& x, ValoreTracciato& y) { return tracciato.next(x, y); }, riga_json_punto,
      threads);
  out << "]}\n";
}

}  // namespace compila
