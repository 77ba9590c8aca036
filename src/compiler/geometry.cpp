#include "compiler/geometry.h"

#include <array>
#include <string>
#include <utility>

#include "compiler/compile_failure.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

// Radius 10000, 5000, 2500, 1000, 500 and 333 m.
constexpr std::array<std::pair<char, double>, 6> kCurvature{{
    {'1', 0.0001},
    {'2', 0.0002},
    {'3', 0.0004},
    {'4', 0.001},
    {'5', 0.002},
    {'6', 0.003},
}};

PuntoTracciato& punto_da_scrivere(RouteTables& t, int64_t i) {
  if (i < 2 || i >= static_cast<int64_t>(t.tracciato.size())) {
    throw CompileFailure("a curve ends beyond the geometry's last point (point " +
                         std::to_string(i) + ")");
  }
  return t.tracciato[static_cast<size_t>(i)];
}

}  // namespace

std::optional<double> curvatura(std::string_view campo) {
  for (const auto& [cifra, k] : kCurvature) {
    if (campo.find(cifra) != std::string_view::npos) {
      return contiene(campo, "s") ? -k : k;
    }
  }
  return std::nullopt;
}

void nuovo_tracciato(RouteTables& t) {
  t.tracciato.assign(static_cast<size_t>(t.lunghezza_estesa) + 1, PuntoTracciato{});
  t.tracciato_creato = true;
}

void semina_tracciato(RouteTables& t) {
  if (!t.tracciato_creato || t.tracciato.size() < 2) {
    throw CompileFailure(
        "the line text has no route length (\"lunghezza percorso\") before its route part");
  }
  t.tracciato[0] = PuntoTracciato{0.0, 0.0, TipoValore::intero};
  t.tracciato[1] = PuntoTracciato{0.0, 1.0, TipoValore::intero};
}

namespace {

// Steps while i <= fino, each checking first that point i lies in the table and, when
// `limitato`, stopping once i passes kMaxPuntoTracciato. Let (dx, dy) be point i - 1 minus
// point i - 2: a straight step repeats it, a turning step rotates it by about k radians. The
// last two points are carried from step to step rather than read back from the table, so the
// chain of additions does not wait on the store of the point just written.
template <bool kCurva>
bool passi(RouteTables& t, int32_t& i, int64_t fino, double k, bool limitato) {
  if (i > fino) return true;
  PuntoTracciato* punti = t.tracciato.data();
  const int64_t n = static_cast<int64_t>(t.tracciato.size());
  punto_da_scrivere(t, i);  // i below 2 or beyond the last point
  double x1 = punti[i - 1].x;
  double y1 = punti[i - 1].y;
  double x2 = punti[i - 2].x;
  double y2 = punti[i - 2].y;
  int64_t j = i;
  bool entro_il_limite = true;
  for (; j <= fino; ++j) {
    if (j >= n) {
      i = static_cast<int32_t>(j);
      punto_da_scrivere(t, j);  // throws
    }
    const double dx = x1 - x2;
    const double dy = y1 - y2;
    double x;
    double y;
    if constexpr (kCurva) {
      // The products are rounded before the sums (no fused multiply-add), so every build
      // writes the same geometry.
      const double kdy = k * dy;
      const double kdx = k * dx;
      x = x1 + (dx + kdy);
      y = y1 + (dy - kdx);
    } else {
      x = x1 + dx;
      y = y1 + dy;
    }
    punti[j] = PuntoTracciato{x, y, TipoValore::reale};
    x2 = x1;
    y2 = y1;
    x1 = x;
    y1 = y;
    if (limitato && j + 1 > kMaxPuntoTracciato) {
      entro_il_limite = false;
      ++j;
      break;
    }
  }
  i = static_cast<int32_t>(j);
  return entro_il_limite;
}

}  // namespace

bool percorri_curva(RouteTables& t, int32_t& i, int32_t inizio, int32_t lunghezza, double k) {
  const int64_t fine = static_cast<int64_t>(inizio) + lunghezza;
  if (!passi<false>(t, i, inizio, 0.0, true)) return false;
  return passi<true>(t, i, fine, k, true);
}

void completa_tracciato(RouteTables& t, int32_t& i) {
  passi<false>(t, i, static_cast<int64_t>(t.lunghezza_estesa) - 2, 0.0, false);
}

}  // namespace compila
