#include "inspect/recover_compare.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace compila {

namespace {

template <typename T>
struct Campo {
  const char* nome;
  int64_t (*leggi)(const T&);
};

#define CAMPO(T, f)                                          \
  Campo<T> {                                                 \
#f, [](const T& v) { return static_cast<int64_t>(v.f); } \
  }

const std::array<Campo<CellaPercorso>, 11> kCampiCella = {
    CAMPO(CellaPercorso, tipo),      CAMPO(CellaPercorso, valore_1), CAMPO(CellaPercorso, valore_2),
    CAMPO(CellaPercorso, valore_3),  CAMPO(CellaPercorso, valore_4), CAMPO(CellaPercorso, tempo),
    CAMPO(CellaPercorso, preavviso), CAMPO(CellaPercorso, montagna), CAMPO(CellaPercorso, velocita),
    CAMPO(CellaPercorso, pendenza),  CAMPO(CellaPercorso, aderenza)};

const std::array<Campo<VoceTabella>, 15> kCampiVoce = {
    CAMPO(VoceTabella, tipo),      CAMPO(VoceTabella, inizio),    CAMPO(VoceTabella, fine),
    CAMPO(VoceTabella, posizione), CAMPO(VoceTabella, opzione_a), CAMPO(VoceTabella, numero_a),
    CAMPO(VoceTabella, numero_b),  CAMPO(VoceTabella, numero_c),  CAMPO(VoceTabella, numero_d),
    CAMPO(VoceTabella, numero_e),  CAMPO(VoceTabella, opzione_b), CAMPO(VoceTabella, opzione_c),
    CAMPO(VoceTabella, opzione_d), CAMPO(VoceTabella, opzione_e), CAMPO(VoceTabella, orario)};

#undef CAMPO

template <typename T, size_t N>
std::string differenza(const std::array<Campo<T>, N>& campi, const T& file, const T& testi) {
  for (const Campo<T>& c : campi) {
    const int64_t a = c.leggi(file);
    const int64_t b = c.leggi(testi);
    if (a != b) {
      return std::string(c.nome) + " is " + std::to_string(a) +
             " in the file but the recovered texts give " + std::to_string(b);
    }
  }
  return "";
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
    r.file(FileBinario::percorso, "the recovered texts give " + std::to_string(t.percorso.size()) +
                                      " route cells instead of " +
                                      std::to_string(f.percorso.size()));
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
    std::string d = differenza(kCampiVoce, f.tabella[e], t.tabella[e]);
    if (d.empty() && f.tabella[e].nome != t.tabella[e].nome) {
      d = "nome is \"" + f.tabella[e].nome + "\" in the file but the recovered texts give \"" +
          t.tabella[e].nome + "\"";
    }
    if (!d.empty()) dici([&] { r.voce(k, d); });
  }
  if (altri > 0) {
    r.file(FileBinario::percorso, std::to_string(altri) + " more cells and entries differ");
  }
  if (!f.tracciato || r.ha_punti()) return;
  const TracciatoLetto& g = *f.tracciato;
  if (g.x.size() != t.tracciato.size() || g.y.size() != t.tracciato.size()) {
    r.file(FileBinario::tracciato, "the recovered texts give " +
                                       std::to_string(t.tracciato.size()) + " points instead of " +
                                       std::to_string(g.x.size()));
    return;
  }
  for (size_t i = 0; i < g.x.size(); ++i) {
    const PuntoTracciato& p = t.tracciato[i];
    if (!stesso_valore(g.x[i], p, p.x) || !stesso_valore(g.y[i], p, p.y)) {
      r.punto(static_cast<int64_t>(i), "the recovered curves do not give this point");
      return;
    }
  }
}

}  // namespace compila
