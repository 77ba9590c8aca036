// The portable platform: the wait notice and every message go to standard error.
#pragma once

#include <ostream>

#include "platform/platform.h"

namespace compila {

class ConsolePlatform : public Platform {
 public:
  explicit ConsolePlatform(std::ostream& err);
  void show_wait_notice() override;
  void show_folder_wait(const std::string& text) override;
  void show_message(const std::string& text) override;
  std::string program_folder() override;

 private:
  std::ostream& err_;
};

// The folder of the running executable (not the working directory).
std::string executable_folder();

}  // namespace compila
