/*
 * Checks the temporaries' names from both sides: fixed numbers pin the exact text built, and drawn
 * numbers show that real names keep the pattern the recogniser accepts. No file is touched, as the
 * functions work on strings alone.
 */
#include "platform/temporary_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace compila {
namespace {

TEST(TemporaryFiles, ANameIsShortWhateverTheTargetAndStaysInItsFolder) {
  const std::string folder = "/home/niccolo/Treni";
  EXPECT_EQ(temporary_beside(folder + "/" + std::string(240, 'L') + "_linea.dat", 0),
            folder + "/~compila-0000000000.tmp");
  // 35 is the alphabet's last digit, "z"; 36 below carries into the second place.
  EXPECT_EQ(temporary_beside("bare.dat", 35), "~compila-z000000000.tmp");
  EXPECT_EQ(temporary_beside("a/b.sim", 36), "a/~compila-0100000000.tmp");
  EXPECT_EQ(folder_of("a/b.sim"), "a");
  EXPECT_EQ(folder_of("/b.sim"), "/");
  EXPECT_EQ(folder_of("b.sim"), "");
}

TEST(TemporaryFiles, OnlyTheOwnPatternCountsAsATemporary) {
  EXPECT_TRUE(is_temporary_name("~compila-0a1b2c3d4e.tmp"));
  // Each name breaks one rule or more, such as nine or eleven random characters, capitals, another
  // suffix or a character before the prefix.
  for (const char* other :
       {"~compila-0a1b2c3d4.tmp", "~compila-0a1b2c3d4e5.tmp", "~compila-0A1B2C3D4E.tmp",
        "~compila-0a1b2c3d4e.txt", "compila-0a1b2c3d4e.tmp", "x~compila-0a1b2c3d4e.tmp",
        "L_linea.dat.tmp42-0", "~compila-0a1b2-3d4e.tmp"}) {
    EXPECT_FALSE(is_temporary_name(other)) << other;
  }
}

// Drawn names beside a target: the prefix, ten lower-case letters or digits, the suffix.
TEST(TemporaryFiles, DrawnNamesFollowThePattern) {
  for (int i = 0; i < 200; ++i) {
    const std::string path = temporary_beside("treni/L_linea.dat", temporary_random());
    // 6 for "treni/", 9 for the prefix, 10 random and 4 for the suffix make 29.
    ASSERT_EQ(path.size(), 29u) << path;
    EXPECT_EQ(path.substr(0, 15), "treni/~compila-") << path;
    EXPECT_EQ(path.substr(25), ".tmp") << path;
    for (char c : path.substr(15, 10)) {
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << path;
    }
    EXPECT_TRUE(is_temporary_name(path.substr(6))) << path;
  }
}

TEST(TemporaryFiles, DrawsDoNotRepeat) {
  // A repeated number would leave the set smaller than the count of draws.
  std::set<uint64_t> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(temporary_random());
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace compila
