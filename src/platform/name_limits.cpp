#include "platform/name_limits.h"

#include <array>

#include "platform/file_ops_native.h"
#include "platform/placeholders.h"

namespace compila {

namespace {

// Windows takes these as devices in any folder, before the first full stop of a name.
constexpr std::array<std::string_view, 8> kDevices = {"CON",    "PRN",     "AUX",    "NUL",
                                                      "CONIN$", "CONOUT$", "CLOCK$", ""};
// COM and LPT with a digit 1 to 9, or a superscript one to three (in UTF-8).
constexpr std::array<std::string_view, 12> kPortDigits = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != b[i]) return false;
  }
  return true;
}

bool is_separator(char c) {
  return c == '/' || c == native_separator();
}

}  // namespace

std::optional<std::string> reserved_device(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  // Windows drops the blanks at the end of the part before the extension ("CON .txt").
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (std::string_view device : kDevices) {
    if (!device.empty() && same_letters(base, device)) return std::string(base);
  }
  for (std::string_view port : {std::string_view("COM"), std::string_view("LPT")}) {
    if (base.size() <= 3 || !same_letters(base.substr(0, 3), port)) continue;
    for (std::string_view digit : kPortDigits) {
      if (base.substr(3) == digit) return std::string(base);
    }
  }
  return std::nullopt;
}

std::optional<FileMessage> name_refusal(const std::string& path) {
  // The file's own name on every system, since the simulator reads it on Windows; the folders
  // above it only where Windows itself opens them (a Linux folder "con.d" is no device).
  size_t start = path.size();
  while (start > 0 && !is_separator(path[start - 1])) --start;
  if (native_separator() == '\\') start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !is_separator(path[end])) ++end;
    const std::string_view part = std::string_view(path).substr(start, end - start);
    if (const std::optional<std::string> device = reserved_device(part)) {
      return FileMessage{N_("the name '{1}' is kept by Windows for a device"), {*device}};
    }
    start = end + 1;
  }
  const NativeNameLengths n = native_name_lengths(path);
  if (n.name > n.name_limit) {
    return FileMessage{n.utf16 ? N_("the file name is {1} characters long, more than the {2} "
                                    "that its folder allows")
                               : N_("the file name is {1} bytes long, more than the {2} that "
                                    "its folder allows"),
                       {std::to_string(n.name), std::to_string(n.name_limit)}};
  }
  if (n.path > n.path_limit) {
    return FileMessage{
        n.utf16 ? N_("the path is {1} characters long, more than the {2} that the system allows")
                : N_("the path is {1} bytes long, more than the {2} that the system allows"),
        {std::to_string(n.path), std::to_string(n.path_limit)}};
  }
  return std::nullopt;
}

}  // namespace compila
