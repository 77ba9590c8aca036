/*
 * Builds the null-terminated argument array that execv expects and starts the new program image in
 * this process.
 */
#include "platform/program_replace.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace compila {

std::string replace_program(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> pointers;
  pointers.reserve(args.size() + 1);
  // The pointers borrow the strings in args, which outlive the call.
  for (const std::string& a : args) pointers.push_back(const_cast<char*>(a.c_str()));
  pointers.push_back(nullptr);
  ::execv(program.c_str(), pointers.data());
  return std::strerror(errno);
}

}  // namespace compila
