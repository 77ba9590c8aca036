// The least a command can cost on this machine: the file system calls that read its inputs
// and leave its files, and nothing else. In the order given, each
//   "<PATH"       reads the file PATH whole, in 64 KiB reads;
//   "+NAME:SIZE"  writes SIZE bytes to a temporary file in FOLDER in 64 KiB writes that end on
//                 64 KiB boundaries of the file and renames it over NAME;
//   "-NAME"       removes NAME;
//   ">SIZE"       writes SIZE bytes to standard output, in 64 KiB writes.
// scripts/time-run gives it, for each command, the inputs the command reads and the byte
// counts of the files and of the standard output it writes.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

constexpr size_t kBlock = 1 << 16;
char block[kBlock];

[[noreturn]] void failed(const std::string& what) {
  perror(what.c_str());
  exit(1);
}

void write_file(const std::string& path, size_t size) {
  const std::string temporary = path + ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) failed(temporary);
  for (size_t at = 0; at < size; at += kBlock) {
    const size_t n = size - at < kBlock ? size - at : kBlock;
    if (pwrite(fd, block, n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) {
      failed(temporary);
    }
  }
  if (close(fd) != 0) failed(temporary);
  if (rename(temporary.c_str(), path.c_str()) != 0) failed(path);
}

void read_file(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) failed(path);
  for (;;) {
    const ssize_t n = read(fd, block, kBlock);
    if (n < 0) failed(path);
    if (n == 0) break;
  }
  close(fd);
}

void write_output(size_t size) {
  for (size_t at = 0; at < size;) {
    const size_t n = size - at < kBlock ? size - at : kBlock;
    const ssize_t wrote = write(STDOUT_FILENO, block, n);
    if (wrote <= 0) failed("standard output");
    at += static_cast<size_t>(wrote);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: syscall_floor FOLDER [<PATH | +NAME:SIZE | -NAME | >SIZE]...\n");
    return 2;
  }
  memset(block, 'x', sizeof block);
  const std::string folder = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      const std::string path = folder + "/" + arg.substr(1);
      if (unlink(path.c_str()) != 0) failed(path);
    } else if (arg.size() > 1 && arg[0] == '<') {
      read_file(arg.substr(1));
    } else if (arg.size() > 1 && arg[0] == '>') {
      write_output(strtoull(arg.c_str() + 1, nullptr, 10));
    } else if (arg.size() > 1 && arg[0] == '+' && arg.rfind(':') != std::string::npos) {
      const size_t colon = arg.rfind(':');
      write_file(folder + "/" + arg.substr(1, colon - 1),
                 strtoull(arg.c_str() + colon + 1, nullptr, 10));
    } else {
      fprintf(stderr, "syscall_floor: not <PATH, +NAME:SIZE, -NAME or >SIZE: %s\n", arg.c_str());
      return 2;
    }
  }
  return 0;
}
