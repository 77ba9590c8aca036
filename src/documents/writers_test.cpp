// The three document writers on a real folder, as one table: each writes its file under its
// own name, replaces an older and longer file whole with the same bytes every run, and
// leaves a read-only file as it was, naming it in the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>

#include "documents/note.h"
#include "documents/rallentamenti.h"
#include "documents/scheda_treno.h"
#include "platform/native_file_system.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

struct DocumentWriter {
  const char* what;  // the test's name
  void (*write)(FileSystem&, const FileNames&);
  std::string (FileNames::*path)() const;
  const char* file_name;
  std::string older;  // an older run's file, longer than what is written now
  size_t size;
  std::ptrdiff_t line_ends;
  std::string head;
  std::string tail;
};

const DocumentWriter kWriters[] = {
    {"Notes", dati_note, &FileNames::note, "Torvellanza_Marsega_KT 730_note.txt",
     "old notes\r\nmore old notes\r\n", 0, 0, "", ""},
    {"SlowdownOrder", dati_rallentamenti, &FileNames::rallentamenti,
     "Torvellanza_Marsega_KT 730_rallentamenti.txt", std::string(9000, 'x') + "\r\n", 3286, 46,
     "\r\n", "seguenti:.........\r\n"},
    {"TrainSheet", dati_scheda, &FileNames::scheda, "Torvellanza_Marsega_KT 730_scheda_treno.txt",
     std::string(40000, 'x'), 12785, 172, "\r\n", "|\r\n\r\n"},
};

class DocumentFile : public ::testing::TestWithParam<DocumentWriter> {
 protected:
  TestFolder folder;
  FileNames names = folder.names();
  NativeFileSystem fs;
  const DocumentWriter& writer = GetParam();
  std::string path = (names.*writer.path)();
};

TEST_P(DocumentFile, ReplacesAnOlderLongerFileWithTheSameBytesEveryRun) {
  EXPECT_EQ(std::filesystem::path(path).filename(), writer.file_name);
  writer.write(fs, names);
  ASSERT_TRUE(fs.exists(path));
  const std::string first = fs.read(path);
  EXPECT_EQ(first.size(), writer.size);
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), writer.line_ends);
  EXPECT_EQ(first.substr(0, writer.head.size()), writer.head);
  EXPECT_EQ(first.substr(first.size() - writer.tail.size()), writer.tail);

  ASSERT_GT(writer.older.size(), first.size());
  fs.replace(path, [&](ByteSink& sink) { sink.write(writer.older); });
  writer.write(fs, names);
  EXPECT_EQ(fs.read(path), first);
  writer.write(fs, names);
  EXPECT_EQ(fs.read(path), first);
}

TEST_P(DocumentFile, ARefusedReadOnlyFileIsNamedAndKept) {
  fs.replace(path, [](ByteSink& sink) { sink.write("kept"); });
  TestFolder::make_read_only(path);
  try {
    writer.write(fs, names);
    FAIL() << "a read-only " << writer.file_name << " was replaced";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), path);
    EXPECT_NE(std::string(e.what()).find(writer.file_name), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs.read(path), "kept");
}

INSTANTIATE_TEST_SUITE_P(Writers, DocumentFile, ::testing::ValuesIn(kWriters),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace compila
