// The three driver documents of a scenario as files: the train sheet, the slowdown order and
// the notes, each line followed by CR LF, replaced together.
#pragma once

#include <string>
#include <vector>

#include "base/file_names.h"
#include "documents/document_data.h"
#include "platform/file_system.h"

namespace compila {

// The bytes of a document: every line followed by CR LF.
std::string document_bytes(const std::vector<std::string>& lines);

// The three files' paths, in the order written.
std::vector<std::string> driver_document_paths(const FileNames& names);

// Writes the three documents into the folder of `names`, all or none.
void write_driver_documents(FileSystem& fs, const FileNames& names,
                            const DriverDocumentsData& data);

}  // namespace compila
