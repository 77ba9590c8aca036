/*
 * Checks that even a complete request, with both texts and a position, gets the refusal and its
 * exact message.
 */
#include "driver/viewer_hook.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(ViewerHook, UntilAViewerIsJoinedInItSaysThereIsNone) {
  const ViewerAnswer a = show_in_viewer({"V_linea.txt", "V_R-.txt", 1200});
  EXPECT_FALSE(a.shown);
  EXPECT_EQ(a.message, "no viewer: this program serves no route viewer");
}

}  // namespace
}  // namespace compila
