#include "documents/note.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/native_file_system.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

TEST(Notes, TheListIsTheEndMarkerAlone) {
  const TestoIncorporato testo = testo_note();
  EXPECT_EQ(testo[0], kFineFile);
  for (size_t i = 1; i < testo.size(); ++i) EXPECT_TRUE(testo[i].empty()) << i;
}

class NotesFile : public ::testing::Test {
 protected:
  TestFolder folder;
  FileNames names = folder.names();
  NativeFileSystem fs;
};

TEST_F(NotesFile, IsEmptyAlsoWhenAnOlderFileHadContent) {
  const std::string path = names.note();
  EXPECT_EQ(std::filesystem::path(path).filename(), "Torvellanza_Marsega_KT 730_note.txt");
  dati_note(fs, names);
  EXPECT_TRUE(fs.exists(path));
  EXPECT_EQ(fs.read(path), "");
  fs.replace(path, [](ByteSink& sink) { sink.write("old notes\r\nmore old notes\r\n"); });
  dati_note(fs, names);
  EXPECT_EQ(fs.read(path), "");
}

TEST_F(NotesFile, ARefusedReadOnlyFileIsNamedAndKept) {
  const std::string path = names.note();
  fs.replace(path, [](ByteSink& sink) { sink.write("kept"); });
  TestFolder::sola_lettura(path);
  try {
    dati_note(fs, names);
    FAIL() << "a read-only notes file was replaced";
  } catch (const FileError& e) {
    EXPECT_EQ(e.path(), path);
    EXPECT_NE(std::string(e.what()).find("note.txt"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs.read(path), "kept");
}

}  // namespace
}  // namespace compila
