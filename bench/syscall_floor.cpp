// The least a run can cost on this machine: the file system calls that leave the program's
// files, and nothing else. Each "+NAME:SIZE" argument writes SIZE bytes to a temporary file
// in FOLDER in 64 KiB writes that end on 64 KiB boundaries of the file and renames it over
// NAME; each "-NAME" removes NAME, in the order given. scripts/time-run gives it the program's
// six files and its two source texts, with their byte counts.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

constexpr size_t kBlocco = 1 << 16;
char blocco[kBlocco];

[[noreturn]] void fallito(const std::string& what) {
  perror(what.c_str());
  exit(1);
}

void scrivi(const std::string& path, size_t size) {
  const std::string temporaneo = path + ".tmp";
  const int fd = open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) fallito(temporaneo);
  for (size_t at = 0; at < size; at += kBlocco) {
    const size_t n = size - at < kBlocco ? size - at : kBlocco;
    if (pwrite(fd, blocco, n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) {
      fallito(temporaneo);
    }
  }
  if (close(fd) != 0) fallito(temporaneo);
  if (rename(temporaneo.c_str(), path.c_str()) != 0) fallito(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: syscall_floor FOLDER [+NAME:SIZE | -NAME]...\n");
    return 2;
  }
  memset(blocco, 'x', sizeof blocco);
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      const std::string path = folder + "/" + arg.substr(1);
      if (unlink(path.c_str()) != 0) fallito(path);
    } else if (arg.size() > 1 && arg[0] == '+' && arg.rfind(':') != std::string::npos) {
      const size_t colon = arg.rfind(':');
      scrivi(folder + "/" + arg.substr(1, colon - 1),
             strtoull(arg.c_str() + colon + 1, nullptr, 10));
    } else {
      fprintf(stderr, "syscall_floor: not +NAME:SIZE or -NAME: %s\n", arg.c_str());
      return 2;
    }
  }
  return 0;
}
