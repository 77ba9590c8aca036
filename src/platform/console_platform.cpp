/*
 * Writes each notice as one line and flushes it, so it shows before any wait; the stream is held
 * by reference and must outlive the object.
 */
#include "platform/console_platform.h"

namespace compila {

ConsolePlatform::ConsolePlatform(std::ostream& err) : err_(err) {}

void ConsolePlatform::show_wait_notice() {
  err_ << "Attendere\n" << std::flush;
}

void ConsolePlatform::show_folder_wait(const std::string& text) {
  err_ << text << '\n' << std::flush;
}

void ConsolePlatform::show_message(const std::string& text) {
  err_ << text << '\n' << std::flush;
}

std::string ConsolePlatform::program_folder() {
  return executable_folder();
}

}  // namespace compila
