// The file services the core needs. Every file is replaced whole and atomically: its bytes go
// to a temporary file in the same folder, which is then renamed over the target, so a failed
// write never leaves a cut file and never loses the old one.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace compila {

// A file operation that failed; the message names the file and the reason.
class FileError : public std::runtime_error {
 public:
  FileError(std::string path, const std::string& message)
      : std::runtime_error(message), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Where a writer puts its bytes.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool exists(const std::string& path) const = 0;
  // The whole content of a file; throws FileError when it cannot be read.
  virtual std::string read(const std::string& path) const = 0;
  // Removes a file; a missing file is no error. Throws FileError when it cannot be removed.
  virtual void remove(const std::string& path) = 0;
  // Replaces the file at `path` with what `produce` writes. A read-only target is refused.
  // On any failure the target is as it was and no temporary file remains; the failure is
  // thrown as FileError.
  virtual void replace(const std::string& path, const std::function<void(ByteSink&)>& produce) = 0;
};

// Joins a folder and a file name with the platform's separator.
std::string join_path(const std::string& folder, const std::string& name);

// Makes a folder and the folders above it that are missing. Empty on success (the folder was
// there already, or is now), otherwise the reason.
std::string create_folders(const std::string& path);

}  // namespace compila
