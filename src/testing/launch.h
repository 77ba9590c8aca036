// Starting the built console program as its own process, for the tests that need a real
// program: its folder, its exit code, another process beside the test's.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace compila::test {

#ifdef _WIN32
// cmd.exe: the test's paths hold no double quote. The whole line is quoted once more, since
// cmd /c drops the first and the last quote of a line that starts with one.
inline const char* const kExecutable = "compila_scenario.exe";

inline std::string quote_arg(const std::string& s) {
  std::string quoted(1, '"');
  quoted.append(s).push_back('"');
  return quoted;
}

inline int launch(const std::string& exe, const std::string& args) {
  std::string line(1, '"');
  line.append(quote_arg(exe)).append(" ").append(args).append(" >NUL 2>&1\"");
  return std::system(line.c_str());
}
#else
inline const char* const kExecutable = "compila_scenario";

inline std::string quote_arg(const std::string& s) {
  std::string quoted = "'";
  for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline int launch(const std::string& exe, const std::string& args) {
  const int status = std::system((quote_arg(exe) + " " + args + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Copies the program to `exe`, which it gives back: the run with no arguments writes beside
// its program, so it runs from a copy in a test's folder.
inline std::string copy_program(const std::string& exe) {
  std::filesystem::copy_file(COMPILA_EXECUTABLE, exe);
  return exe;
}

}  // namespace compila::test
