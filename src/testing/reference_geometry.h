// The geometry steps as they were before the geometry became a plan: one stored point per
// metre, each step writing its point into the table. Kept for the tests only, as the
// reference that the points computed from the plan must match bit for bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compile_failure.h"
#include "compiler/geometry.h"
#include "compiler/route_tables.h"

namespace compila {

class ReferenceGeometry {
 public:
  // Points 0 to `ultimo`, all empty.
  explicit ReferenceGeometry(int32_t ultimo)
      : ultimo_(ultimo), punti_(static_cast<size_t>(ultimo) + 1) {}

  void semina() {
    punti_[0] = PuntoTracciato{0.0, 0.0, TipoValore::intero};
    punti_[1] = PuntoTracciato{0.0, 1.0, TipoValore::intero};
  }

  bool percorri_curva(int32_t& i, int32_t inizio, int32_t lunghezza, double k) {
    const int64_t fine = static_cast<int64_t>(inizio) + lunghezza;
    if (!passi<false>(i, inizio, 0.0, true)) return false;
    return passi<true>(i, fine, k, true);
  }

  void completa(int32_t& i) { passi<false>(i, static_cast<int64_t>(ultimo_) - 2, 0.0, false); }

  const std::vector<PuntoTracciato>& punti() const { return punti_; }

 private:
  PuntoTracciato& punto_da_scrivere(int64_t i) {
    if (i < 2 || i >= static_cast<int64_t>(punti_.size())) {
      throw CompileFailure(Message::plain("a curve ends beyond the geometry's last point (point " +
                                          std::to_string(i) + ")"));
    }
    return punti_[static_cast<size_t>(i)];
  }

  // Each step reads points i - 1 and i - 2 back from the table and writes point i.
  template <bool kCurva>
  bool passi(int32_t& i, int64_t fino, double k, bool limitato) {
    for (; i <= fino; ++i) {
      PuntoTracciato& p = punto_da_scrivere(i);
      const PuntoTracciato& a = punti_[static_cast<size_t>(i) - 1];
      const PuntoTracciato& b = punti_[static_cast<size_t>(i) - 2];
      const double dx = a.x - b.x;
      const double dy = a.y - b.y;
      if constexpr (kCurva) {
        const double kdy = k * dy;
        const double kdx = k * dx;
        p = PuntoTracciato{a.x + (dx + kdy), a.y + (dy - kdx), TipoValore::reale};
      } else {
        p = PuntoTracciato{a.x + dx, a.y + dy, TipoValore::reale};
      }
      if (limitato && i + 1 > kMaxPuntoTracciato) {
        ++i;
        return false;
      }
    }
    return true;
  }

  int32_t ultimo_;
  std::vector<PuntoTracciato> punti_;
};

}  // namespace compila
