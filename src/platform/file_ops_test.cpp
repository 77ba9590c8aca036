#include "platform/file_ops.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "testing/test_folder.h"

namespace compila {
namespace {

std::string contents(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FileOps, WritesInPlaceAndRenamesOverTheTarget) {
  TestFolder folder;
  FileOps ops;
  const std::string temporary = folder.file("a.tmp");
  const std::string target = folder.file("a.dat");
  std::ofstream(utf8_path(target), std::ios::binary) << "old";

  std::FILE* file = nullptr;
  ASSERT_EQ(ops.create(temporary, &file), "");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(ops.write(file, "abcdef", 6), "");
  EXPECT_EQ(ops.write_at(file, 2, "XY", 2), "");
  EXPECT_EQ(ops.sync(file), "");
  EXPECT_EQ(ops.close(file), "");
  EXPECT_EQ(contents(temporary), "abXYef");

  EXPECT_EQ(ops.rename_over(temporary, target), "");
  EXPECT_FALSE(ops.exists(temporary));
  EXPECT_EQ(contents(target), "abXYef");
  EXPECT_EQ(ops.sync_folder(utf8_text(folder.path())), "");
}

TEST(FileOps, ALinkSharesTheIdentityOfItsFile) {
  TestFolder folder;
  FileOps ops;
  const std::string first = folder.file("first");
  const std::string second = folder.file("second");
  EXPECT_EQ(ops.identity(first), "");
  std::ofstream(utf8_path(first), std::ios::binary) << "x";
  ASSERT_EQ(ops.link(first, second), "");
  EXPECT_NE(ops.identity(first), "");
  EXPECT_EQ(ops.identity(first), ops.identity(second));
  EXPECT_EQ(contents(second), "x");
}

TEST(FileOps, RemovesFilesAndLeftoversAndANameThatIsNotThere) {
  TestFolder folder;
  FileOps ops;
  const std::string plain = folder.file("plain");
  const std::string leftover = folder.file("leftover");
  std::ofstream(utf8_path(plain)) << "p";
  std::ofstream(utf8_path(leftover)) << "l";
  TestFolder::make_read_only(leftover);
  EXPECT_TRUE(ops.read_only(leftover));
  EXPECT_FALSE(ops.read_only(plain));

  EXPECT_EQ(ops.remove(plain), "");
  EXPECT_EQ(ops.remove_leftover(leftover), "");
  EXPECT_EQ(ops.remove(folder.file("never there")), "");
  EXPECT_FALSE(ops.exists(plain));
  EXPECT_FALSE(ops.exists(leftover));
  EXPECT_EQ(folder.entries(), 0u);
}

TEST(FileOps, TemporaryNamesDrawDifferentRandomParts) {
  FileOps ops;
  const uint64_t first = ops.random();
  EXPECT_NE(ops.random(), first);
}

}  // namespace
}  // namespace compila
