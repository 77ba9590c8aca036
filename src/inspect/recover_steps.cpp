#include "inspect/recover_steps.h"

#include <string>

#include "compiler/geometry.h"

namespace compila {

const std::array<Svolta, 12>& svolte() {
  static const std::array<Svolta, 12> tutte = [] {
    std::array<Svolta, 12> out{};
    size_t i = 0;
    for (int c = 1; c <= 6; ++c) {
      for (char lato : {'d', 's'}) {
        const std::string parola = std::string("curva") + lato + std::to_string(c);
        out[i++] = {lato, c, *curvatura(parola)};
      }
    }
    return out;
  }();
  return tutte;
}

PassiGeometria::PassiGeometria() {
  svolte();
}

void PassiGeometria::chiudi(size_t fine) {
  voci_.push_back({Evento::corsa, corrente_, inizio_corsa_, fine});
}

void PassiGeometria::nuova_corsa(int svolta) {
  corrente_ = svolta;
  if (svolta < 0) return;
  const std::array<Svolta, 12>& turni = svolte();
  const auto c = static_cast<size_t>(svolta);
  k_corrente_ = turni[c].k;
  distacco_corrente_ = std::abs(k_corrente_);
  for (size_t a = 0; a < c; ++a) {
    distacco_corrente_ = std::min(distacco_corrente_, std::abs(turni[a].k - k_corrente_));
  }
}

void PassiGeometria::altro_punto(const ValoreTracciato& x, const ValoreTracciato& y) {
  const size_t i = letti_++;
  switch (fase_) {
    case Fase::partenza:
      if (x.tipo != TipoValore::intero || y.tipo != TipoValore::intero || x.intero != 0 ||
          y.intero != static_cast<int16_t>(i)) {
        partenza_errata_ = i;
        fase_ = Fase::finito;
        return;
      }
      avanza(static_cast<double>(x.intero), static_cast<double>(y.intero));
      if (i == 1) fase_ = Fase::passi;
      return;
    case Fase::passi:
      break;
    case Fase::coda:
      if (x.tipo != TipoValore::vuoto || y.tipo != TipoValore::vuoto) {
        pieno_dopo_fine_ = i;
        fase_ = Fase::finito;
      }
      return;
    case Fase::finito:
      return;
  }
  if (x.tipo == TipoValore::vuoto && y.tipo == TipoValore::vuoto) {
    chiudi(i - 1);
    pieni_ = i;
    fase_ = Fase::coda;
    return;
  }
  int questo = -1;
  bool trovato = false;
  if (x.tipo == TipoValore::reale && y.tipo == TipoValore::reale) {
    const double dx = x1_ - x2_;
    const double dy = y1_ - y2_;
    if (stessi_bit(x.reale, x1_ + dx) && stessi_bit(y.reale, y1_ + dy)) {
      trovato = true;
    } else {
      const std::array<Svolta, 12>& turni = svolte();
      for (size_t c = 0; c < turni.size() && !trovato; ++c) {
        // The same operations, in the same order, as the compiler's turning step.
        const double kdy = turni[c].k * dy;
        const double kdx = turni[c].k * dx;
        if (stessi_bit(x.reale, x1_ + (dx + kdy)) && stessi_bit(y.reale, y1_ + (dy - kdx))) {
          questo = static_cast<int>(c);
          trovato = true;
        }
      }
    }
  }
  if (trovato) {
    guasto_ = false;
  } else {
    if (!guasto_) {
      voci_.push_back({x.tipo == TipoValore::reale && y.tipo == TipoValore::reale
                           ? Evento::senza_passo
                           : Evento::non_reale,
                       -1, i, i});
    }
    guasto_ = true;
    completi_ = false;
  }
  if (questo != corrente_) {
    chiudi(i - 1);
    nuova_corsa(questo);
    inizio_corsa_ = i;
  }
  const auto numero = [](const ValoreTracciato& v) {
    return v.tipo == TipoValore::intero ? static_cast<double>(v.intero) : v.reale;
  };
  avanza(numero(x), numero(y));
}

void PassiGeometria::fine() {
  if (fase_ == Fase::passi) {
    chiudi(letti_ - 1);
    pieni_ = letti_;
  }
  fase_ = Fase::finito;
}

}  // namespace compila
