// Checks the Windows desktop of the program through the Win32 API: the wait window and its
// label as the system sees them, the message box of `errore`, and a run that meets a
// read-only output file, and the Windows file calls. A second thread finds each message box,
// reads it and closes it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "base/errore.h"
#include "driver/run.h"
#include "platform/console_platform.h"
#include "platform/file_ops_native.h"
#include "platform/native_file_system.h"
#include "platform/win32_platform.h"
#include "platform/win32_text.h"

namespace {

using compila::narrow;
using compila::widen;

// Plain ints are enough for these counters: check() runs only on the main thread, and the watcher
// thread just collects what it saw.
int passed = 0;
int failed = 0;
int skipped = 0;

// A failed check is counted and printed, but the run goes on. A caller that needs the thing it
// checked, such as a window handle, must return by itself.
void check(bool ok, const std::string& what, const std::string& detail = {}) {
  if (ok) {
    ++passed;
    return;
  }
  ++failed;
  std::printf("FAIL: %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
}

void check_eq(long long actual, long long expected, const std::string& what) {
  check(actual == expected, what,
        "got " + std::to_string(actual) + ", expected " + std::to_string(expected));
}

void check_eq(const std::wstring& actual, const std::wstring& expected, const std::string& what) {
  check(actual == expected, what,
        "got \"" + narrow(actual) + "\", expected \"" + narrow(expected) + "\"");
}

std::wstring class_of(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The buffer has one place more than the reported length, for the terminating null, and is then
// cut to the count really copied. For "Attendere" that is 10 places, then 9 characters; a window
// without text gives an empty string.
std::wstring text_of(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// What a second thread saw of the one message box the main thread showed.
struct BoxSeen {
  // While this is false the other fields hold their defaults and say nothing about a box.
  bool found = false;
  std::wstring title;
  std::wstring text;
  std::vector<int> buttons;  // control ids of the visible buttons
  std::vector<std::wstring> button_texts;
  bool icon = false;
  HWND owner = nullptr;
};

// Goes through the top-level windows and returns the first visible dialog of this process, or
// null. The callback cannot capture anything, so the result travels through the LPARAM as a
// pointer to `search`.
HWND find_box() {
  struct Search {
    HWND box = nullptr;
  } search;
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
        // #32770 is the window class the system gives its dialogs, message boxes among them.
        if (class_of(window) != L"#32770") return TRUE;
        reinterpret_cast<Search*>(data)->box = window;
        // FALSE ends the enumeration at the first match and makes EnumWindows itself return zero,
        // so only `search.box` tells whether a box was found.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.box;
}

// Runs on the watcher thread while the thread that owns the box is inside the box's message loop.
// That loop has to be running, because reading the texts and the icon sends messages to the box's
// controls and waits for the answers.
BoxSeen read_and_close(HWND box) {
  BoxSeen seen;
  seen.found = true;
  seen.title = text_of(box);
  seen.owner = GetWindow(box, GW_OWNER);
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        BoxSeen& s = *reinterpret_cast<BoxSeen*>(data);
        if (!IsWindowVisible(child)) return TRUE;
        const std::wstring kind = class_of(child);
        if (_wcsicmp(kind.c_str(), L"Button") == 0) {
          s.buttons.push_back(GetDlgCtrlID(child));
          s.button_texts.push_back(text_of(child));
        } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
          // The low bits of a static control's style hold one type number, not separate flags, so
          // they are masked and compared as a whole. A plain bit test for SS_ICON would also match
          // other types, such as right-aligned text.
          const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
          if ((style & SS_TYPEMASK) == SS_ICON) {
            if (SendMessageW(child, STM_GETICON, 0, 0) != 0) s.icon = true;
          } else if (!text_of(child).empty()) {
            // Texts of several static controls are joined in enumeration order with nothing
            // between them.
            s.text += text_of(child);
          }
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  HWND ok = GetDlgItem(box, IDOK);
  // This is the message a click on OK would send: the control id and BN_CLICKED in one word pair,
  // the button's handle beside it. It is posted, not sent, so this thread does not wait for the
  // box to close.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  return seen;
}

// Watches, on its own thread, for a message box of this process until one is seen and
// closed, until stop() or for at most 20 s.
class BoxWatcher {
 public:
  BoxWatcher() : thread_([this] { watch(); }) {}
  // Call it exactly once, after the code that may show a box has returned. The flag ends the
  // polling when no box came, and the join makes `seen_` complete before it is read, so it needs
  // no lock. A watcher destroyed without the join would end the program, as std::thread does.
  BoxSeen finish() {
    stop_ = true;
    thread_.join();
    return seen_;
  }

 private:
  void watch() {
    // The time counts from the construction of the watcher, so in run_in it covers the whole run
    // up to its message, not just the wait for the box.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      if (HWND box = find_box()) {
        // The box is visible: give it a moment to lay out its controls before reading.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        seen_ = read_and_close(box);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  std::atomic<bool> stop_{false};
  BoxSeen seen_;
  // Must stay the last member: members are initialised in the order of declaration, and the thread
  // starts using `stop_` and `seen_` as soon as it is constructed.
  std::thread thread_;
};

// Without a box only the first check fails; the others would just compare default values.
void check_single_ok_box(const BoxSeen& seen, HWND owner, const std::string& what) {
  check(seen.found, what + ": a message box appeared");
  if (!seen.found) return;
  check_eq(seen.title, compila::kApplicationTitle, what + ": title");
  check(seen.buttons == std::vector<int>{IDOK}, what + ": exactly one button, OK",
        std::to_string(seen.buttons.size()) + " buttons" +
            (seen.button_texts.empty() ? "" : ", first \"" + narrow(seen.button_texts[0]) + "\""));
  check(!seen.icon, what + ": no icon");
  check(seen.owner == owner, what + ": owned by the wait window");
}

HWND find_form1() {
  HWND form = FindWindowExW(nullptr, nullptr, compila::kFormClass, nullptr);
  DWORD process = 0;
  if (form != nullptr) GetWindowThreadProcessId(form, &process);
  // The class search covers the whole desktop, so the process id rejects a window of another
  // running program. With no window at all `process` stays 0, which is not this process's id, and
  // the result is null.
  return process == GetCurrentProcessId() ? form : nullptr;
}

void check_wait_window() {
  compila::Win32Platform platform;
  platform.show_wait_notice();
  HWND form = find_form1();
  check(form != nullptr, "the wait window exists");
  if (form == nullptr) return;

  HDC screen = GetDC(nullptr);
  const int dpi_x = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  std::printf("screen resolution %d x %d dpi\n", dpi_x, dpi_y);
  // At 96 dpi a pixel is 15 twips; elsewhere the nearest pixel.
  auto px = [](int twips, int dpi) {
    // Both branches round to the nearest pixel. At 96 dpi, 2652 twips are 176 pixels and 12 twips
    // over, more than 7, so 177; 2688 twips leave only 3 over and give 179. Elsewhere 720, half of
    // the 1440 twips in an inch, does the rounding: 2652 twips at 144 dpi give 265.
    return dpi == 96 ? twips / 15 + (twips % 15 > 7 ? 1 : 0) : (twips * dpi + 720) / 1440;
  };

  check(IsWindowVisible(form) != FALSE, "the wait window is visible");
  check(GetParent(form) == nullptr && GetWindow(form, GW_OWNER) == nullptr,
        "the wait window is top-level with no owner");
  check_eq(text_of(form), compila::kApplicationTitle, "window title");
  RECT client{};
  GetClientRect(form, &client);
  check_eq(client.right - client.left, px(4200, dpi_x), "client width");
  check_eq(client.bottom - client.top, px(2688, dpi_y), "client height");
  // The fixed numbers do not go through px, so a mistake in its arithmetic cannot hide a wrong
  // size at the usual resolution.
  if (dpi_x == 96 && dpi_y == 96) {
    check_eq(client.right - client.left, 280, "client width at 96 dpi");
    check_eq(client.bottom - client.top, 179, "client height at 96 dpi");
  }
  // No update region means no painting is pending. This function runs no message loop, so
  // show_wait_notice must have had the window painted before it returned.
  check(GetUpdateRect(form, nullptr, FALSE) == FALSE, "the wait window is painted");

  HWND label = FindWindowExW(form, nullptr, L"Static", nullptr);
  check(label != nullptr, "the label exists");
  if (label == nullptr) return;
  // The search goes on from the label and names no class, so a following sibling of whatever kind
  // would be found.
  check(FindWindowExW(form, label, nullptr, nullptr) == nullptr, "the label is the only control");
  check(IsWindowVisible(label) != FALSE, "the label is visible");
  check(GetUpdateRect(label, nullptr, FALSE) == FALSE, "the label is painted");
  check_eq(text_of(label), L"Attendere", "label text");
  RECT box{};
  GetWindowRect(label, &box);
  // GetWindowRect answers in screen coordinates, while the expected position is relative to the
  // client area. The rectangle is converted as its two corner points.
  MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&box), 2);
  check_eq(box.left, px(960, dpi_x), "label left");
  check_eq(box.top, px(960, dpi_y), "label top");
  check_eq(box.right - box.left, px(2652, dpi_x), "label width");
  check_eq(box.bottom - box.top, px(792, dpi_y), "label height");
  if (dpi_x == 96 && dpi_y == 96) {
    check(box.left == 64 && box.top == 64 && box.right - box.left == 177 &&
              box.bottom - box.top == 53,
          "label at 64, 64, 177 by 53 pixels at 96 dpi");
  }

  // A control that was never given a font answers null here and draws with the system font.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  check(font != nullptr, "the label has a font of its own");
  if (font == nullptr) return;
  LOGFONTW lf{};
  check_eq(GetObjectW(font, sizeof lf, &lf), sizeof lf, "the font reads back");
  check_eq(lf.lfFaceName, L"MS Sans Serif", "font face");
  // A negative height asks for the height of the characters, not of the whole cell. A point is
  // 1/72 inch and 36 rounds to the nearest pixel: at 96 dpi, (2304 + 36) / 72 is 32, so -32 is
  // expected.
  check_eq(lf.lfHeight, -((24 * dpi_y + 36) / 72), "font height (24 points)");
  check_eq(lf.lfWeight, 700, "font weight");
  check_eq(lf.lfCharSet, 0, "font character set");
  check_eq(lf.lfItalic, 0, "font not italic");
  check_eq(lf.lfUnderline, 0, "font not underlined");
  check_eq(lf.lfStrikeOut, 0, "font not struck out");
}

void check_errore_box() {
  compila::Win32Platform platform;
  platform.show_wait_notice();
  HWND form = find_form1();
  // The watcher must be running before the message is shown, because a message box blocks this
  // thread until something closes it. If `errore` did not throw, no box would be shown and the
  // check for one would fail.
  BoxWatcher watcher;
  try {
    compila::errore("1251");
  } catch (const compila::ErroreStop& e) {
    platform.show_message(e.what());
  }
  const BoxSeen seen = watcher.finish();
  check_single_ok_box(seen, form, "errore 1251");
  if (seen.found) check_eq(seen.text, L" Errore n. 1251", "errore 1251: message text");
  // A modal box disables its owner while it is open.
  check(IsWindowEnabled(form) != FALSE, "the wait window is enabled again after the box");

  // File messages carry paths, which may hold any letter.
  BoxWatcher accents;
  // The bytes c3 a0 are the letter U+00E0 in UTF-8. The box must show it as that one letter, not
  // as two characters of a code page.
  platform.show_message("cannot write 'C:\\citt\xc3\xa0\\KT 730.sim'");
  const BoxSeen seen_accents = accents.finish();
  check_single_ok_box(seen_accents, form, "message with a path");
  if (seen_accents.found) {
    check_eq(seen_accents.text, L"cannot write 'C:\\citt\u00e0\\KT 730.sim'",
             "message with a path: text");
  }
}

// The run's platform with its folder moved to a scratch folder.
class FolderPlatform : public compila::Win32Platform {
 public:
  explicit FolderPlatform(std::string folder) : folder_(std::move(folder)) {}
  std::string program_folder() override { return folder_; }

 private:
  std::string folder_;
};

// A folder that exists as long as the object does. The process id keeps two running programs
// apart, and `name` must differ between folders alive at the same time. It is meant to hold files
// only: empty_out deletes no subfolder, and RemoveDirectoryW removes only an empty folder.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW ends its path with a backslash, so none is added.
    path_ =
        narrow(temp) + "compila_window_check_" + std::to_string(GetCurrentProcessId()) + "_" + name;
    empty_out();
    CreateDirectoryW(widen(path_).c_str(), nullptr);
  }
  ~ScratchFolder() {
    empty_out();
    RemoveDirectoryW(widen(path_).c_str());
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "\\" + name; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(widen(path_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return out;
    // FindFirstFileW has already filled in the first entry, so it is handled before the next is
    // asked for.
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") out.push_back(narrow(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return out;
  }

 private:
  void empty_out() const {
    // names() has read the whole list and closed its search before the first file is deleted.
    for (const std::string& name : names()) {
      const std::wstring path = widen(file(name));
      // DeleteFileW refuses a read-only file, and check_read_only_run leaves one behind.
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(path.c_str());
    }
  }
  std::string path_;
};

bool exists(const std::string& path) {
  return GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string content(const std::string& path) {
  return compila::native_file_system().read(path);
}

void write_file(const std::string& path, const std::string& bytes) {
  // Binary mode keeps "\r\n" as it is; text mode would write a second carriage return.
  std::FILE* file = _wfopen(widen(path).c_str(), L"wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

struct RunResult {
  int code = 0;
  BoxSeen box;
};

// Runs the whole program on `folder`, with a watcher to close the message that would otherwise
// block it. A watcher ends after one box, so a run may show at most one. A run that shows none
// returns at once with `box.found` false.
RunResult run_in(const std::string& folder) {
  FolderPlatform platform(folder);
  BoxWatcher watcher;
  RunResult result;
  result.code = compila::form_load(platform, compila::native_file_system());
  result.box = watcher.finish();
  return result;
}

// A run whose output `target` is read-only ends with its message and a failure code, leaves
// the target untouched and keeps what the steps before it wrote. `earlier` are those files,
// compared with what a run without the obstacle wrote into `reference`.
void check_read_only_run(const std::string& target, const std::vector<std::string>& earlier,
                         const ScratchFolder& reference) {
  ScratchFolder folder("read_only");
  const std::string path = folder.file(target);
  const std::string old = "written by an earlier run\r\n";
  // The content goes in first, since the read-only attribute would prevent this write too.
  write_file(path, old);
  SetFileAttributesW(widen(path).c_str(), FILE_ATTRIBUTE_READONLY);

  const RunResult run = run_in(folder.path());
  const std::string what = "run with a read-only " + target;
  check(run.code != 0, what + ": exit code is not zero");
  check(run.box.found, what + ": a message box appeared");
  if (run.box.found) {
    check(run.box.text.find(widen(target)) != std::wstring::npos, what + ": message names the file",
          narrow(run.box.text));
    check(run.box.buttons == std::vector<int>{IDOK}, what + ": one OK button");
    check_eq(run.box.title, compila::kApplicationTitle, what + ": title");
  }
  check(content(path) == old, what + ": the file is as it was");
  check((GetFileAttributesW(widen(path).c_str()) & FILE_ATTRIBUTE_READONLY) != 0,
        what + ": the file is still read-only");
  for (const std::string& name : earlier) {
    const bool there = exists(folder.file(name));
    check(there, what + ": " + name + " was written before");
    if (there) {
      // The comparison is byte for byte, so these files must not depend on the folder or on the
      // time of the run.
      check(content(folder.file(name)) == content(reference.file(name)),
            what + ": " + name + " is complete");
    }
  }
  for (const std::string& name : folder.names()) {
    check(name.find(".tmp") == std::string::npos, what + ": no temporary file left", name);
  }
}

// The Windows side of the file layer, with a name that needs more than one byte a letter.
void check_file_ops() {
  ScratchFolder folder("file_ops");
  check(compila::join_path("C:\\a", "b") == "C:\\a\\b", "join_path uses a backslash");
  const std::string target = folder.file("citt\xc3\xa0.sim");
  const std::string temporary = target + ".tmp";

  std::FILE* file = compila::native_open_for_writing(temporary);
  check(file != nullptr, "a new file is created");
  if (file != nullptr) {
    std::fwrite("new", 1, 3, file);
    std::fclose(file);
  }
  // The file just written is still there, so a second creation under the same name has to give
  // null.
  check(compila::native_open_for_writing(temporary) == nullptr,
        "creation refuses a file that exists");
  check(compila::native_exists(temporary), "the created file exists");
  // The letter is spelled here as UTF-16, independently of widen, so a wrong conversion of the two
  // bytes would look for a different name.
  check(GetFileAttributesW((widen(folder.path()) + L"\\citt\u00e0.sim.tmp").c_str()) !=
            INVALID_FILE_ATTRIBUTES,
        "the name reaches Windows as UTF-16");

  write_file(target, "old content");
  // Both names exist at this point, the temporary one with "new" and the target with "old
  // content". The file calls report success as an empty string and a failure as its reason.
  check(compila::native_rename_over(temporary, target).empty(), "rename over an existing file");
  check(content(target) == "new", "the renamed file replaces the old one");
  check(!compila::native_exists(temporary), "the renamed file is gone from its old name");

  check(!compila::native_read_only(target), "a plain file is not read-only");
  SetFileAttributesW(widen(target).c_str(), FILE_ATTRIBUTE_READONLY);
  check(compila::native_read_only(target), "the read-only attribute is seen");
  bool refused = false;
  try {
    // Had the replacement gone ahead, the content would be "x"; the check below wants both the
    // exception and the old content.
    compila::native_file_system().replace(target, [](compila::ByteSink& s) { s.write("x"); });
  } catch (const compila::FileError&) {
    refused = true;
  }
  check(refused && content(target) == "new", "a read-only file is not replaced");
  SetFileAttributesW(widen(target).c_str(), FILE_ATTRIBUTE_NORMAL);

  check(compila::native_remove(target).empty() && !compila::native_exists(target),
        "remove deletes the file");
  check(compila::native_remove(target).empty(), "removing a missing file is no error");
  check(!compila::native_remove(folder.path()).empty(), "removing a folder reports why");

  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring expected = module;
  // Cuts off the last backslash and the program's file name: C:\dir\check.exe becomes C:\dir.
  expected.resize(expected.find_last_of(L'\\'));
  check(compila::executable_folder() == narrow(expected), "the program's folder",
        compila::executable_folder());
}

void check_runs() {
  const std::string train = std::string(compila::kNomeLinea) + "_" + compila::kNomeTreno;
  const std::string note = train + "_note.txt";
  const std::string rallentamenti = train + "_rallentamenti.txt";
  const std::string scheda = train + "_scheda_treno.txt";
  const std::string sim = train + ".sim";

  // Must outlive both read-only runs below, which compare their files with the ones in it.
  ScratchFolder reference("reference");
  const RunResult normal = run_in(reference.path());
  // The code and message of this run are only printed, not checked. The joined message is a
  // temporary that lives until printf has returned.
  std::printf("a run in a scratch folder ended with code %d%s\n", normal.code,
              normal.box.found ? (", message \"" + narrow(normal.box.text) + "\"").c_str() : "");
  for (const std::string& name : {note, rallentamenti, scheda}) {
    check(exists(reference.file(name)), "a run writes " + name);
  }

  // The train sheet is the last document, written before the compilation starts.
  check_read_only_run(scheda, {note, rallentamenti}, reference);
  if (exists(reference.file(sim))) {
    check_read_only_run(sim, {note, rallentamenti, scheda}, reference);
  } else {
    // Without a reference file there is nothing to compare with. A skip is counted apart and does
    // not change the exit code.
    ++skipped;
    std::printf("skipped: the run writes no %s yet\n", sim.c_str());
  }
}

}  // namespace

int main() {
  check_wait_window();
  check_errore_box();
  check_file_ops();
  check_runs();
  std::printf("%d passed, %d failed, %d skipped\n", passed, failed, skipped);
  std::fflush(stdout);
  return failed == 0 ? 0 : 1;
}
