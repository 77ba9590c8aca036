/*
 * Tests both sides of the limit on one entry: 65535 bytes pass, one byte more throws, and the
 * message must give the entry's index and its actual length.
 */
#include "compiler/name_limits.h"

#include <gtest/gtest.h>

#include <string>

namespace compila {
namespace {

TEST(NameLimits, ANameLongerThanItsRecordIsRefused) {
  RouteTables t;
  t.tabella[7].nome = std::string(kMaxNameBytes, 'x');
  EXPECT_NO_THROW(check_names(t));
  t.tabella[7].nome += 'x';
  try {
    check_names(t);
    ADD_FAILURE() << "not refused";
  } catch (const NameTooLong& e) {
    EXPECT_STREQ(e.what(),
                 "the name of table entry 7 is 65536 bytes long; at most 65535 bytes fit the "
                 "file record");
  }
}

}  // namespace
}  // namespace compila
