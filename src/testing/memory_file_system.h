// A file system held in memory, for tests of the writers: it keeps every file's bytes,
// the order in which files were replaced, the size of each write and where each positional
// write went. With `positional` false its sinks write only in order, as a sink that cannot
// write at an offset does.
#pragma once

#include <algorithm>
#include <cstdint>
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
    Collector sink(largest_write, positional, writes_at);
    produce(sink);
    files[path] = std::move(sink.bytes);
    replaced.push_back(path);
  }

  std::map<std::string, std::string> files;
  std::vector<std::string> replaced;
  size_t largest_write = 0;
  bool positional = true;
  struct WriteAt {
    uint64_t offset = 0;
    size_t size = 0;
    bool operator==(const WriteAt&) const = default;
  };
  std::vector<WriteAt> writes_at;  // every positional write, in order

 private:
  struct Collector : ByteSink {
    Collector(size_t& largest, bool positional, std::vector<WriteAt>& writes)
        : largest_(largest), positional_(positional), writes_(writes) {}
    void write(std::string_view b) override {
      bytes.append(b);
      largest_ = std::max(largest_, b.size());
    }
    bool writes_at_offsets() const override { return positional_; }
    void write_at(uint64_t offset, std::string_view b) override {
      if (!positional_) ByteSink::write_at(offset, b);
      if (bytes.size() < offset + b.size()) bytes.resize(offset + b.size());
      bytes.replace(offset, b.size(), b);
      largest_ = std::max(largest_, b.size());
      writes_.push_back({offset, b.size()});
    }
    std::string bytes;
    size_t& largest_;
    bool positional_;
    std::vector<WriteAt>& writes_;
  };
};

}  // namespace compila
