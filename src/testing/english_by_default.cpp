#include "testing/english_by_default.h"

#include "base/messages.h"

namespace compila::test {

void EnglishByDefault::OnTestStart(const ::testing::TestInfo&) {
  set_language(Language::english);
}

namespace {

// Appended before main runs the tests; GoogleTest owns and deletes the listener.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EnglishByDefault);
  return true;
}();

}  // namespace

}  // namespace compila::test
