/*
 * Lists the entries of a folder and deletes a folder with its contents, through Win32 calls on
 * Windows and std::filesystem elsewhere. The Win32 deletion walks the listed names and calls
 * itself for each subfolder, because RemoveDirectoryW takes only an empty folder; the other branch
 * leaves the descent to remove_all. Neither branch reports an entry that could not be deleted.
 */
#include "testing/test_folder.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/file_system.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"
#endif

namespace compila {

#ifdef _WIN32

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(win32_path(join_path(folder, "*")).c_str(), &found);
  // A missing or unreadable folder gives an empty list, where the std::filesystem branch throws.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(narrow(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

void remove_tree(const std::string& folder) {
  for (const std::string& name : folder_names(folder)) {
    const std::string path = join_path(folder, name);
    const std::wstring wide = win32_path(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      remove_tree(path);
    } else {
      // DeleteFileW refuses a file that carries the read-only attribute, so the attributes are
      // reset first.
      SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(wide.c_str());
    }
  }
  RemoveDirectoryW(win32_path(folder).c_str());
}

#else

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(utf8_path(folder))) {
    names.push_back(utf8_text(entry.path().filename()));
  }
  return names;
}

void remove_tree(const std::string& folder) {
  std::error_code ignored;
  // A file left read-only by a test must not keep the folder alive.
  for (const auto& entry : std::filesystem::directory_iterator(utf8_path(folder), ignored)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(utf8_path(folder), ignored);
}

#endif

}  // namespace compila
