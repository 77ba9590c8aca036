/*
 * Pins the length at which a path takes the long form: win32_long_form is given fixed absolute
 * paths, win32_path a relative one whose result depends on the current folder.
 */
#include "platform/win32_path.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(Win32Path, OnlyAPathTooLongForThePlainCallsTakesTheLongForm) {
  // With the three characters of "C:\", 244 letters make 247 characters and stay plain; 245 make
  // 248 and take the prefix.
  const std::wstring name(300, L'a');
  const struct {
    std::wstring absolute;
    std::wstring expected;
  } cases[] = {
      {L"C:\\Giochi\\Treni", L"C:\\Giochi\\Treni"},
      {L"C:\\" + name.substr(0, 244), L"C:\\" + name.substr(0, 244)},  // 247 characters
      {L"C:\\" + name.substr(0, 245), L"\\\\?\\C:\\" + name.substr(0, 245)},
      {L"C:/Giochi/" + name, L"\\\\?\\C:\\Giochi\\" + name},
      {L"\\\\server\\share\\" + name, L"\\\\?\\UNC\\server\\share\\" + name},
      {L"\\\\?\\C:\\" + name + L"/x", L"\\\\?\\C:\\" + name + L"/x"},  // already long: as it is
  };
  for (const auto& c : cases) EXPECT_EQ(win32_long_form(c.absolute), c.expected);
}

TEST(Win32Path, ARelativeLongPathIsMadeAbsolute) {
  const std::string name(300, 'b');
  const std::wstring path = win32_path("Treni\\" + name + "\\Citt\xC3\xA0.sim");
  ASSERT_EQ(path.rfind(L"\\\\?\\", 0), 0u);
  // The tail is 300 letters and ten characters, as the two bytes C3 A0 become one wide character.
  // What stands before it depends on the current folder.
  EXPECT_EQ(path.substr(path.size() - 10 - name.size()),
            std::wstring(name.begin(), name.end()) + L"\\Citt\u00E0.sim");
  EXPECT_NE(path.find(L":\\"), std::wstring::npos) << "not absolute";
}

}  // namespace
}  // namespace compila
