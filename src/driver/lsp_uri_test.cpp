/*
 * Checks both conversions on the same pairs, then two URIs that are only read: one with an escaped
 * drive colon, one of another scheme.
 */
#include "driver/lsp_uri.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(LspUri, PathsAndUrisGoBothWays) {
  struct Case {
    const char* path;
    const char* uri;
  };
  // The à is two bytes in UTF-8, C3 and A0, so it takes two escapes.
  for (const Case c : {Case{"/tmp/Valle_R 2201-.txt", "file:///tmp/Valle_R%202201-.txt"},
                       Case{"/tmp/Città_linea.txt", "file:///tmp/Citt%C3%A0_linea.txt"},
                       Case{"C:/Linee/Valle_linea.txt", "file:///C:/Linee/Valle_linea.txt"}}) {
    EXPECT_EQ(uri_of_path(c.path), c.uri);
    EXPECT_EQ(path_of_uri(c.uri), c.path);
  }
  EXPECT_EQ(path_of_uri("file:///c%3A/x%20y.txt"), "c:/x y.txt");  // as VS Code writes it
  EXPECT_EQ(path_of_uri("untitled:Untitled-1"), std::nullopt);
}

}  // namespace
}  // namespace compila
