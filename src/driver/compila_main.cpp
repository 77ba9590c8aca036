// Without arguments: the built-in run, exactly as the desktop program does it. With
// arguments: the command-line tool for authors of their own scenarios.
#include <iostream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "driver/cli.h"
#include "driver/run.h"
#include "platform/console_platform.h"
#include "platform/interrupt_cleanup.h"
#include "platform/native_file_system.h"
#include "platform/user_language.h"

#ifdef _WIN32
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>
#endif

namespace {

// The arguments as UTF-8: Windows hands main() the ANSI code page, which cannot hold every
// name an author may type.
std::vector<std::string> utf8_arguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 0; wide != nullptr && i < count; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(size > 0 ? static_cast<size_t>(size - 1) : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
    args.push_back(arg);
  }
  LocalFree(wide);
  return args;
#else
  return std::vector<std::string>(argv, argv + argc);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  compila::install_interrupt_cleanup();
  // The one choice of language for the whole run; --lang may change it before any message.
  compila::set_language(compila::language_for_user(compila::user_language()));
  if (argc <= 1) {
    compila::ConsolePlatform platform(std::cerr);
    return compila::form_load(platform, compila::native_file_system());
  }
  const std::vector<std::string> args = utf8_arguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& a : args) pointers.push_back(a.c_str());
  return compila::run_command_line(static_cast<int>(pointers.size()), pointers.data(),
                                   compila::native_file_system(), std::cout, std::cerr);
}
