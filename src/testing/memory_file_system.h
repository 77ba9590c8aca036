// A file system held in memory, for tests of the writers: it keeps every file's bytes,
// the order in which files were replaced, the size of each write and where each positional
// write went. With `positional` false its sinks write only in order, as a sink that cannot
// write at an offset does. Paths are taken as they are spelt, "/" between folders; a folder
// is one that was made or that holds a file. It records the folder locks taken and how long
// each was held.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/replacement_record.h"

namespace compila {

class MemoryFileSystem : public FileSystem {
 public:
  bool exists(const std::string& path) const override {
    return files.count(path) != 0 || is_folder(path);
  }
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

  void make_folder(const std::string& path) override {
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
      const std::string folder = path.substr(0, end);
      if (files.count(folder) != 0) {
        throw FileError(path, "cannot create the folder '" + path + "': a file is in the way",
                        "a file is in the way");
      }
      folders.insert(folder);
      if (end == std::string::npos) return;
    }
  }
  // Paths are joined with the platform's separator, so either one separates a folder here.
  static bool below_folder(const std::string& entry, const std::string& path) {
    return entry.size() > path.size() + 1 && entry.rfind(path, 0) == 0 &&
           (entry[path.size()] == '/' || entry[path.size()] == '\\');
  }
  bool is_folder(const std::string& path) const override {
    if (folders.count(path) != 0) return true;
    for (const auto& [name, bytes] : files) {
      if (below_folder(name, path)) return true;
    }
    return false;
  }
  std::vector<std::string> list_folder(const std::string& path) const override {
    if (!is_folder(path)) throw FileError(path, "no folder '" + path + "'");
    std::set<std::string> names;
    const auto add = [&](const std::string& entry) {
      if (!below_folder(entry, path)) return;
      const size_t from = path.size() + 1;
      names.insert(entry.substr(from, entry.find_first_of("/\\", from) - from));
    };
    for (const auto& [name, bytes] : files) add(name);
    for (const std::string& folder : folders) add(folder);
    return {names.begin(), names.end()};
  }
  bool same_file(const std::string& a, const std::string& b) const override {
    return a == b && exists(a);
  }
  // A folder holds a pending replacement when a test put the record there.
  std::optional<std::string> pending_replacement(const std::string& folder) const override {
    const std::string record =
        (folder.empty() ? "" : folder + "/") + std::string(kReplacementRecordName);
    if (files.count(record) == 0) return std::nullopt;
    return record;
  }
  // Records the lock in `locks`; it is never busy.
  std::unique_ptr<FolderLock> lock_folder(const std::string& folder, std::chrono::milliseconds,
                                          const std::function<void()>&) override {
    locks.push_back({folder, replaced.size(), std::nullopt});
    return std::make_unique<HeldLock>(*this, locks.size() - 1);
  }

  std::map<std::string, std::string> files;
  std::set<std::string> folders;
  std::vector<std::string> replaced;
  size_t largest_write = 0;
  bool positional = true;
  struct WriteAt {
    uint64_t offset = 0;
    size_t size = 0;
    bool operator==(const WriteAt&) const = default;
  };
  std::vector<WriteAt> writes_at;  // every positional write, in order
  // Every folder lock, in the order taken, with the count of files replaced when it was taken
  // and when it was dropped (none while it is held).
  struct Lock {
    std::string folder;
    size_t replaced_when_taken = 0;
    std::optional<size_t> replaced_when_dropped;
    bool operator==(const Lock&) const = default;
  };
  std::vector<Lock> locks;

 private:
  struct HeldLock : FolderLock {
    HeldLock(MemoryFileSystem& fs, size_t index) : fs_(fs), index_(index) {}
    ~HeldLock() override { fs_.locks[index_].replaced_when_dropped = fs_.replaced.size(); }
    MemoryFileSystem& fs_;
    size_t index_;
  };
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
