// The desktop of the Windows program: the wait window Form1 with its label Label1, the
// modal message box and the folder of the program file.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/platform.h"

namespace compila {

// The application's title: in the title bar of Form1 and of every message box.
inline constexpr const wchar_t* kApplicationTitle = L"compila_scenario";
inline constexpr const wchar_t* kFormClass = L"compila_Form1";

// Form1 and Label1 as laid out in twips (1/1440 inch).
struct LayoutForm1 {
  static constexpr int kAreaWidth = 4200;  // client area
  static constexpr int kAreaHeight = 2688;
  static constexpr int kLabelLeft = 960;
  static constexpr int kLabelTop = 960;
  static constexpr int kLabelWidth = 2652;
  static constexpr int kLabelHeight = 792;
  static constexpr int kFontPoints = 24;
  static constexpr int kFontWeight = 700;
  static constexpr int kCharsetFont = 0;
};
inline constexpr const wchar_t* kLabelText = L"Attendere";
inline constexpr const wchar_t* kFontLabel = L"MS Sans Serif";

// Twips to pixels at `dpi` pixels per inch, to the nearest pixel (a half to the even one).
int twips_in_pixel(int twips, int dpi);

class Win32Platform : public Platform {
 public:
  Win32Platform();
  ~Win32Platform() override;
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  // Creates Form1 at the system's default place and paints it and its label at once. The
  // window is not painted again: the work runs on this thread without a message loop.
  // Throws std::runtime_error when the window cannot be made.
  void show_wait_notice() override;
  // A modal box with the text, one OK button and no icon, owned by Form1 when it is shown.
  void show_folder_wait(const std::string& text) override;
  void show_message(const std::string& text) override;
  std::string program_folder() override;

 private:
  HWND form_ = nullptr;
  HWND label_ = nullptr;
  HFONT font_ = nullptr;
};

}  // namespace compila
