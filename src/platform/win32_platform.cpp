#include "platform/win32_platform.h"

#include <cmath>
#include <stdexcept>

#include "platform/console_platform.h"
#include "platform/win32_text.h"

namespace compila {

namespace {

LRESULT CALLBACK form1_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

void register_form_class(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, kFormClass, &existing)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = form1_procedure;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFormClass;
  if (RegisterClassExW(&wc) == 0) {
    throw std::runtime_error("cannot register the wait window: " +
                             win32_error_text(GetLastError()));
  }
}

struct ScreenDpi {
  int x = 96;
  int y = 96;
};

ScreenDpi screen_dpi() {
  ScreenDpi r;
  HDC screen = GetDC(nullptr);
  if (screen != nullptr) {
    r.x = GetDeviceCaps(screen, LOGPIXELSX);
    r.y = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return r;
}

}  // namespace

// At 96 dpi, 4200 twips give 280 pixels, and 2688 give 179.2, so 179. The product is taken in
// double, so it cannot overflow an int.
int twips_in_pixel(int twips, int dpi) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) * dpi / 1440.0));
}

Win32Platform::Win32Platform() = default;

Win32Platform::~Win32Platform() {
  // Destroying the window destroys its child label too. The font goes after them, because the
  // label uses it until then.
  if (form_ != nullptr) DestroyWindow(form_);
  if (font_ != nullptr) DeleteObject(font_);
}

void Win32Platform::show_wait_notice() {
  if (form_ != nullptr) return;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  register_form_class(instance);
  const ScreenDpi dpi = screen_dpi();
  using L = LayoutForm1;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT frame{0, 0, twips_in_pixel(L::kAreaWidth, dpi.x), twips_in_pixel(L::kAreaHeight, dpi.y)};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  form_ = CreateWindowExW(0, kFormClass, kApplicationTitle, style, CW_USEDEFAULT, CW_USEDEFAULT,
                          frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                          instance, nullptr);
  if (form_ == nullptr) {
    throw std::runtime_error("cannot create the wait window: " + win32_error_text(GetLastError()));
  }
  label_ =
      CreateWindowExW(0, L"STATIC", kLabelText, WS_CHILD | WS_VISIBLE | SS_LEFT,
                      twips_in_pixel(L::kLabelLeft, dpi.x), twips_in_pixel(L::kLabelTop, dpi.y),
                      twips_in_pixel(L::kLabelWidth, dpi.x), twips_in_pixel(L::kLabelHeight, dpi.y),
                      form_, nullptr, instance, nullptr);
  if (label_ == nullptr) {
    throw std::runtime_error("cannot create the wait label: " + win32_error_text(GetLastError()));
  }
  // A point is 1/72 inch; a negative height asks for the character height, not the cell.
  const int height = -static_cast<int>(std::nearbyint(L::kFontPoints * dpi.y / 72.0));
  font_ = CreateFontW(height, 0, 0, 0, L::kFontWeight, FALSE, FALSE, FALSE, L::kCharsetFont,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, kFontLabel);
  if (font_ != nullptr) SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

  ShowWindow(form_, SW_SHOWNORMAL);
  RedrawWindow(form_, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Let the window settle (activation, frame) before the work holds the thread.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Platform::show_folder_wait(const std::string& text) {
  // The window's title tells it (the label keeps its one word); a console the program was
  // started from, when it has one, is told too.
  if (form_ != nullptr) {
    SetWindowTextW(form_, widen(text).c_str());
    RedrawWindow(form_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  // A windowed program may have no standard error handle at all. The text is written as the UTF-8
  // bytes it came in, not widened as for the title.
  if (err != nullptr && err != INVALID_HANDLE_VALUE) {
    const std::string line = text + "\r\n";
    DWORD written = 0;
    WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

void Win32Platform::show_message(const std::string& text) {
  MessageBoxW(form_, widen(text).c_str(), kApplicationTitle, MB_OK);
}

std::string Win32Platform::program_folder() {
  return executable_folder();
}

}  // namespace compila
