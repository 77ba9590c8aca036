#include "platform/native_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/awkward_folders.h"
#include "testing/test_folder.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/win32_text.h"
#endif

namespace compila {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(utf8_path(path), std::ios::binary) << bytes;
}

auto writes(const std::string& bytes) {
  return [bytes](ByteSink& sink) { sink.write(bytes); };
}

// Makes one chosen primitive fail, as a full disk or a locked folder would.
class FailingOps : public FileOps {
 public:
  enum class Point { none, create, write, close, rename };
  explicit FailingOps(Point point) : point_(point) {}

  std::string create(const std::string& path, std::FILE** file) override {
    if (point_ == Point::create) return "Permission denied";
    return FileOps::create(path, file);
  }
  std::string write(std::FILE* file, const char* data, size_t size) override {
    if (point_ == Point::write) return "No space left on device";
    return FileOps::write(file, data, size);
  }
  std::string close(std::FILE* file) override {
    std::string reason = FileOps::close(file);
    if (point_ == Point::close) return "No space left on device";
    return reason;
  }
  std::string rename_over(const std::string& from, const std::string& to) override {
    if (point_ == Point::rename) return "Device or resource busy";
    return FileOps::rename_over(from, to);
  }

 private:
  Point point_;
};

TEST(NativeFileSystem, ReplaceWritesNewFileAndReplacesOlderLongerOne) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("Torvellanza_Marsega_KT 730.sim");
  files.replace(path, writes("first version, rather long"));
  EXPECT_EQ(slurp(path), "first version, rather long");
  files.replace(path, writes("short"));
  EXPECT_EQ(slurp(path), "short");
  EXPECT_EQ(folder.entries(), 1u);
  EXPECT_TRUE(files.exists(path));
  EXPECT_EQ(files.read(path), "short");
}

TEST(NativeFileSystem, LargeWritesArriveWhole) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("big.dat");
  std::string big(300000, 'x');
  files.replace(path, [&](ByteSink& sink) {
    sink.write("ab");
    sink.write(big);
    for (int i = 0; i < 70000; ++i) sink.write("c");
  });
  EXPECT_EQ(slurp(path), "ab" + big + std::string(70000, 'c'));
}

struct FailureCase {
  FailingOps::Point point;
  const char* message;
};

TEST(NativeFileSystem, AFailureAtAnyPointLeavesTheOldFileAndNoTemporary) {
  const FailureCase cases[] = {
      {FailingOps::Point::create, "cannot create '%': Permission denied"},
      {FailingOps::Point::write, "cannot write '%': No space left on device"},
      {FailingOps::Point::close, "cannot write '%': No space left on device"},
      {FailingOps::Point::rename, "cannot replace '%': Device or resource busy"},
  };
  for (const FailureCase& c : cases) {
    TestFolder folder;
    const std::string path = folder.file("note.txt");
    spit(path, "old content");
    FailingOps ops(c.point);
    NativeFileSystem files(ops);
    std::string expected = c.message;
    expected.replace(expected.find('%'), 1, path);
    try {
      files.replace(path, writes("new content"));
      ADD_FAILURE() << "expected a failure for " << expected;
    } catch (const FileError& e) {
      EXPECT_EQ(e.what(), expected);
      EXPECT_EQ(e.path(), path);
    }
    EXPECT_EQ(slurp(path), "old content") << expected;
    EXPECT_EQ(folder.entries(), 1u) << "a temporary file was left behind: " << expected;
  }
}

TEST(NativeFileSystem, AFailingProducerLeavesTheOldFileAndNoTemporary) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("a.dat");
  spit(path, "old");
  EXPECT_THROW(files.replace(path,
                             [](ByteSink& sink) {
                               sink.write("partial");
                               throw std::runtime_error("table too large");
                             }),
               std::runtime_error);
  EXPECT_EQ(slurp(path), "old");
  EXPECT_EQ(folder.entries(), 1u);
}

TEST(NativeFileSystem, ReadOnlyTargetIsRefusedEvenForRoot) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("scheda.txt");
  spit(path, "kept");
  TestFolder::sola_lettura(path);
  try {
    files.replace(path, writes("new"));
    FAIL() << "a read-only file was replaced";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot replace '" + path + "': the file is read-only");
  }
  EXPECT_THROW(files.remove(path), FileError);
  EXPECT_EQ(slurp(path), "kept");
  EXPECT_EQ(folder.entries(), 1u);
}

TEST(NativeFileSystem, RemoveAndRead) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("linea.txt");
  EXPECT_NO_THROW(files.remove(path));  // a missing file is no error
  spit(path, "x");
  files.remove(path);
  EXPECT_FALSE(files.exists(path));
  EXPECT_THROW(files.read(path), FileError);
}

TEST(JoinPath, UsesThePlatformSeparator) {
#ifdef _WIN32
  EXPECT_EQ(join_path("C:\\Giochi", "Torvellanza_Marsega_linea.txt"),
            "C:\\Giochi\\Torvellanza_Marsega_linea.txt");
#else
  EXPECT_EQ(join_path("/opt/sim", "Torvellanza_Marsega_linea.txt"),
            "/opt/sim/Torvellanza_Marsega_linea.txt");
#endif
  EXPECT_EQ(join_path("", "a.txt"), "a.txt");
}

TEST(NativeFileSystem, EveryOperationWorksInFoldersAsUsersNameThem) {
  TestFolder root;
  NativeFileSystem files;
  for (const test::AwkwardFolder& folder : test::awkward_folders(utf8_text(root.path()))) {
    ASSERT_EQ(create_folders(folder.path), "") << folder.what;
    EXPECT_EQ(create_folders(folder.path), "") << "a second time: " << folder.what;
    const std::string path = join_path(folder.path, "Torvellanza_Marsega_KT 730.sim");
    EXPECT_FALSE(files.exists(path)) << folder.what;
    files.replace(path, writes("first"));
    files.replace(path, writes("second"));
    EXPECT_TRUE(files.exists(path)) << folder.what;
    EXPECT_EQ(files.read(path), "second") << folder.what;
    EXPECT_EQ(slurp(path), "second") << folder.what;
    EXPECT_EQ(folder_names(folder.path), std::vector<std::string>{"Torvellanza_Marsega_KT 730.sim"})
        << "a temporary file was left behind: " << folder.what;
    TestFolder::sola_lettura(path);
    EXPECT_THROW(files.replace(path, writes("third")), FileError) << folder.what;
    EXPECT_THROW(files.remove(path), FileError) << folder.what;
    std::filesystem::permissions(utf8_path(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    files.remove(path);
    EXPECT_FALSE(files.exists(path)) << folder.what;
  }
}

TEST(CreateFolders, AFileInTheWayIsRefusedWithTheReason) {
  TestFolder root;
  const std::string file = root.file("Treni");
  spit(file, "not a folder");
#ifdef _WIN32
  EXPECT_EQ(create_folders(file), win32_error_text(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(create_folders(join_path(file, "linee")), win32_error_text(ERROR_PATH_NOT_FOUND));
#else
  EXPECT_EQ(create_folders(file), "Not a directory");
  EXPECT_EQ(create_folders(join_path(file, "linee")), "Not a directory");
#endif
}

// A reader that holds the target open: POSIX renames over it, and the reader keeps the old
// bytes; Windows refuses to replace a file open without delete sharing, and the old file and
// no temporary stay.
TEST(NativeFileSystem, ReplacingAFileThatIsOpenForReading) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("Torvellanza_Marsega_KT 730.dat");
  spit(path, "old");
  std::ifstream reader(utf8_path(path), std::ios::binary);
  ASSERT_TRUE(reader.is_open());
#ifdef _WIN32
  try {
    files.replace(path, writes("new"));
    ADD_FAILURE() << "an open file was replaced";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot replace '" + path + "': " + win32_error_text(ERROR_ACCESS_DENIED));
  }
  EXPECT_EQ(slurp(path), "old");
#else
  files.replace(path, writes("new"));
  EXPECT_EQ(slurp(path), "new");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old");
#endif
  EXPECT_EQ(folder.entries(), 1u);
}

}  // namespace
}  // namespace compila
