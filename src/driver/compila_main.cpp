#include <iostream>

#include "driver/run.h"
#include "platform/console_platform.h"
#include "platform/native_file_system.h"

int main() {
  compila::ConsolePlatform platform(std::cerr);
  return compila::form_load(platform, compila::native_file_system());
}
