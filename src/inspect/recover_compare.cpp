#include "inspect/recover_compare.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "base/messages.h"
#include "compiler/geometry.h"
#include "scenario/binary_format.h"

namespace compila {

namespace {

// The first field of a record, in the file's order, whose value differs, said as a person
// reads it; "" when none differs. The fields are the binary layout's own.
template <typename... C, typename T>
std::string differenza(const std::tuple<C...>& campi, const T& file, const T& testi) {
  std::string d;
  const auto uno = [&](const auto& campo) {
    constexpr auto membro = std::remove_cvref_t<decltype(campo)>::membro;
    const int64_t a = static_cast<int64_t>(file.*membro);
    const int64_t b = static_cast<int64_t>(testi.*membro);
    if (d.empty() && a != b) {
      d = trf("{1} is {2} in the file but the recovered texts give {3}", campo.nome, a, b);
    }
  };
  std::apply([&](const auto&... c) { (uno(c), ...); }, campi);
  return d;
}

std::string differenza_voce(const VoceTabella& file, const VoceTabella& testi) {
  std::string d = differenza(kCampiVoceTesta, file, testi);
  if (d.empty()) d = differenza(kCampiVoceCoda, file, testi);
  return d;
}

bool stesso_valore(const ValoreTracciato& a, const PuntoTracciato& p, double v) {
  if (a.tipo != p.tipo) return false;
  if (a.tipo == TipoValore::vuoto) return true;
  if (a.tipo == TipoValore::intero) return static_cast<double>(a.intero) == v;
  return std::bit_cast<uint64_t>(a.reale) == std::bit_cast<uint64_t>(v);
}

bool stessi_bit(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Whether the plan computes the points that the file's steps make: the same two integer
// points first, the same start of the steps, and the same kind of step at every point up to
// the same first empty point. Each step is the same operations on the same two points before
// it, so every point is the same, bit for bit.
bool stessi_passi(const PassiLetti& file, const PianoTracciato& piano) {
  if (!file.completi || !piano.creato) return false;
  for (size_t m = 0; m < 2; ++m) {
    const PuntoTracciato& p = piano.seme[m];
    if (p.tipo != TipoValore::intero || p.x != 0.0 || p.y != static_cast<double>(m)) return false;
  }
  const StatoPassi s = stato_iniziale(piano);
  if (!stessi_bit(s.x1, 0.0) || !stessi_bit(s.y1, 1.0) || !stessi_bit(s.x2, 0.0) ||
      !stessi_bit(s.y2, 0.0)) {
    return false;
  }
  if (piano.fine() != file.pieni) return false;
  int32_t inizio = 2;
  for (const TrattoTracciato& r : piano.tratti) {
    if (r.inizio != inizio) return false;
    inizio = r.fine;
  }
  // Both lists cover [2, pieni) run after run: they agree on every stretch where both hold.
  size_t a = 0;
  size_t b = 0;
  for (int64_t at = 2; at < file.pieni;) {
    while (a < file.tratti.size() && file.tratti[a].fine <= at) ++a;
    while (b < piano.tratti.size() && piano.tratti[b].fine <= at) ++b;
    if (a == file.tratti.size() || b == piano.tratti.size()) return false;
    const TrattoTracciato& x = file.tratti[a];
    const TrattoTracciato& y = piano.tratti[b];
    if (x.curva != y.curva || (x.curva && !stessi_bit(x.k, y.k))) return false;
    at = std::min(x.fine, y.fine);
  }
  return true;
}

}  // namespace

void confronta_compilato(const FileLetti& f, const RouteTables& t, Resoconto& r,
                         const PassiLetti& passi) {
  int detti = 0;
  int64_t altri = 0;
  const auto dici = [&](auto&& riporta) {
    if (detti < kMaxDifferenze) {
      riporta();
      ++detti;
    } else {
      ++altri;
    }
  };
  if (t.percorso.size() != f.percorso.size()) {
    r.file(FileBinario::percorso, trf("the recovered texts give {1} route cells instead of {2}",
                                      t.percorso.size(), f.percorso.size()));
  } else {
    for (size_t c = 0; c < f.percorso.size(); ++c) {
      const int64_t k = static_cast<int64_t>(c);
      if (r.ha_cella(k)) continue;
      const std::string d = differenza(kCampiCella, f.percorso[c], t.percorso[c]);
      if (!d.empty()) dici([&] { r.cella(k, d); });
    }
  }
  for (size_t e = 0; e < f.tabella.size(); ++e) {
    const int64_t k = static_cast<int64_t>(e);
    if (r.ha_voce(k)) continue;
    std::string d = differenza_voce(f.tabella[e], t.tabella[e]);
    if (d.empty() && f.tabella[e].nome != t.tabella[e].nome) {
      d = trf("nome is \"{1}\" in the file but the recovered texts give \"{2}\"", f.tabella[e].nome,
              t.tabella[e].nome);
    }
    if (!d.empty()) dici([&] { r.voce(k, d); });
  }
  if (altri > 0) {
    r.file(FileBinario::percorso, trf("{1} more cells and entries differ", altri));
  }
  if (!f.tracciato || r.ha_punti()) return;
  GeometryStream& g = f.tracciato->points();
  // A compilation holds its geometry as a plan; the points are computed from it again, one
  // at a time, beside the file's.
  const PianoTracciato& piano = t.piano_tracciato;
  const size_t numero = !piano.creato      ? 0
                        : piano.ultimo < 0 ? 0
                                           : static_cast<size_t>(piano.ultimo) + 1;
  if (g.points() != numero) {
    r.file(FileBinario::tracciato,
           trf("the recovered texts give {1} points instead of {2}", numero, g.points()));
    return;
  }
  if (stessi_passi(passi, piano)) return;
  g.rewind();
  size_t i = 0;
  bool uguali = true;
  const auto confronta = [&](const PuntoTracciato& p) {
    ValoreTracciato x;
    ValoreTracciato y;
    if (!uguali || !g.next(x, y)) {
      uguali = false;  // no more points to compare: stop
      return;
    }
    if (!stesso_valore(x, p, p.x) || !stesso_valore(y, p, p.y)) {
      r.punto(static_cast<int64_t>(i), tr("the recovered curves do not give this point"));
      uguali = false;
    }
    ++i;
  };
  if (!piano.creato) return;
  for (size_t m = 0; m < 2 && m < numero; ++m) confronta(piano.seme[m]);
  if (numero > 2) {
    // Computed a block at a time, so that the steps keep their state in registers.
    std::array<PuntoTracciato, 1024> blocco;
    StatoPassi s = stato_iniziale(piano);
    for (const TrattoTracciato& tratto : piano.tratti) {
      for (int32_t da = tratto.inizio; da < tratto.fine && uguali;) {
        const int32_t a = std::min<int32_t>(tratto.fine, da + static_cast<int32_t>(blocco.size()));
        size_t k = 0;
        calcola_tratto(tratto, da, a, s, [&](double x, double y) {
          blocco[k++] = {x, y, TipoValore::reale};
        });
        for (size_t j = 0; j < k; ++j) confronta(blocco[j]);
        da = a;
      }
    }
  }
  // The points after the computed ones are empty.
  while (i < numero && uguali) confronta(PuntoTracciato{});
}

}  // namespace compila
