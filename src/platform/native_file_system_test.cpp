#include "platform/native_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_ops_native.h"
#include "platform/temporary_files.h"
#include "testing/awkward_folders.h"
#include "testing/test_folder.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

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

  // A create that fails halfway, as one whose stream cannot be set up: the file is made,
  // then closed, and the failure reported.
  std::string create(const std::string& path, std::FILE** file) override {
    std::string reason = FileOps::create(path, file);
    if (point_ != Point::create || !reason.empty()) return reason;
    std::fclose(*file);
    *file = nullptr;
    return "cannot set the file's buffering";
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
  // Temporaries are named "~compila-0000000000.tmp", "~compila-1000000000.tmp", ...
  uint64_t random() override { return draws_++; }

 private:
  Point point_;
  uint64_t draws_ = 0;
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

// The exclusive create alone tells a taken name: the names drawn first are another file's,
// which stays as it was, and the bytes go through the next free name.
TEST(NativeFileSystem, ATakenTemporaryNameIsDrawnAgainAndLeftAlone) {
  TestFolder folder;
  spit(folder.file("~compila-0000000000.tmp"), "not ours");
  spit(folder.file("~compila-1000000000.tmp"), "nor this");
  FailingOps ops(FailingOps::Point::none);
  NativeFileSystem files(ops);
  const std::string path = folder.file("L_linea.dat");
  files.replace(path, writes("geometry"));
  EXPECT_EQ(slurp(path), "geometry");
  EXPECT_EQ(slurp(folder.file("~compila-0000000000.tmp")), "not ours");
  EXPECT_EQ(slurp(folder.file("~compila-1000000000.tmp")), "nor this");
  EXPECT_EQ(folder.entries(), 3u);
}

TEST(NativeFileSystem, NoFreeTemporaryNameIsSaid) {
  TestFolder folder;
  // The first sixteen draws, 0 to 15: "~compila-0000000000.tmp" to "~compila-f000000000.tmp".
  for (uint64_t draw = 0; draw < 16; ++draw) spit(temporary_beside(folder.file("x"), draw), "");
  FailingOps ops(FailingOps::Point::none);
  NativeFileSystem files(ops);
  const std::string path = folder.file("L_linea.dat");
  try {
    files.replace(path, writes("geometry"));
    ADD_FAILURE() << "a temporary was made with every name taken";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot create '" + path +
                                         "': no free temporary name (temporary "
                                         "'~compila-f000000000.tmp')");
  }
  EXPECT_EQ(folder.entries(), 16u);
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
      {FailingOps::Point::create, false,
       "cannot create '%': cannot set the file's buffering (temporary '~compila-0000000000.tmp')"},
      {FailingOps::Point::write, false,
       "cannot write '%': No space left on device (temporary '~compila-0000000000.tmp')"},
      {FailingOps::Point::write_at, true,
       "cannot write '%': No space left on device (temporary '~compila-0000000000.tmp')"},
      {FailingOps::Point::close, false,
       "cannot write '%': No space left on device (temporary '~compila-0000000000.tmp')"},
      {FailingOps::Point::close, true,
       "cannot write '%': No space left on device (temporary '~compila-0000000000.tmp')"},
      {FailingOps::Point::rename, false,
       "cannot replace '%': Device or resource busy (temporary '~compila-0000000000.tmp')"},
      {FailingOps::Point::rename, true,
       "cannot replace '%': Device or resource busy (temporary '~compila-0000000000.tmp')"},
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
  TestFolder::make_read_only(path);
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

TEST(NativeFileSystem, ATemporaryLeftWithTheNextNameDoesNotBlockTheWrite) {
  TestFolder folder;
  FailingOps ops(FailingOps::Point::none);
  NativeFileSystem files(ops);
  const std::string leftover = folder.file("~compila-0000000000.tmp");
  spit(leftover, "left by a killed run");
  const std::string path = folder.file("Torvellanza_Marsega_linea.dat");
  files.replace(path, writes("geometry"));
  EXPECT_EQ(slurp(path), "geometry");
  EXPECT_EQ(slurp(leftover), "left by a killed run");  // only the folder's lock removes it
}

TEST(NativeFileSystem, ANameOf240CharactersHasAShortTemporary) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file(std::string(240, 'L') + "_linea.dat");
  files.replace(path, writes("x"));
  EXPECT_EQ(slurp(path), "x");
  EXPECT_EQ(folder.entries(), 1u);
}

// Fails the n-th write, counting from 1.
class FailingNthWrite : public FileOps {
 public:
  explicit FailingNthWrite(int n) : n_(n) {}
  std::string write(std::FILE* file, const char* data, size_t size) override {
    if (++writes_ == n_) return "No space left on device";
    return FileOps::write(file, data, size);
  }

 private:
  int n_;
  int writes_ = 0;
};

TEST(NativeFileSystem, ASetIsRenamedOnlyWhenEveryFileIsWritten) {
  TestFolder folder;
  const std::string a = folder.file("L_linea.dat");
  const std::string b = folder.file("L_T.sim");
  const std::string c = folder.file("L_T.dat");
  for (int failing = 1; failing <= 3; ++failing) {
    for (const std::string& p : {a, b, c}) spit(p, "old " + p);
    FailingNthWrite ops(failing);
    NativeFileSystem files(ops);
    EXPECT_THROW(
        files.replace_set({{a, writes("new a")}, {b, writes("new b")}, {c, writes("new c")}}),
        FileError);
    for (const std::string& p : {a, b, c}) EXPECT_EQ(slurp(p), "old " + p) << "write " << failing;
    EXPECT_EQ(folder.entries(), 3u) << "a temporary was left behind, write " << failing;
  }
  NativeFileSystem files;
  files.replace_set({{a, writes("new a")}, {b, writes("new b")}, {c, writes("new c")}});
  EXPECT_EQ(slurp(a) + slurp(b) + slurp(c), "new anew bnew c");
}

TEST(NativeFileSystem, LockingAFolderRemovesTheLeftoversOfKilledRunsOnly) {
  TestFolder folder;
  const char* kept[] = {"~compila-00000000.tmp", "~compila-ABCDEFGHIJ.tmp", "note.txt",
                        "Torvellanza_Marsega_linea.dat.tmp123-0"};
  for (const char* name : kept) spit(folder.file(name), "x");
  spit(folder.file("~compila-0a1b2c3d4e.tmp"), "left by a killed run");
  spit(folder.file("~compila-zzzzzzzzzz.tmp"), "left by a killed run");
  NativeFileSystem files;
  auto lock = files.lock_folder(folder.path().string(), std::chrono::milliseconds(0), {});
  EXPECT_EQ(folder.entries(), 4u);
  for (const char* name : kept) EXPECT_TRUE(files.exists(folder.file(name))) << name;
}

// A leftover may carry any attribute (a read-only one, under Windows): the lock removes it all
// the same, and a user's read-only file beside it stays.
TEST(NativeFileSystem, LockingAFolderRemovesAReadOnlyLeftover) {
  TestFolder folder;
  const std::string leftover = folder.file("~compila-0a1b2c3d4e.tmp");
  spit(leftover, "left by a killed run");
  TestFolder::make_read_only(leftover);
  const std::string kept = folder.file("note.txt");
  spit(kept, "the user's");
  TestFolder::make_read_only(kept);
  NativeFileSystem files;
  auto lock = files.lock_folder(folder.path().string(), std::chrono::milliseconds(0), {});
  EXPECT_FALSE(files.exists(leftover));
  EXPECT_EQ(slurp(kept), "the user's");
  EXPECT_THROW(files.remove(kept), FileError);
}

// Every target is looked at before the first temporary is made: a name too long or a folder
// in the place of the last file of a set leaves all of them as they were, and no temporary.
TEST(NativeFileSystem, ASetWithATargetThatCannotBeReplacedWritesNothing) {
  struct Case {
    const char* what;
    std::string last;      // the last target's name
    bool folder_in_place;  // a folder stands where it goes
    std::string reason;
  };
  const Case cases[] = {
      {"a name too long", std::string(252, 'T') + ".sim", false,
#ifdef _WIN32
       "the file name is 256 characters long, more than the 255 that its folder allows"},
#else
       "the file name is 256 bytes long, more than the 255 that its folder allows"},
#endif
      {"a folder in its place", "L_T.sim", true, "a folder is in its place"},
      {"a device name", "aux.sim", false, "the name 'aux' is kept by Windows for a device"},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    const std::string first = folder.file("L_linea.dat");
    spit(first, "old geometry");
    const std::string last = folder.file(c.last);
    if (c.folder_in_place) std::filesystem::create_directory(utf8_path(last));
    NativeFileSystem files;
    try {
      files.replace_set({{first, writes("new geometry")}, {last, writes("new table")}});
      ADD_FAILURE() << c.what << ": the set was written";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot replace '" + last + "': " + c.reason) << c.what;
    }
    EXPECT_EQ(slurp(first), "old geometry") << c.what;
    EXPECT_EQ(folder.entries(), c.folder_in_place ? 2u : 1u) << c.what;
  }
}

#ifndef _WIN32
// An input that is a FIFO (put in a text's place, say, between a look and the open) is
// refused at once: the open does not wait for a writer, and the check is made on what was
// opened.
TEST(NativeFileSystem, ReadingAFifoIsRefusedWithoutWaiting) {
  TestFolder folder;
  const std::string fifo = folder.file("Torvellanza_Marsega_linea.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  NativeReadFile opened = native_open_for_reading(fifo, kMaxInputBytes);
  EXPECT_EQ(opened.file, nullptr);
  EXPECT_TRUE(opened.not_regular);
  NativeFileSystem files;
  try {
    files.read(fifo);
    FAIL() << "a FIFO was read";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read '" + fifo + "': not a regular file");
  }
}
#endif

TEST(NativeFileSystem, ASecondLockWaitsAndThenRefuses) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string where = folder.path().string();
  auto first = files.lock_folder(where, std::chrono::milliseconds(0), {});
  int waits = 0;
  try {
    files.lock_folder(where, std::chrono::milliseconds(50), [&] { ++waits; });
    FAIL() << "the folder was locked twice";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "the folder '" + where +
                                         "' is in use by another run of compila_scenario; try "
                                         "again when it has finished");
  }
  EXPECT_EQ(waits, 1);
  first.reset();
  EXPECT_NE(files.lock_folder(where, std::chrono::milliseconds(0), {}), nullptr);
}

TEST(NativeFileSystem, ReadRefusesWhatIsNotASaneScenarioFile) {
  TestFolder folder;
  NativeFileSystem files;
  try {
    files.read(folder.path().string());
    FAIL() << "a folder was read";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot read '" + folder.path().string() + "': not a regular file");
  }
  const std::string huge = folder.file("huge.dat");
  spit(huge, "");
  std::filesystem::resize_file(huge, (256ull << 20) + 1);  // sparse: no disk is used
  try {
    files.read(huge);
    FAIL() << "a file over the bound was read";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read '" + huge +
                                         "': 268435457 bytes is more than the 256 MiB that a "
                                         "scenario file may hold");
  }
}

// A file opened as a source gives its pieces from any offset, in any order, and is refused
// as a read of the whole file is.
TEST(NativeFileSystem, AnInputOpenedAsASourceGivesItsPieces) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("linea.dat");
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7 % 251));
  spit(path, bytes);
  const std::unique_ptr<ByteSource> source = files.open_input(path);
  EXPECT_EQ(source->size(), 200000u);
  struct Piece {
    uint64_t offset;
    size_t n;
  };
  for (const Piece& p :
       {Piece{150000, 50000}, Piece{0, 10}, Piece{65536, 65536}, Piece{10, 3}, Piece{199999, 1}}) {
    std::string got(p.n, '\0');
    source->read_at(p.offset, got.data(), p.n);
    EXPECT_EQ(got, bytes.substr(static_cast<size_t>(p.offset), p.n)) << p.offset;
  }
  std::string head(4, '\0');
  source->read_at(0, head.data(), 4);
  EXPECT_EQ(head, std::string("\x00\x07\x0e\x15", 4));
  try {
    files.open_input(folder.path().string());
    FAIL() << "a folder was opened";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot read '" + folder.path().string() + "': not a regular file");
  }
}

TEST(NativeFileSystem, MakeFolderMakesTheMissingFoldersAndTellsWhatIsInTheWay) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string nested = folder.file("a/b/c");
  files.make_folder(nested);
  EXPECT_TRUE(files.is_folder(nested));
  EXPECT_NO_THROW(files.make_folder(nested));  // there already
  EXPECT_NO_THROW(files.make_folder(folder.file("a/b/")));
  files.make_folder(folder.file("a/./d/../e"));
#ifdef _WIN32
  // Windows takes ".." off the name before it looks, so "d" is never needed.
  EXPECT_EQ(files.list_folder(folder.file("a")), (std::vector<std::string>{"b", "e"}));
  // The long-path form that an author may give: the drive and the prefix are not made.
  const std::string prefixed = "\\\\?\\" + utf8_text(folder.path()) + "\\p\\q";
  files.make_folder(prefixed);
  EXPECT_TRUE(files.is_folder(folder.file("p\\q"))) << prefixed;
#else
  EXPECT_EQ(files.list_folder(folder.file("a")), (std::vector<std::string>{"b", "d", "e"}));
#endif

  spit(folder.file("file"), "x");
  EXPECT_FALSE(files.is_folder(folder.file("file")));
  EXPECT_FALSE(files.is_folder(folder.file("none")));
  const struct {
    std::string path;
    std::string reason;
  } refused[] = {
#ifdef _WIN32
      {folder.file("file"), win32_error_text(ERROR_ALREADY_EXISTS)},
      {folder.file("file/sub"), win32_error_text(ERROR_PATH_NOT_FOUND)},
      {folder.file("file/sub/deeper"), win32_error_text(ERROR_PATH_NOT_FOUND)},
#else
      {folder.file("file"), "File exists"},
      {folder.file("file/sub"), "Not a directory"},
      {folder.file("file/sub/deeper"), "Not a directory"},
#endif
      {"", "Invalid argument"},
  };
  for (const auto& r : refused) {
    try {
      files.make_folder(r.path);
      FAIL() << "made " << r.path;
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot create the folder '" + r.path + "': " + r.reason);
      EXPECT_EQ(e.reason(), r.reason);
      EXPECT_EQ(e.path(), r.path);
    }
  }
  EXPECT_EQ(slurp(folder.file("file")), "x");
}

TEST(NativeFileSystem, ListFolderGivesTheSortedNamesOfFilesAndFolders) {
  TestFolder folder;
  NativeFileSystem files;
  EXPECT_EQ(files.list_folder(folder.path().string()), std::vector<std::string>{});
  for (const char* name : {"b.dat", "KT 730.sim", "a_linea.dat"}) spit(folder.file(name), "");
  files.make_folder(folder.file("sub"));
  EXPECT_EQ(files.list_folder(folder.path().string()),
            (std::vector<std::string>{"KT 730.sim", "a_linea.dat", "b.dat", "sub"}));
  try {
    files.list_folder(folder.file("none"));
    FAIL() << "listed a missing folder";
  } catch (const FileError& e) {
#ifdef _WIN32
    const std::string reason = win32_error_text(ERROR_PATH_NOT_FOUND);
#else
    const std::string reason = "No such file or directory";
#endif
    EXPECT_EQ(std::string(e.what()),
              "cannot list the folder '" + folder.file("none") + "': " + reason);
  }
  EXPECT_THROW(files.list_folder(folder.file("b.dat")), FileError);
}

// Letter case: Windows ignores it, so another case is the same file; elsewhere it names
// another file, which here does not exist.
#ifdef _WIN32
constexpr bool kCaseIgnored = true;
#else
constexpr bool kCaseIgnored = false;
#endif

TEST(NativeFileSystem, SameFileLooksThroughSpellingsAndLinks) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string text = folder.file("X_linea.txt");
  spit(text, "x");
  spit(folder.file("other.txt"), "x");  // the same bytes, another file
  std::filesystem::create_hard_link(text, folder.file("hard.dat"));
  files.make_folder(folder.file("sub"));
  const struct {
    std::string a;
    std::string b;
    bool same;
  } cases[] = {
      {text, text, true},
      {text, folder.file("sub/../X_linea.txt"), true},
      {text, folder.file("./X_linea.txt"), true},
      {text, folder.file("hard.dat"), true},
      {text, folder.file("x_LINEA.TXT"), kCaseIgnored},
      {folder.file("SUB/../x_linea.txt"), folder.file("hard.DAT"), kCaseIgnored},
      {text, folder.file("other.txt"), false},
      {text, folder.file("none.txt"), false},
      {folder.file("none.txt"), folder.file("none.txt"), false},  // nothing to replace
      {folder.file("sub"), folder.file("sub/."), true},
  };
  for (const auto& c : cases) EXPECT_EQ(files.same_file(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(NativeFileSystem, SameFileFollowsASymbolicLink) {
#ifdef _WIN32
  GTEST_SKIP() << "a symbolic link needs a privilege on Windows, and Wine makes none";
#endif
  TestFolder folder;
  NativeFileSystem files;
  const std::string text = folder.file("X_linea.txt");
  spit(text, "x");
  std::filesystem::create_symlink(text, folder.file("soft.dat"));
  EXPECT_TRUE(files.same_file(folder.file("soft.dat"), text));
  EXPECT_TRUE(files.same_file(text, folder.file("soft.dat")));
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
    files.make_folder(folder.path);
    ASSERT_TRUE(files.is_folder(folder.path)) << folder.what;
    EXPECT_NO_THROW(files.make_folder(folder.path)) << "a second time: " << folder.what;
    const std::string path = join_path(folder.path, "Torvellanza_Marsega_KT 730.sim");
    EXPECT_FALSE(files.exists(path)) << folder.what;
    files.replace(path, writes("first"));
    files.replace(path, writes("second"));
    EXPECT_TRUE(files.exists(path)) << folder.what;
    EXPECT_EQ(files.read(path), "second") << folder.what;
    EXPECT_TRUE(files.same_file(path, path)) << folder.what;
    EXPECT_EQ(files.list_folder(folder.path),
              std::vector<std::string>{"Torvellanza_Marsega_KT 730.sim"})
        << folder.what;
    EXPECT_EQ(slurp(path), "second") << folder.what;
    EXPECT_EQ(folder_names(folder.path), std::vector<std::string>{"Torvellanza_Marsega_KT 730.sim"})
        << "a temporary file was left behind: " << folder.what;
    TestFolder::make_read_only(path);
    EXPECT_THROW(files.replace(path, writes("third")), FileError) << folder.what;
    EXPECT_THROW(files.remove(path), FileError) << folder.what;
    std::filesystem::permissions(utf8_path(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    files.remove(path);
    EXPECT_FALSE(files.exists(path)) << folder.what;
  }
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
    // The temporary's name is drawn at random: only its pattern is known.
    const std::string what = e.what();
    const std::string start =
        "cannot replace '" + path + "': " + win32_error_text(ERROR_ACCESS_DENIED) + " (temporary '";
    ASSERT_GT(what.size(), start.size() + 2) << what;
    EXPECT_EQ(what.substr(0, start.size()), start) << what;
    EXPECT_EQ(what.substr(what.size() - 2), "')") << what;
    EXPECT_TRUE(is_temporary_name(what.substr(start.size(), what.size() - start.size() - 2)))
        << what;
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
