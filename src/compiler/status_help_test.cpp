#include "compiler/status_help.h"

#include <gtest/gtest.h>

#include "compiler/status_messages.h"

namespace compila {
namespace {

// Every status with a description has a way to mend it, and no other number has one.
TEST(StatusHelp, CoversExactlyTheDescribedStatuses) {
  for (int32_t status = 0; status <= 2000; ++status) {
    EXPECT_EQ(status_description(status).empty(), how_to_mend(status).empty()) << status;
  }
  EXPECT_EQ(status_help().size(), 30u);
  EXPECT_EQ(how_to_mend(8), "Put the station at a position that is a multiple of 50.");
}

}  // namespace
}  // namespace compila
