// The viewer server program: `compila_scenario view --serve ...` hands its run to this program,
// kept beside it, with the same arguments. It runs the same command line with the server
// joined in; it has cpp-httplib, which the main program leaves out (see view_server.h).
#include <iostream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "driver/cli.h"
#include "driver/http_view_server.h"
#include "driver/view_server.h"
#include "platform/interrupt_cleanup.h"
#include "platform/native_file_system.h"
#include "platform/user_language.h"

int main(int argc, char** argv) {
  compila::install_interrupt_cleanup();
  compila::set_language(compila::language_for_user(compila::user_language()));
  compila::join_view_server(&compila::serve_view_here);
  const std::vector<std::string> args(argv, argv + argc);
  std::vector<const char*> pointers;
  for (const std::string& a : args) pointers.push_back(a.c_str());
  return compila::run_command_line(static_cast<int>(pointers.size()), pointers.data(),
                                   compila::native_file_system(), std::cout, std::cerr);
}
