#include "inspect/recover_compare.h"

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

}  // namespace

void confronta_compilato(const FileLetti& f, const RouteTables& t, Resoconto& r) {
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
  const TracciatoLetto& g = *f.tracciato;
  // A compilation holds its geometry as a plan; the points are computed from it again.
  const std::vector<PuntoTracciato> punti =
      t.piano_tracciato.creato ? tabella_punti(t.piano_tracciato) : t.tracciato;
  if (g.x.size() != punti.size() || g.y.size() != punti.size()) {
    r.file(FileBinario::tracciato,
           trf("the recovered texts give {1} points instead of {2}", punti.size(), g.x.size()));
    return;
  }
  for (size_t i = 0; i < g.x.size(); ++i) {
    const PuntoTracciato& p = punti[i];
    if (!stesso_valore(g.x[i], p, p.x) || !stesso_valore(g.y[i], p, p.y)) {
      r.punto(static_cast<int64_t>(i), tr("the recovered curves do not give this point"));
      return;
    }
  }
}

}  // namespace compila
