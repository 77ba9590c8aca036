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
    throw CompileFailure("the geometry has no points: no route length was read");
  }
  t.tracciato[0] = PuntoTracciato{0.0, 0.0, TipoValore::intero};
  t.tracciato[1] = PuntoTracciato{0.0, 1.0, TipoValore::intero};
}

void passo_rettilineo(RouteTables& t, int64_t i) {
  PuntoTracciato& p = punto_da_scrivere(t, i);
  const PuntoTracciato& a = t.tracciato[static_cast<size_t>(i - 1)];
  const PuntoTracciato& b = t.tracciato[static_cast<size_t>(i - 2)];
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  p = PuntoTracciato{a.x + dx, a.y + dy, TipoValore::reale};
}

void passo_in_curva(RouteTables& t, int64_t i, double k) {
  PuntoTracciato& p = punto_da_scrivere(t, i);
  const PuntoTracciato& a = t.tracciato[static_cast<size_t>(i - 1)];
  const PuntoTracciato& b = t.tracciato[static_cast<size_t>(i - 2)];
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  // The products are rounded before the sums (no fused multiply-add), so every build writes
  // the same geometry.
  const double kdy = k * dy;
  const double kdx = k * dx;
  p = PuntoTracciato{a.x + (dx + kdy), a.y + (dy - kdx), TipoValore::reale};
}

bool percorri_curva(RouteTables& t, int32_t& i, int32_t inizio, int32_t lunghezza, double k) {
  const int64_t fine = static_cast<int64_t>(inizio) + lunghezza;
  while (i <= inizio) {
    passo_rettilineo(t, i);
    if (++i > kMaxPuntoTracciato) return false;
  }
  while (i <= fine) {
    passo_in_curva(t, i, k);
    if (++i > kMaxPuntoTracciato) return false;
  }
  return true;
}

void completa_tracciato(RouteTables& t, int32_t& i) {
  const int64_t ultimo = static_cast<int64_t>(t.lunghezza_estesa) - 2;
  while (i <= ultimo) {
    passo_rettilineo(t, i);
    ++i;
  }
}

}  // namespace compila
