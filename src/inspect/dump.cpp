#include "inspect/dump.h"

#include <bit>
#include <cstddef>

namespace compila {

namespace {

constexpr size_t kByteCella = 15;

// Little-endian fields read one after another; reading past the end is refused.
class Lettore {
 public:
  Lettore(std::string_view bytes, const char* kind) : bytes_(bytes), kind_(kind) {}
  size_t offset() const { return pos_; }
  size_t rimasti() const { return bytes_.size() - pos_; }
  bool finito() const { return pos_ == bytes_.size(); }

  uint64_t intero(size_t width, const std::string& what) {
    if (rimasti() < width) {
      throw DumpError("not a " + std::string(kind_) + " file: " + what + " at byte " +
                      std::to_string(pos_) + " runs past the end of the file");
    }
    uint64_t v = 0;
    for (size_t k = 0; k < width; ++k) {
      v |= uint64_t{static_cast<uint8_t>(bytes_[pos_ + k])} << (8 * k);
    }
    pos_ += width;
    return v;
  }
  uint8_t u8(const std::string& what) { return static_cast<uint8_t>(intero(1, what)); }
  int16_t i16(const std::string& what) { return static_cast<int16_t>(intero(2, what)); }
  int32_t i32(const std::string& what) { return static_cast<int32_t>(intero(4, what)); }
  double f64(const std::string& what) { return std::bit_cast<double>(intero(8, what)); }
  std::string testo(size_t n, const std::string& what) {
    if (rimasti() < n) {
      throw DumpError("not a " + std::string(kind_) + " file: " + what + " at byte " +
                      std::to_string(pos_) + " holds " + std::to_string(n) +
                      " bytes, past the end of the file");
    }
    std::string s(bytes_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  std::string_view bytes_;
  const char* kind_;
  size_t pos_ = 0;
};

std::string nome_tag(TipoValore tipo) {
  switch (tipo) {
    case TipoValore::vuoto:
      return "an empty";
    case TipoValore::intero:
      return "an int16";
    case TipoValore::reale:
      break;
  }
  return "a double";
}

bool finisce_con(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::optional<FileBinario> tipo_file_binario(const std::string& path) {
  if (finisce_con(path, "_linea.dat")) return FileBinario::tracciato;
  if (finisce_con(path, ".sim")) return FileBinario::tabella;
  if (finisce_con(path, ".dat")) return FileBinario::percorso;
  return std::nullopt;
}

std::vector<CellaPercorso> leggi_percorso(std::string_view bytes) {
  if (bytes.empty()) throw DumpError("not a route-cell file: it is empty");
  if (bytes.size() % kByteCella != 0) {
    throw DumpError("not a route-cell file: its " + std::to_string(bytes.size()) +
                    " bytes are not a whole number of 15-byte cells");
  }
  Lettore r(bytes, "route-cell");
  std::vector<CellaPercorso> cells(bytes.size() / kByteCella);
  for (CellaPercorso& c : cells) {
    c.tipo = r.u8("tipo");
    c.valore_1 = r.i16("valore_1");
    c.valore_2 = r.i16("valore_2");
    c.valore_3 = r.i16("valore_3");
    c.valore_4 = r.i16("valore_4");
    c.tempo = r.u8("tempo");
    c.preavviso = r.u8("preavviso");
    c.montagna = r.u8("montagna");
    c.velocita = r.u8("velocita");
    c.pendenza = r.u8("pendenza");
    c.aderenza = r.u8("aderenza");
  }
  return cells;
}

TabellaLetta leggi_tabella(std::string_view bytes) {
  Lettore r(bytes, "table (.sim)");
  TabellaLetta tabella{};
  for (int e = 0; e < kVociTabella; ++e) {
    const std::string entry = "entry " + std::to_string(e);
    if (r.finito()) {
      throw DumpError("not a table (.sim) file: it ends after " + std::to_string(e) +
                      " of its 87 entries");
    }
    VoceTabella& v = tabella[static_cast<size_t>(e)];
    v.tipo = r.u8(entry + " tipo");
    v.inizio = r.i32(entry + " inizio");
    v.fine = r.i32(entry + " fine");
    v.posizione = r.i32(entry + " posizione");
    v.opzione_a = r.u8(entry + " opzione_a");
    const auto n = static_cast<uint16_t>(r.intero(2, entry + " name count"));
    v.nome = r.testo(n, "the name of " + entry);
    v.numero_a = r.i16(entry + " numero_a");
    v.numero_b = r.i16(entry + " numero_b");
    v.numero_c = r.i16(entry + " numero_c");
    v.numero_d = r.i16(entry + " numero_d");
    v.numero_e = r.i16(entry + " numero_e");
    v.opzione_b = r.u8(entry + " opzione_b");
    v.opzione_c = r.u8(entry + " opzione_c");
    v.opzione_d = r.u8(entry + " opzione_d");
    v.opzione_e = r.u8(entry + " opzione_e");
    v.orario = r.i32(entry + " orario");
  }
  if (!r.finito()) {
    throw DumpError("not a table (.sim) file: " + std::to_string(r.rimasti()) +
                    " bytes follow its 87 entries");
  }
  return tabella;
}

TracciatoLetto leggi_tracciato(std::string_view bytes) {
  if (bytes.empty()) throw DumpError("not a geometry (_linea.dat) file: it is empty");
  Lettore r(bytes, "geometry (_linea.dat)");
  std::vector<ValoreTracciato> values;
  while (!r.finito()) {
    const size_t at = r.offset();
    const std::string element = "element " + std::to_string(values.size());
    const auto tag = static_cast<uint16_t>(r.intero(2, element + " tag"));
    ValoreTracciato v;
    if (tag == static_cast<uint16_t>(TipoValore::vuoto)) {
      v.tipo = TipoValore::vuoto;
    } else if (tag == static_cast<uint16_t>(TipoValore::intero)) {
      v.tipo = TipoValore::intero;
      v.intero = r.i16(element + " value");
    } else if (tag == static_cast<uint16_t>(TipoValore::reale)) {
      v.tipo = TipoValore::reale;
      v.reale = r.f64(element + " value");
    } else {
      throw DumpError("not a geometry (_linea.dat) file: " + element + " at byte " +
                      std::to_string(at) + " has the tag " + std::to_string(tag) +
                      " (only 0, 2 and 5 occur)");
    }
    values.push_back(v);
  }
  if (values.size() % 2 != 0) {
    throw DumpError("not a geometry (_linea.dat) file: it holds " + std::to_string(values.size()) +
                    " values, not an x and a y for every point");
  }
  TracciatoLetto t;
  const auto half = static_cast<std::ptrdiff_t>(values.size() / 2);
  t.x.assign(values.begin(), values.begin() + half);
  t.y.assign(values.begin() + half, values.end());
  // Both coordinates of a point are of one kind; where they are not, a cut or padded file
  // has shifted the y half against the x half.
  for (size_t m = 0; m < t.x.size(); ++m) {
    if (t.x[m].tipo != t.y[m].tipo) {
      throw DumpError("not a geometry (_linea.dat) file: point " + std::to_string(m) + " has " +
                      nome_tag(t.x[m].tipo) + " x but " + nome_tag(t.y[m].tipo) +
                      " y, so its two halves do not line up");
    }
  }
  return t;
}

}  // namespace compila
