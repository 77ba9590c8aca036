// Every test starts in English, whatever language the test before it chose: the whole suite
// can run in one process, in any order, and a test that switches to Italian cannot change
// what the next one reads.
#pragma once

#include <gtest/gtest.h>

namespace compila::test {

class EnglishByDefault : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override;
};

}  // namespace compila::test
