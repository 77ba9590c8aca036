// Renders a route picture with rsvg-convert, as scripts/plot does for the README. A machine
// without rsvg-convert skips, saying so; in CI (CI set in the environment) that is a failure,
// so that a CI run never passes without having looked at a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "inspect/route_plot.h"
#include "platform/native_file_system.h"
#include "testing/route_plot_fixture.h"
#include "testing/test_folder.h"
#ifdef COMPILA_PNG_READER
#include "testing/route_plot_png.h"
#endif

namespace compila {
namespace {

#ifdef COMPILA_PNG_READER

// A tolerance of 6 per channel allows for rounding in the renderer, while blended edge pixels
// mostly fall outside it. The subtraction is done in int, so a negative difference does not wrap.
bool near(const std::array<uint8_t, 3>& px, int r, int g, int b) {
  return std::abs(px[0] - r) <= 6 && std::abs(px[1] - g) <= 6 && std::abs(px[2] - b) <= 6;
}

// A CI variable that is set but empty counts as not set.
bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0';
}

TEST(RoutePictureRender, RendersToAPictureOfItsSizeWithItsColours) {
  // The shell's command -v exits with 0 only if the program is found.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    const char* missing = "rsvg-convert is not installed (scripts/setup installs librsvg2-bin)";
    // FAIL returns from the test, so the skip below is reached only outside CI.
    if (in_ci()) FAIL() << missing << "; a CI run must render the picture";
    GTEST_SKIP() << missing;
  }
  const TestFolder dir;
  const std::string svg = dir.file("route.svg");
  const std::string png = dir.file("route.png");
  NativeFileSystem files;
  write_route_plot(files, svg, plot_test::compiled_fixture());
  const std::string command = "rsvg-convert -o '" + png + "' '" + svg + "'";
  // Stops here on failure, as there would be no picture to decode.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(png, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  const png_test::Image image = png_test::decode(bytes);
  EXPECT_EQ(image.width, 1600u);
  EXPECT_EQ(image.height, 1700u);
  // Guards the indexing in the loops below.
  ASSERT_EQ(image.rgb.size(), size_t{image.width} * image.height);
  size_t inked = 0, dark_in_plan = 0, montagna = 0, speed = 0, station = 0, slowdown = 0;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      const auto& px = image.rgb[size_t{y} * image.width + x];
      if (!near(px, 255, 255, 255)) ++inked;
      // Limited to rows inside the plan view, so that the black axis of the profile does not
      // count.
      if (y > 80 && y < 880 && px[0] < 60 && px[1] < 60 && px[2] < 60) ++dark_in_plan;
      // These four repeat kMontagna, kSpeed, kStation and kSlowdown as numbers; a colour changed
      // there has to be changed here too.
      montagna += near(px, 0x00, 0x9E, 0x73);
      speed += near(px, 0xE6, 0x9F, 0x00);
      station += near(px, 0x00, 0x72, 0xB2);
      slowdown += near(px, 0xD5, 0x5E, 0x00);
    }
  }
  const double share = static_cast<double>(inked) / static_cast<double>(image.rgb.size());
  // Rough bounds against a blank or flooded picture: of 2,720,000 pixels, between 54,400 and
  // 1,632,000 must be inked.
  EXPECT_GT(share, 0.02);
  EXPECT_LT(share, 0.6);
  EXPECT_GT(dark_in_plan, 2000u);  // the track, drawn across the plan view
  EXPECT_GT(montagna, 200u);
  EXPECT_GT(speed, 200u);
  EXPECT_GT(station, 100u);
  EXPECT_GT(slowdown, 100u);
}

#else

TEST(RoutePictureRender, RendersToAPictureOfItsSizeWithItsColours) {
  GTEST_SKIP() << "no PNG reader in this build: zlib has no package for the Windows cross build";
}

#endif

}  // namespace
}  // namespace compila
