#include "output/binary_writers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace compila {

namespace {

// Collects little-endian bytes and hands them to the sink in chunks.
class Scrittore {
 public:
  explicit Scrittore(ByteSink& sink) : sink_(sink) {}
  ~Scrittore() = default;
  Scrittore(const Scrittore&) = delete;
  Scrittore& operator=(const Scrittore&) = delete;

  void put_u8(uint8_t v) { put_le<1>(v); }
  void put_u16(uint16_t v) { put_le<2>(v); }
  void put_i16(int16_t v) { put_u16(std::bit_cast<uint16_t>(v)); }
  void put_u32(uint32_t v) { put_le<4>(v); }
  void put_i32(int32_t v) { put_u32(std::bit_cast<uint32_t>(v)); }
  void put_bytes(const std::string& bytes) {
    for (char ch : bytes) put_u8(static_cast<uint8_t>(ch));
  }
  // Must be called once everything is put: a writer that throws half-way leaves the rest
  // unwritten, and the file layer then discards the file.
  void flush() {
    if (used_ == 0) return;
    sink_.write(std::string_view(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  static constexpr size_t kChunk = 1 << 16;
  // One value's bytes, low byte first, with one room check: the writers put millions of
  // values, so a check per byte would cost more than the disk.
  template <size_t N>
  void put_le(uint64_t v) {
    if (used_ + N > kChunk) flush();
    // Built in a local array first, so that the compiler can merge the byte stores into one.
    std::array<char, N> bytes;
    for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    std::memcpy(buffer_.data() + used_, bytes.data(), N);
    used_ += N;
  }
  ByteSink& sink_;
  std::array<char, kChunk> buffer_;
  size_t used_ = 0;
};

// The cells are encoded into blocks of this size, each handed to the sink whole: large
// enough to make the sink's calls few, small enough to stay in the processor's cache while
// the kernel copies it.
constexpr size_t kBlocco = 1 << 16;

// Stores the low N bytes of v at out, low byte first.
template <size_t N>
char* metti_le(char* out, uint64_t v) {
  // Built in a local array first, so that the compiler can merge the byte stores into one.
  std::array<char, N> bytes;
  for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  std::memcpy(out, bytes.data(), N);
  return out + N;
}

void controlla_nome(const VoceTabella& v, int indice) {
  if (v.nome.size() > std::numeric_limits<uint16_t>::max()) {
    throw NomeTroppoLungo("the name of table entry " + std::to_string(indice) + " is " +
                          std::to_string(v.nome.size()) +
                          " bytes long; at most 65535 bytes fit the file record");
  }
}

void controlla_nomi(const RouteTables& t) {
  for (int i = 0; i < kVociTabella; ++i) controlla_nome(t.tabella[static_cast<size_t>(i)], i);
}

void scrivi_voce(Scrittore& w, const VoceTabella& v, int indice) {
  controlla_nome(v, indice);
  w.put_u8(v.tipo);
  w.put_i32(v.inizio);
  w.put_i32(v.fine);
  w.put_i32(v.posizione);
  w.put_u8(v.opzione_a);
  w.put_u16(static_cast<uint16_t>(v.nome.size()));
  w.put_bytes(v.nome);
  w.put_i16(v.numero_a);
  w.put_i16(v.numero_b);
  w.put_i16(v.numero_c);
  w.put_i16(v.numero_d);
  w.put_i16(v.numero_e);
  w.put_u8(v.opzione_b);
  w.put_u8(v.opzione_c);
  w.put_u8(v.opzione_d);
  w.put_u8(v.opzione_e);
  w.put_i32(v.orario);
}

// One 15-byte record of the ".dat" file; returns the end of its bytes.
char* codifica_cella(char* out, const CellaPercorso& c) {
  out = metti_le<1>(out, c.tipo);
  out = metti_le<2>(out, std::bit_cast<uint16_t>(c.valore_1));
  out = metti_le<2>(out, std::bit_cast<uint16_t>(c.valore_2));
  out = metti_le<2>(out, std::bit_cast<uint16_t>(c.valore_3));
  out = metti_le<2>(out, std::bit_cast<uint16_t>(c.valore_4));
  out = metti_le<1>(out, c.tempo);
  out = metti_le<1>(out, c.preavviso);
  out = metti_le<1>(out, c.montagna);
  out = metti_le<1>(out, c.velocita);
  out = metti_le<1>(out, c.pendenza);
  return metti_le<1>(out, c.aderenza);
}

}  // namespace

void scrivi_tabella(ByteSink& sink, const RouteTables& t) {
  Scrittore w(sink);
  for (int i = 0; i < kVociTabella; ++i) scrivi_voce(w, t.tabella[static_cast<size_t>(i)], i);
  w.flush();
}

void scrivi_percorso(ByteSink& sink, const RouteTables& t) {
  constexpr size_t kCellePerBlocco = kBlocco / kByteCella;
  std::vector<char> blocco(kCellePerBlocco * kByteCella);
  const size_t n = t.percorso.size();
  size_t c = 0;
  while (c < n) {
    const size_t fino = std::min(n, c + kCellePerBlocco);
    char* out = blocco.data();
    for (; c < fino; ++c) out = codifica_cella(out, t.percorso[c]);
    sink.write(std::string_view(blocco.data(), static_cast<size_t>(out - blocco.data())));
  }
}

namespace {

struct FileBinario {
  std::string path;
  void (*scrivi)(ByteSink&, const RouteTables&);
};

// The binary files in the order they are written.
std::vector<FileBinario> elenco_file(const FileNames& names, int32_t crea_tracciato) {
  std::vector<FileBinario> files;
  if (crea_tracciato != 0) files.push_back({names.linea_dat(), scrivi_tracciato});
  files.push_back({names.sim(), scrivi_tabella});
  files.push_back({names.dat(), scrivi_percorso});
  return files;
}

}  // namespace

std::vector<std::string> file_binari(const FileNames& names, int32_t crea_tracciato) {
  std::vector<std::string> paths;
  for (const FileBinario& f : elenco_file(names, crea_tracciato)) paths.push_back(f.path);
  return paths;
}

void scrivi_file_binari(FileSystem& fs, const FileNames& names, const RouteTables& t) {
  // A table that cannot be written must not leave a new geometry beside old cells.
  controlla_nomi(t);
  for (const FileBinario& f : elenco_file(names, t.crea_tracciato)) {
    fs.replace(f.path, [&t, &f](ByteSink& sink) { f.scrivi(sink, t); });
  }
}

}  // namespace compila
