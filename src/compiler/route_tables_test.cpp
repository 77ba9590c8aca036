#include "compiler/route_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace compila {
namespace {

TEST(RouteTables, OnlyEmptyAndFillerCellsOfTheTableAreFree) {
  RouteTables t;
  t.percorso.resize(4);
  t.percorso[1].tipo = tipo_cella::riempitivo_montagna;
  t.percorso[2].tipo = tipo_cella::segnale;
  t.percorso[3].tipo = tipo_cella::cartello;
  struct Caso {
    int64_t cella;
    bool libera;
  };
  const std::vector<Caso> casi{{-1, false}, {0, true},  {1, true},
                               {2, false},  {3, false}, {4, false}};
  for (const Caso& c : casi) EXPECT_EQ(cella_libera(t, c.cella), c.libera) << c.cella;
}

}  // namespace
}  // namespace compila
