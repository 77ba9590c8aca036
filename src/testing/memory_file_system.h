// A file system held in memory, for tests of the writers: it keeps every file's bytes,
// the order in which files were replaced and the size of each write.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace compila {

class MemoryFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path) const override { return files.count(path) != 0; }
  std::string read(const std::string& path) const override {
    auto it = files.find(path);
    if (it == files.end()) throw FileError(path, "no file '" + path + "'");
    return it->second;
  }
  void remove(const std::string& path) override { files.erase(path); }
  // Like the real one, a failing producer leaves the old file as it was.
  void replace(const std::string& path, const std::function<void(ByteSink&)>& produce) override {
    Collector sink(largest_write);
    produce(sink);
    files[path] = std::move(sink.bytes);
    replaced.push_back(path);
  }

  std::map<std::string, std::string> files;
  std::vector<std::string> replaced;
  size_t largest_write = 0;

 private:
  struct Collector : ByteSink {
    explicit Collector(size_t& largest) : largest_(largest) {}
    void write(std::string_view b) override {
      bytes.append(b);
      largest_ = std::max(largest_, b.size());
    }
    std::string bytes;
    size_t& largest_;
  };
};

}  // namespace compila
