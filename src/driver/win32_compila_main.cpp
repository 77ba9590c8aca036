#include <exception>

#include "base/messages.h"
#include "driver/run.h"
#include "platform/native_file_system.h"
#include "platform/user_language.h"
#include "platform/win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  compila::set_language(compila::language_for_user(compila::user_language()));
  compila::Win32Platform platform;
  try {
    return compila::form_load(platform, compila::native_file_system());
  } catch (const std::exception& e) {
    // Only a failure before the run has set up its own handler (no memory for the tables).
    platform.show_message(compila::tr_failure(e));
    return 1;
  }
}
