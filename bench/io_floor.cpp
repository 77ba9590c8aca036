// The least that a command reading files and writing text can cost on this machine: each
// input read whole in 64 KiB reads, then SIZE bytes written to standard output in 64 KiB
// writes, and nothing else. The floor that `dump` and `recover` are measured against
// (scripts/time-commands).
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

constexpr size_t kBlocco = 1 << 16;
char blocco[kBlocco];

[[noreturn]] void fallito(const char* what) {
  perror(what);
  exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: io_floor SIZE [INPUT...]\n");
    return 2;
  }
  const size_t size = strtoull(argv[1], nullptr, 10);
  for (int a = 2; a < argc; ++a) {
    const int fd = open(argv[a], O_RDONLY);
    if (fd < 0) fallito(argv[a]);
    ssize_t got;
    while ((got = read(fd, blocco, kBlocco)) > 0) {
    }
    if (got < 0) fallito(argv[a]);
    close(fd);
  }
  for (size_t at = 0; at < size; at += kBlocco) {
    const size_t n = size - at < kBlocco ? size - at : kBlocco;
    if (write(1, blocco, n) != static_cast<ssize_t>(n)) fallito("standard output");
  }
  return 0;
}
