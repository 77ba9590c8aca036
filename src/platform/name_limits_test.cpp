/*
 * Checks the two refusals that come before a file is written: device names, first on single
 * components and then inside whole paths, and names or paths that are too long. Refusals of a path
 * are compared as filled-in text, so the wording and the numbers are both pinned.
 */
#include "platform/name_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(NameLimits, WindowsDeviceNamesWhateverTheCaseAndTheExtension) {
  struct Case {
    const char* name;
    const char* device;  // nullptr: no device
  };
  // The expected device keeps the spelling of the input, since only the comparison folds case:
  // "NUL .svg" is cut at the full stop to "NUL ", then loses its blank. "LPT10" passes because
  // "10" equals no single port digit.
  const Case cases[] = {
      {"CON", "CON"},
      {"con.txt", "con"},
      {"Aux.tar.gz", "Aux"},
      {"NUL .svg", "NUL"},
      {"prn", "prn"},
      {"COM1", "COM1"},
      {"lpt9.x", "lpt9"},
      {"COM\xC2\xB3", "COM\xC2\xB3"},
      {"CONIN$", "CONIN$"},
      {"COM0", nullptr},
      {"LPT10", nullptr},
      {"CONSOLE", nullptr},
      {"CON_linea.dat", nullptr},
      {"xCON", nullptr},
      {"AUX_T.sim", nullptr},
      {"", nullptr},
      {".con", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> device = reserved_device(c.name);
    if (c.device == nullptr) {
      EXPECT_FALSE(device) << c.name;
    } else {
      EXPECT_EQ(device, std::string(c.device)) << c.name;
    }
  }
}

TEST(NameLimits, ADeviceAnywhereInThePathAndNamesTooLong) {
  EXPECT_FALSE(name_refusal("out/Torvellanza_Marsega_linea.dat"));
  const std::optional<FileMessage> device = name_refusal("out/Aux.1.dat");
  ASSERT_TRUE(device);
  EXPECT_EQ(fill_placeholders(device->pattern, device->values),
            "the name 'Aux' is kept by Windows for a device");
  // A folder of that name is no device but on Windows.
#ifdef _WIN32
  EXPECT_TRUE(name_refusal("out/aux/x.dat"));
#else
  EXPECT_FALSE(name_refusal("out/con.d/x.dat"));
#endif
  // The limit itself is allowed; 256 is the first length refused.
  EXPECT_FALSE(name_refusal(std::string(255, 'n')));
  const std::optional<FileMessage> name = name_refusal(std::string(256, 'n'));
  ASSERT_TRUE(name);
#ifdef _WIN32
  EXPECT_EQ(fill_placeholders(name->pattern, name->values),
            "the file name is 256 characters long, more than the 255 that its folder allows");
#else
  EXPECT_EQ(fill_placeholders(name->pattern, name->values),
            "the file name is 256 bytes long, more than the 255 that its folder allows");
  // Parts of 8 bytes stay under the name limit, which is checked first. 456 rounds of 9 bytes give
  // 4104, and the "x" makes 4105.
  std::string path;
  while (path.size() < 4096) path += "abcdefgh/";
  const std::optional<FileMessage> whole = name_refusal(path + "x");
  ASSERT_TRUE(whole);
  EXPECT_EQ(fill_placeholders(whole->pattern, whole->values),
            "the path is 4105 bytes long, more than the 4095 that the system allows");
#endif
}

}  // namespace
}  // namespace compila
