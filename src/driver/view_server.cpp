#include "driver/view_server.h"

#include <iostream>

#include "base/messages.h"
#include "platform/console_platform.h"
#include "platform/program_replace.h"

namespace compila {

namespace {

ViewServer joined = nullptr;

}  // namespace

const char* const kViewServerProgram = "compila_scenario_serve";

void join_view_server(ViewServer server) {
  joined = server;
}

int serve_view(const ScenarioInputs& in, CommandContext& c) {
  if (joined != nullptr) return joined(in, c);
#ifdef _WIN32
  (void)in;
  (void)c;
  throw Refusal(
      tr("--serve is not available in this build: the viewer server needs cpp-httplib, which "
         "the Windows build does not have; run view without --serve and open the page"));
#else
  (void)in;
  // Only the program beside this one: never a path from the command line, the environment
  // or PATH.
  const std::string program = executable_folder() + "/" + kViewServerProgram;
  if (!c.fs.exists(program)) {
    throw Refusal(
        trf("--serve needs the viewer server program {1}, which is missing: it comes beside this "
            "program in its archive",
            program));
  }
  // What was written so far reaches its reader before the other program takes the streams.
  c.out.flush();
  c.err.flush();
  std::cout.flush();
  std::cerr.flush();
  std::vector<std::string> args = c.command_line;
  if (args.empty()) args.push_back(kViewServerProgram);
  args[0] = program;
  const std::string why = replace_program(program, args);
  throw Refusal(trf("--serve needs the viewer server program {1}, which cannot be started: {2}",
                    program, why));
#endif
}

}  // namespace compila
