#include "output/binary_writers.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace compila {

namespace {

// The cells are encoded into blocks of this size, each handed to the sink whole: large
// enough to make the sink's calls few, small enough to stay in the processor's cache while
// the kernel copies it.
constexpr size_t kBlock = 1 << 16;

}  // namespace

void write_table(ByteSink& sink, const RouteTables& t) {
  check_names(t);
  // A few kilobytes as a rule: encoded whole and written at once.
  size_t n = 0;
  for (const VoceTabella& v : t.tabella) n += entry_bytes(v);
  std::vector<char> bytes(n);
  char* out = bytes.data();
  for (const VoceTabella& v : t.tabella) out = encode_entry(out, v);
  sink.write(std::string_view(bytes.data(), bytes.size()));
}

void write_route(ByteSink& sink, const RouteTables& t) {
  constexpr size_t kCellsPerBlock = kBlock / kCellBytes;
  std::vector<char> block(kCellsPerBlock * kCellBytes);
  const size_t n = t.percorso.size();
  size_t c = 0;
  while (c < n) {
    const size_t up_to = std::min(n, c + kCellsPerBlock);
    char* out = block.data();
    for (; c < up_to; ++c) out = encode_cell(out, t.percorso[c]);
    sink.write(std::string_view(block.data(), static_cast<size_t>(out - block.data())));
  }
}

namespace {

struct BinaryFile {
  std::string path;
  void (*write_file)(ByteSink&, const RouteTables&);
};

// The binary files in the order they are written.
std::vector<BinaryFile> file_list(const FileNames& names, int32_t crea_tracciato) {
  std::vector<BinaryFile> files;
  if (crea_tracciato != 0) files.push_back({names.linea_dat(), write_track});
  files.push_back({names.sim(), write_table});
  files.push_back({names.dat(), write_route});
  return files;
}

}  // namespace

std::vector<std::string> binary_files(const FileNames& names, int32_t crea_tracciato) {
  std::vector<std::string> paths;
  for (const BinaryFile& f : file_list(names, crea_tracciato)) paths.push_back(f.path);
  return paths;
}

void write_binary_files(FileSystem& fs, const FileNames& names, const RouteTables& t) {
  // The three files are one scenario: all are written before any replaces its target, so a
  // failure on the way leaves the old set whole, never a new geometry beside old cells.
  check_names(t);
  std::vector<FileSystem::Replacement> set;
  for (const BinaryFile& f : file_list(names, t.crea_tracciato)) {
    set.push_back(
        {f.path, [&t, write_file = f.write_file](ByteSink& sink) { write_file(sink, t); }});
  }
  fs.replace_set(set);
}

}  // namespace compila
