/*
 * Turns the documents' lines into bytes and hands them to the file system as one set, so that the
 * files change together.
 */
#include "documents/document_files.h"

#include "documents/sheet_layout.h"
#include "documents/slowdown_order_layout.h"

namespace compila {

std::string document_bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<std::string> driver_document_paths(const FileNames& names) {
  return {names.scheda(), names.rallentamenti(), names.note()};
}

void write_driver_documents(FileSystem& fs, const FileNames& names,
                            const DriverDocumentsData& data) {
  // Same order as driver_document_paths: the loop below pairs contents and paths by index, so a
  // new document needs an entry in both.
  const std::string contents[] = {
      document_bytes(train_sheet_lines(data.sheet)),
      document_bytes(slowdown_order_lines(data.slowdowns)),
      document_bytes(data.notes),
  };
  const std::vector<std::string> paths = driver_document_paths(names);
  std::vector<FileSystem::Replacement> files;
  for (size_t k = 0; k < paths.size(); ++k) {
    const std::string& bytes = contents[k];
    // The writer holds a reference into `contents`, which therefore has to outlive the replace_set
    // call.
    files.push_back({paths[k], [&bytes](ByteSink& sink) { sink.write(bytes); }});
  }
  fs.replace_set(files);
}

}  // namespace compila
