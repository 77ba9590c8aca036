// The primitive file operations under the real file system, one virtual call each so that
// tests can make any one of them fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace compila {

// Primitive file operations. Each returns an empty string on success, otherwise the reason.
class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual std::string create(const std::string& path, std::FILE** file);
  virtual std::string write(std::FILE* file, const char* data, size_t size);
  virtual std::string write_at(std::FILE* file, uint64_t offset, const char* data, size_t size);
  virtual std::string close(std::FILE* file);
  virtual std::string rename_over(const std::string& from, const std::string& to);
  virtual std::string remove(const std::string& path);
  // Removes a leftover of a killed run, whatever its attributes.
  virtual std::string remove_leftover(const std::string& path);
  virtual bool read_only(const std::string& path);
  virtual bool exists(const std::string& path);
  // The random part of a temporary's name.
  virtual uint64_t random();
  // A second name (hard link) `to` of the file `from`.
  virtual std::string link(const std::string& from, const std::string& to);
  // The file's identity (see native_file_identity); empty when it is not there.
  virtual std::string identity(const std::string& path);
  // Writes a file's bytes, or a folder's entries, through to the disk.
  virtual std::string sync(std::FILE* file);
  virtual std::string sync_folder(const std::string& folder);
};

}  // namespace compila
