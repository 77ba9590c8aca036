#include "platform/native_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "testing/test_folder.h"

namespace compila {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

auto writes(const std::string& bytes) {
  return [bytes](ByteSink& sink) { sink.write(bytes); };
}

// The second half first, then the first, as a writer that fills two parts at once may.
auto writes_at(const std::string& bytes) {
  return [bytes](ByteSink& sink) {
    const size_t half = bytes.size() / 2;
    sink.write_at(half, std::string_view(bytes).substr(half));
    sink.write_at(0, std::string_view(bytes).substr(0, half));
  };
}

// Makes one chosen primitive fail, as a full disk or a locked folder would.
class FailingOps : public FileOps {
 public:
  enum class Point { none, create, write, write_at, close, rename };
  explicit FailingOps(Point point) : point_(point) {}

  std::string create(const std::string& path, std::FILE** file) override {
    if (point_ == Point::create) return "Permission denied";
    return FileOps::create(path, file);
  }
  std::string write(std::FILE* file, const char* data, size_t size) override {
    if (point_ == Point::write) return "No space left on device";
    return FileOps::write(file, data, size);
  }
  std::string write_at(std::FILE* file, uint64_t offset, const char* data, size_t size) override {
    if (point_ == Point::write_at) return "No space left on device";
    return FileOps::write_at(file, offset, data, size);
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

TEST(NativeFileSystem, WritesAtOffsetsLandWhereTheyAreAimed) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("Torvellanza_Marsega_linea.dat");
  spit(path, std::string(200000, 'z'));  // older and longer
  files.replace(path, writes_at("first half|second half"));
  EXPECT_EQ(slurp(path), "first half|second half");
  std::string big(150000, 'y');
  big.replace(0, 5, "start");
  files.replace(path, writes_at(big));
  EXPECT_EQ(slurp(path), big);
  EXPECT_EQ(folder.entries(), 1u);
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
  bool at_offsets;  // the producer writes at offsets
  const char* message;
};

TEST(NativeFileSystem, AFailureAtAnyPointLeavesTheOldFileAndNoTemporary) {
  const FailureCase cases[] = {
      {FailingOps::Point::create, false, "cannot create '%': Permission denied"},
      {FailingOps::Point::write, false, "cannot write '%': No space left on device"},
      {FailingOps::Point::write_at, true, "cannot write '%': No space left on device"},
      {FailingOps::Point::close, false, "cannot write '%': No space left on device"},
      {FailingOps::Point::close, true, "cannot write '%': No space left on device"},
      {FailingOps::Point::rename, false, "cannot replace '%': Device or resource busy"},
      {FailingOps::Point::rename, true, "cannot replace '%': Device or resource busy"},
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
      if (c.at_offsets) {
        files.replace(path, writes_at("new content"));
      } else {
        files.replace(path, writes("new content"));
      }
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
  EXPECT_EQ(join_path("/opt/sim", "Torvellanza_Marsega_linea.txt"),
            "/opt/sim/Torvellanza_Marsega_linea.txt");
  EXPECT_EQ(join_path("", "a.txt"), "a.txt");
}

}  // namespace
}  // namespace compila
