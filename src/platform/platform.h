// The services of the desktop around the run: the wait notice, the message box and the
// program's folder. The core never calls them; the driver does.
#pragma once

#include <string>

namespace compila {

class Platform {
 public:
  virtual ~Platform() = default;
  // Shows the wait window ("Attendere") and paints it once, before the work starts.
  virtual void show_wait_notice() = 0;
  // Tells, beside the wait notice, that the run waits for another run that holds its folder.
  virtual void show_folder_wait(const std::string& text) { (void)text; }
  // Shows a message and waits until the user has seen it (a modal box with one OK button).
  virtual void show_message(const std::string& text) = 0;
  // The folder that holds the program file, without a trailing separator.
  virtual std::string program_folder() = 0;
};

}  // namespace compila
