// The Windows calls under the native file system: the read-only attribute, MoveFileExW over
// an existing file, and UTF-8 paths handed to the wide-character API. A failure is pinned by
// its error code: the system's text for it depends on the Windows (and Wine) at hand.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/file_ops_native.h"
#include "platform/native_file_system.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"
#include "testing/test_folder.h"

namespace compila {
namespace {

void spit(const std::string& path, const std::string& bytes) {
  NativeFileSystem files;
  files.replace(path, [&](ByteSink& sink) { sink.write(bytes); });
}

TEST(Win32FileOps, TheReadOnlyAttributeRefusesReplaceAndRemove) {
  TestFolder folder;
  NativeFileSystem files;
  const std::string path = folder.file("Torvellanza_Marsega_KT 730_note.txt");
  spit(path, "kept");
  EXPECT_FALSE(native_read_only(path));
  const std::wstring wide = win32_path(path);
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(native_read_only(path));
  try {
    files.replace(path, [](ByteSink& sink) { sink.write("new"); });
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot replace '" + path + "': the file is read-only");
  }
  EXPECT_THROW(files.remove(path), FileError);
  EXPECT_EQ(files.read(path), "kept");
  // Without the check the system itself refuses to delete it.
  EXPECT_EQ(native_remove(path), win32_error_text(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL));
  files.remove(path);
  EXPECT_FALSE(native_exists(path));
}

TEST(Win32FileOps, RenameOverReplacesAnExistingFileAndNamesAFailure) {
  TestFolder folder;
  const std::string from = folder.file("Citt\xC3\xA0.tmp1");
  const std::string to = folder.file("Citt\xC3\xA0.sim");
  spit(from, "new");
  spit(to, "old");
  EXPECT_EQ(native_rename_over(from, to), "");
  EXPECT_FALSE(native_exists(from));
  EXPECT_EQ(NativeFileSystem().read(to), "new");
  EXPECT_EQ(native_rename_over(from, to), win32_error_text(ERROR_FILE_NOT_FOUND));
}

TEST(Win32FileOps, AUtf8NameIsTheSameFileForTheWideApi) {
  TestFolder folder;
  const std::string path = folder.file(
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA_linea.dat");
  spit(path, "x");
  const std::wstring wide = utf8_path(path).wstring();
  EXPECT_EQ(wide.substr(wide.size() - 14), L"\u0141\u00F3d\u017A_linea.dat");
  EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace compila
