#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/win32_path.h"
#include "platform/win32_text.h"

namespace compila {

namespace {

// A named mutex keeps out other processes, but the thread that owns it takes it again at
// once: the folders this process holds are kept here as well, so that a second lock of one
// folder from within the process waits and refuses as one from another process does.
struct HeldHere {
  std::mutex guard;
  std::condition_variable released;
  std::set<std::wstring> names;
};

HeldHere& held_here() {
  static HeldHere held;
  return held;
}

class Win32FolderLock : public FolderLock {
 public:
  Win32FolderLock(HANDLE mutex, std::wstring name) : mutex_(mutex), name_(std::move(name)) {}
  ~Win32FolderLock() override {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
    HeldHere& held = held_here();
    {
      const std::lock_guard<std::mutex> lock(held.guard);
      held.names.erase(name_);
    }
    held.released.notify_all();
  }

 private:
  HANDLE mutex_;
  std::wstring name_;
};

bool starts_with(const std::wstring& text, const wchar_t* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// The mutex's name: the folder's full path in lower case (Windows ignores letter case),
// hashed, since a mutex name cannot hold a backslash and has a length limit. The long-path
// prefix is taken off, so that a folder has one name however it is spelt.
std::wstring mutex_name(const std::string& folder) {
  std::wstring wide = win32_path(folder.empty() ? "." : folder);
  std::wstring full(32768, L'\0');
  const DWORD size =
      GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (size > 0 && size < full.size()) wide.assign(full.data(), size);
  if (starts_with(wide, L"\\\\?\\UNC\\")) {
    wide = L"\\\\" + wide.substr(8);
  } else if (starts_with(wide, L"\\\\?\\")) {
    wide = wide.substr(4);
  }
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  while (wide.size() > 3 && wide.back() == L'\\') wide.pop_back();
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

FileError busy(const std::string& shown) {
  return FileError(shown, FileMessage{N_("the folder '{1}' is in use by another run of "
                                         "compila_scenario; try again when it has finished"),
                                      {shown}});
}

}  // namespace

std::unique_ptr<FolderLock> lock_native_folder(const std::string& folder,
                                               std::chrono::milliseconds timeout,
                                               const std::function<void()>& on_wait) {
  const std::string shown = folder.empty() ? "." : folder;
  const std::wstring name = mutex_name(folder);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool waited = false;
  HeldHere& held = held_here();
  {
    std::unique_lock<std::mutex> lock(held.guard);
    if (held.names.count(name) != 0) {
      waited = true;
      // Told with the guard let go: what the caller does then may release a lock itself.
      lock.unlock();
      if (on_wait) on_wait();
      lock.lock();
      if (!held.released.wait_until(lock, deadline, [&] { return held.names.count(name) == 0; })) {
        throw busy(shown);
      }
    }
    held.names.insert(name);
  }
  // From here the name is ours within the process; every failure gives it back.
  const auto give_back = [&] {
    {
      const std::lock_guard<std::mutex> lock(held.guard);
      held.names.erase(name);
    }
    held.released.notify_all();
  };
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (mutex == nullptr) {
    const DWORD code = GetLastError();
    give_back();
    throw FileError(shown, FileMessage{N_("cannot lock the folder '{1}': {2}"),
                                       {shown, win32_error_text(code)}});
  }
  DWORD got = WaitForSingleObject(mutex, 0);
  if (got == WAIT_TIMEOUT) {
    if (on_wait && !waited) on_wait();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    got = WaitForSingleObject(mutex, left.count() > 0 ? static_cast<DWORD>(left.count()) : 0);
  }
  // An abandoned mutex belonged to a run that was killed: the folder is ours now.
  if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
    CloseHandle(mutex);
    give_back();
    throw busy(shown);
  }
  return std::make_unique<Win32FolderLock>(mutex, name);
}

}  // namespace compila
