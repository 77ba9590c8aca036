#include "inspect/recover_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compila {
namespace {

using Voce = PassiGeometria::Voce;
using Evento = PassiGeometria::Evento;

ValoreTracciato intero(int16_t v) {
  return {TipoValore::intero, v, 0.0};
}
ValoreTracciato reale(double v) {
  return {TipoValore::reale, 0, v};
}
const ValoreTracciato kVuoto{};

struct Punto {
  ValoreTracciato x;
  ValoreTracciato y;
};

std::string testo(const std::vector<Voce>& voci) {
  static const char* const kEvento[] = {"not doubles", "no step", "run"};
  std::string out;
  for (const Voce& v : voci) {
    out += std::string(kEvento[static_cast<int>(v.evento)]) + " " + std::to_string(v.svolta) + " " +
           std::to_string(v.a) + "-" + std::to_string(v.b) + "; ";
  }
  return out;
}

TEST(RecoverSteps, TheRunsAndTheFaultsAreKeptInTheOrderMet) {
  const double k = svolte()[0].k;  // the gentler class, to the right
  // Three steps turned by the gentler class to the left, then one straight step; point 1 is
  // the integer (0, 1).
  std::vector<Punto> svolta{{intero(0), intero(0)}, {intero(0), intero(1)}, {reale(0), reale(2)}};
  const double s = svolte()[1].k;
  for (int j = 0; j < 4; ++j) {
    const size_t n = svolta.size();
    const double x1 = svolta[n - 1].x.reale;
    const double y1 = svolta[n - 1].y.reale;
    const double dx = x1 - (n == 3 ? 0.0 : svolta[n - 2].x.reale);
    const double dy = y1 - (n == 3 ? 1.0 : svolta[n - 2].y.reale);
    const double t = j < 3 ? s : 0.0;
    svolta.push_back({reale(x1 + (dx + t * dy)), reale(y1 + (dy - t * dx))});
  }
  struct Caso {
    const char* nome;
    std::vector<Punto> punti;
    std::string voci;
    size_t partenza_errata;
    size_t pieni;
    bool completi;
    size_t pieno_dopo_fine;
  };
  const std::vector<Caso> casi = {
      {"straight, then the empty end",
       {{intero(0), intero(0)},
        {intero(0), intero(1)},
        {reale(0), reale(2)},
        {reale(0), reale(3)},
        {reale(0), reale(4)},
        {kVuoto, kVuoto},
        {kVuoto, kVuoto}},
       "run -1 0-4; ",
       2,
       5,
       true,
       0},
      {"an integer point among the doubles",
       {{intero(0), intero(0)},
        {intero(0), intero(1)},
        {reale(0), reale(2)},
        {intero(0), intero(3)},
        {reale(0), reale(4)}},
       "not doubles -1 3-3; run -1 0-4; ",
       2,
       5,
       false,
       0},
      {"one turning step between straight ones",
       {{intero(0), intero(0)},
        {intero(0), intero(1)},
        {reale(0), reale(2)},
        {reale(k), reale(3)},
        {reale(2 * k), reale(4)}},
       "run -1 0-2; run 0 3-3; run -1 4-4; ",
       2,
       5,
       true,
       0},
      {"a run of turning steps", svolta, "run -1 0-2; run 1 3-5; run -1 6-6; ", 2, 7, true, 0},
      {"a step that no class makes, twice in a row",
       {{intero(0), intero(0)},
        {intero(0), intero(1)},
        {reale(0.5), reale(2)},
        {reale(1.5), reale(3)},
        {reale(2.5), reale(4)}},
       "no step -1 2-2; run -1 0-4; ",
       2,
       5,
       false,
       0},
      {"a start that is not the integer points",
       {{intero(0), intero(0)}, {intero(0), intero(2)}, {reale(0), reale(4)}},
       "",
       1,
       0,
       true,
       0},
      {"a point after the empty end",
       {{intero(0), intero(0)},
        {intero(0), intero(1)},
        {reale(0), reale(2)},
        {kVuoto, kVuoto},
        {kVuoto, kVuoto},
        {reale(1), reale(1)},
        {reale(2), reale(2)}},
       "run -1 0-2; ",
       2,
       3,
       true,
       5},
  };
  for (const Caso& c : casi) {
    PassiGeometria p;
    for (const Punto& q : c.punti) p.punto(q.x, q.y);
    p.fine();
    EXPECT_EQ(p.letti(), c.punti.size()) << c.nome;
    EXPECT_EQ(testo(p.voci()), c.voci) << c.nome;
    EXPECT_EQ(p.partenza_errata(), c.partenza_errata) << c.nome;
    EXPECT_EQ(p.pieni(), c.pieni) << c.nome;
    EXPECT_EQ(p.completi(), c.completi) << c.nome;
    EXPECT_EQ(p.pieno_dopo_fine(), c.pieno_dopo_fine) << c.nome;
  }
}

}  // namespace
}  // namespace compila
