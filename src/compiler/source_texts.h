// Where the compilation finds its two source texts and what it does with them after reading.
// The built-in run reads them from the program's folder and deletes them; an author's
// compile reads given files and leaves them alone.
#pragma once

#include <optional>
#include <string>

#include "platform/file_system.h"

namespace compila {

enum class TextRole { linea, treno };

class SourceTexts {
 public:
  virtual ~SourceTexts() = default;
  // The text's bytes, or nothing when the file does not exist.
  virtual std::optional<std::string> read_file(TextRole which) = 0;
  // Deletes the text once it has been read; a text that is gone is no error.
  virtual void remove_text(TextRole which) = 0;
  // The name that diagnostics give the text.
  virtual std::string nome(TextRole which) const = 0;
};

// Two files that are read and then deleted, as in the built-in run.
class FileSourceTexts : public SourceTexts {
 public:
  FileSourceTexts(FileSystem& fs, std::string linea, std::string treno, bool delete_after_reading);
  std::optional<std::string> read_file(TextRole which) override;
  void remove_text(TextRole which) override;
  std::string nome(TextRole which) const override;

 private:
  const std::string& path(TextRole which) const {
    return which == TextRole::linea ? linea_ : treno_;
  }
  FileSystem& fs_;
  std::string linea_;
  std::string treno_;
  bool delete_;
};

}  // namespace compila
