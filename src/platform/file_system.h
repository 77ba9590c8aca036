// The file services the core needs. Every file is replaced whole and atomically: its bytes go
// to a temporary file in the same folder, which is then renamed over the target, so a failed
// write never leaves a cut file and never loses the old one.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/placeholders.h"

namespace compila {

// A file error's message as a pattern with numbered values ("cannot read '{1}': {2}"), so that
// the command line can show it in the user's language; the words are English here.
struct FileMessage {
  std::string pattern;
  std::vector<std::string> values;
};

// A file operation that failed; the message names the file and the reason. `reason` is the
// system's words alone, for a caller that tells the failure in words of its own.
class FileError : public std::runtime_error {
 public:
  FileError(std::string path, const std::string& message, std::string reason = {})
      : std::runtime_error(message), path_(std::move(path)), reason_(std::move(reason)) {}
  FileError(std::string path, FileMessage message, std::string reason = {})
      : std::runtime_error(fill_placeholders(message.pattern, message.values)),
        path_(std::move(path)),
        reason_(std::move(reason)),
        message_(std::move(message)) {}
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  // The message's pattern and values; an empty pattern for a message given whole.
  const FileMessage& message() const { return message_; }
  // The targets of a set that were already replaced when the failure came (see replace_set).
  const std::vector<std::string>& replaced() const { return replaced_; }
  void set_replaced(std::vector<std::string> paths) { replaced_ = std::move(paths); }

 private:
  std::string path_;
  std::string reason_;
  FileMessage message_;
  std::vector<std::string> replaced_;
};

// Where a writer puts its bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Writes at a byte offset of the file, so that a writer can fill two parts of it at once.
  // A sink that cannot says so, and such a writer then writes in order.
  virtual bool writes_at_offsets() const { return false; }
  virtual void write_at(uint64_t offset, std::string_view bytes) {
    throw std::logic_error("this sink cannot write at offset " + std::to_string(offset) + " (" +
                           std::to_string(bytes.size()) + " bytes)");
  }
};

// Keeps the bytes written to it in order: it cannot write at an offset, as a pipe cannot.
struct StringSink : ByteSink {
  void write(std::string_view b) override { bytes.append(b); }
  std::string bytes;
};

// Where a reader takes a file's bytes from, a piece at a time, so that it holds a window of
// the file rather than the whole of it.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Copies the `n` bytes from byte `offset` to `out`; the caller asks only for bytes before
  // size(). Throws FileError when they cannot be read.
  virtual void read_at(uint64_t offset, char* out, size_t n) = 0;
};

// The bytes of a file already in memory; they outlive the source.
class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
  uint64_t size() const override { return bytes_.size(); }
  void read_at(uint64_t offset, char* out, size_t n) override {
    bytes_.copy(out, n, static_cast<size_t>(offset));
  }

 private:
  std::string_view bytes_;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::string& path) const = 0;
  // The whole content of a file; throws FileError when it cannot be read.
  virtual std::string read(const std::string& path) const = 0;
  // The file as a source read a piece at a time, for a reader that holds only a window of
  // it; refused as read() refuses it. This one reads the file whole.
  virtual std::unique_ptr<ByteSource> open_input(const std::string& path) const;
  // Removes a file; a missing file is no error. Throws FileError when it cannot be removed.
  virtual void remove(const std::string& path) = 0;
  // Replaces the file at `path` with what `produce` writes. A read-only target is refused.
  // On any failure the target is as it was and no temporary file remains; the failure is
  // thrown as FileError.
  virtual void replace(const std::string& path, const std::function<void(ByteSink&)>& produce) = 0;

  // Replaces several files of one folder as one set: all or none. Every target is checked
  // first, every file is written to its temporary, and only then are they renamed over their
  // targets, in the given order, under a record that lets the next run finish the set when
  // this one is stopped on the way (see replacement_record.h). A failure leaves every target
  // as it was.
  struct Replacement {
    std::string path;
    std::function<void(ByteSink&)> produce;
  };
  virtual void replace_set(const std::vector<Replacement>& files) {
    std::vector<std::string> replaced;
    for (const Replacement& f : files) {
      try {
        replace(f.path, f.produce);
      } catch (FileError& e) {
        e.set_replaced(replaced);
        throw;
      }
      replaced.push_back(f.path);
    }
  }

  // Holds `folder` for this run alone until the returned lock is dropped, and then removes
  // what killed runs left there (temporaries of this program's own pattern). See FolderLock.
  virtual std::unique_ptr<FolderLock> lock_folder(const std::string& folder,
                                                  std::chrono::milliseconds timeout,
                                                  const std::function<void()>& on_wait) {
    (void)folder;
    (void)timeout;
    (void)on_wait;
    return std::make_unique<FolderLock>();
  }
  // The record's path when `folder` holds a replacement of a set of files that a stopped run
  // left unfinished (the next run that locks the folder finishes it); nothing otherwise. A
  // command that reads the folder's files refuses it meanwhile.
  virtual std::optional<std::string> pending_replacement(const std::string& folder) const {
    (void)folder;
    return std::nullopt;
  }
  // Makes the folder and every missing folder above it; an existing folder is no error.
  // Throws FileError ("cannot create the folder '<path>': <reason>") when one cannot be made.
  virtual void make_folder(const std::string& path) = 0;
  virtual bool is_folder(const std::string& path) const = 0;
  // The names of the entries of a folder (files and folders, without "." and ".."), sorted
  // by their bytes. Throws FileError when the folder cannot be read.
  virtual std::vector<std::string> list_folder(const std::string& path) const = 0;
  // Whether both paths exist and reach one and the same file, whatever the spelling, the links
  // or the letter case on the way.
  virtual bool same_file(const std::string& a, const std::string& b) const = 0;
};

// The bytes of a file read whole, held by the source.
class HeldBytesSource : public ByteSource {
 public:
  explicit HeldBytesSource(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  void read_at(uint64_t offset, char* out, size_t n) override {
    bytes_.copy(out, n, static_cast<size_t>(offset));
  }

 private:
  std::string bytes_;
};

inline std::unique_ptr<ByteSource> FileSystem::open_input(const std::string& path) const {
  return std::make_unique<HeldBytesSource>(read(path));
}

// The largest file the program reads, text or binary: far above the largest legal scenario
// (a 1000 km geometry file is about 18 MB), and small enough to hold in memory.
inline constexpr uint64_t kMaxInputBytes = 256ull << 20;

// Joins a folder and a file name with the platform's separator.
std::string join_path(const std::string& folder, const std::string& name);

}  // namespace compila
