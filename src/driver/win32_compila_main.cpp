#include <exception>

#include "driver/run.h"
#include "platform/native_file_system.h"
#include "platform/win32_platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  compila::Win32Platform platform;
  try {
    return compila::form_load(platform, compila::native_file_system());
  } catch (const std::exception& e) {
    // Only the wait window itself can fail before the run's own handler is in place.
    platform.show_message(e.what());
    return 1;
  }
}
