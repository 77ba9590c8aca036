#include "documents/note.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(Notes, TheListIsTheEndMarkerAlone) {
  const BuiltInText testo = notes_text();
  EXPECT_EQ(testo[0], kEndMarker);
  for (size_t i = 1; i < testo.size(); ++i) EXPECT_TRUE(testo[i].empty()) << i;
}

}  // namespace
}  // namespace compila
