/*
 * Pins the complete path of each of the eight files for one folder, line and train. The expected
 * strings are written out in full instead of being joined by the test, so a changed suffix or
 * separator shows up at once. One of two variants is compiled, according to the platform.
 */
#include "base/file_names.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

#ifdef _WIN32
// The folder holds no trailing separator, so the join must supply the backslash.
TEST(FileNames, EveryFileOfTheRunFollowsTheNamingRule) {
  const FileNames n{"C:\\Giochi\\Treni", "Torvellanza_Marsega", "KT 730"};
  EXPECT_EQ(n.linea_txt(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_linea.txt");
  EXPECT_EQ(n.treno_txt(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_KT 730-.txt");
  EXPECT_EQ(n.note(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_KT 730_note.txt");
  EXPECT_EQ(n.rallentamenti(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_KT 730_rallentamenti.txt");
  EXPECT_EQ(n.scheda(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_KT 730_scheda_treno.txt");
  EXPECT_EQ(n.linea_dat(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_linea.dat");
  EXPECT_EQ(n.sim(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_KT 730.sim");
  EXPECT_EQ(n.dat(), "C:\\Giochi\\Treni\\Torvellanza_Marsega_KT 730.dat");
}
#else
// The blank in "KT 730" must come through unchanged, and the two line-bound files must not contain
// the train name.
TEST(FileNames, EveryFileOfTheRunFollowsTheNamingRule) {
  const FileNames n{"/opt/sim", "Torvellanza_Marsega", "KT 730"};
  EXPECT_EQ(n.linea_txt(), "/opt/sim/Torvellanza_Marsega_linea.txt");
  EXPECT_EQ(n.treno_txt(), "/opt/sim/Torvellanza_Marsega_KT 730-.txt");
  EXPECT_EQ(n.note(), "/opt/sim/Torvellanza_Marsega_KT 730_note.txt");
  EXPECT_EQ(n.rallentamenti(), "/opt/sim/Torvellanza_Marsega_KT 730_rallentamenti.txt");
  EXPECT_EQ(n.scheda(), "/opt/sim/Torvellanza_Marsega_KT 730_scheda_treno.txt");
  EXPECT_EQ(n.linea_dat(), "/opt/sim/Torvellanza_Marsega_linea.dat");
  EXPECT_EQ(n.sim(), "/opt/sim/Torvellanza_Marsega_KT 730.sim");
  EXPECT_EQ(n.dat(), "/opt/sim/Torvellanza_Marsega_KT 730.dat");
}

#endif

}  // namespace
}  // namespace compila
