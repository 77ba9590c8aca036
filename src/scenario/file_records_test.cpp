#include "scenario/file_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace compila {
namespace {

// The + 1 comes before the rounding: a half goes to the even cell, not to the even quotient.
TEST(CellaDi, RoundsAfterAddingOne) {
  struct Caso {
    int32_t p;
    int32_t cella;
  };
  const Caso casi[] = {{0, 1},   {24, 1},  {25, 2},       {75, 2},  {100, 3},
                       {125, 4}, {175, 4}, {68500, 1371}, {-25, 0}, {-75, 0}};
  for (const Caso& c : casi) EXPECT_EQ(cella_di(c.p), c.cella) << "p = " << c.p;
}

TEST(FileRecords, GradientAndSpeedBytes) {
  struct Pendenza {
    int64_t gradiente;
    uint8_t byte;
  };
  for (const Pendenza& p : std::vector<Pendenza>{
           {6, 106}, {0, 100}, {-10, 90}, {-100, 0}, {155, 255}, {156, 0}, {-101, 255}}) {
    EXPECT_EQ(codifica_pendenza(p.gradiente), p.byte) << p.gradiente;
  }
  EXPECT_EQ(gradiente_di(106), 6);
  EXPECT_EQ(gradiente_di(0), -100);
  EXPECT_EQ(gradiente_di(255), 155);

  struct Velocita {
    int32_t km_h;
    uint8_t byte;
  };
  for (const Velocita& v : std::vector<Velocita>{
           {160, 32}, {100, 20}, {0, 0}, {12, 2}, {13, 3}, {1275, 255}, {1280, 0}}) {
    EXPECT_EQ(codifica_velocita(v.km_h), v.byte) << v.km_h;
  }
  EXPECT_EQ(km_h_di(32), 160);
  EXPECT_EQ(km_h_di(255), 1275);
}

}  // namespace
}  // namespace compila
