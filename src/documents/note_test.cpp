/*
 * Checks that the built-in notes hold no lines: the end marker comes first and every later slot is
 * empty.
 */
#include "documents/note.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(Notes, TheListIsTheEndMarkerAlone) {
  const BuiltInText text = notes_text();
  EXPECT_EQ(text[0], kEndMarker);
  for (size_t i = 1; i < text.size(); ++i) EXPECT_TRUE(text[i].empty()) << i;
}

}  // namespace
}  // namespace compila
