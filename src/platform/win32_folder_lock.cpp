#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/win32_text.h"

namespace compila {

namespace {

class Win32FolderLock : public FolderLock {
 public:
  explicit Win32FolderLock(HANDLE mutex) : mutex_(mutex) {}
  ~Win32FolderLock() override {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }

 private:
  HANDLE mutex_;
};

// The mutex's name: the folder's full path in lower case (Windows ignores letter case),
// hashed, since a mutex name cannot hold a backslash and has a length limit.
std::wstring mutex_name(const std::string& folder) {
  std::wstring wide = widen(folder.empty() ? "." : folder);
  wchar_t full[32768];
  const DWORD size = GetFullPathNameW(wide.c_str(), 32768, full, nullptr);
  if (size > 0 && size < 32768) wide.assign(full, size);
  while (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
  CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (wchar_t c : wide) {
    hash ^= static_cast<uint16_t>(c);
    hash *= 1099511628211ULL;
  }
  wchar_t name[64];
  std::swprintf(name, 64, L"Local\\compila_scenario-%016llx",
                static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

std::unique_ptr<FolderLock> lock_native_folder(const std::string& folder,
                                               std::chrono::milliseconds timeout,
                                               const std::function<void()>& on_wait) {
  const std::string shown = folder.empty() ? "." : folder;
  HANDLE mutex = CreateMutexW(nullptr, FALSE, mutex_name(folder).c_str());
  if (mutex == nullptr) {
    throw FileError(shown, FileMessage{N_("cannot lock the folder '{1}': {2}"),
                                       {shown, win32_error_text(GetLastError())}});
  }
  DWORD got = WaitForSingleObject(mutex, 0);
  if (got == WAIT_TIMEOUT) {
    if (on_wait) on_wait();
    got = WaitForSingleObject(mutex, static_cast<DWORD>(timeout.count()));
  }
  // An abandoned mutex belonged to a run that was killed: the folder is ours now.
  if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
    CloseHandle(mutex);
    throw FileError(shown, FileMessage{N_("the folder '{1}' is in use by another run of "
                                          "compila_scenario; try again when it has finished"),
                                       {shown}});
  }
  return std::make_unique<Win32FolderLock>(mutex);
}

}  // namespace compila
