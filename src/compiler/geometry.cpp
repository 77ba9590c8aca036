#include "compiler/geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/messages.h"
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

[[noreturn]] void oltre_l_ultimo_punto(int64_t i) {
  throw CompileFailure(say("a curve ends beyond the geometry's last point (point {1})", i));
}

// Records the steps over [inizio, fine). A run that goes on as the last one did (both
// straight, or turning by the same k) extends it, which gives the same points.
void aggiungi_tratto(PianoTracciato& p, int32_t inizio, int32_t fine, bool curva, double k) {
  if (fine <= inizio) return;
  if (inizio != p.fine()) {
    throw std::logic_error("geometry steps must go on from point " + std::to_string(p.fine()));
  }
  if (p.tratti.empty()) {
    p.partenza = p.seme;
  } else {
    TrattoTracciato& ultimo = p.tratti.back();
    if (ultimo.curva == curva &&
        std::bit_cast<uint64_t>(ultimo.k) == std::bit_cast<uint64_t>(curva ? k : 0.0)) {
      ultimo.fine = fine;
      return;
    }
  }
  p.tratti.push_back({inizio, fine, curva, curva ? k : 0.0});
}

// Steps while i <= fino, each checking first that point i lies in the geometry and, when
// `limitato`, stopping once i passes kMaxPuntoTracciato: the first step always runs, the
// limit is tested after it.
bool passi(PianoTracciato& p, int32_t& i, int64_t fino, bool curva, double k, bool limitato) {
  if (i > fino) return true;
  const int64_t n = p.creato ? static_cast<int64_t>(p.ultimo) + 1 : 0;
  if (i < 2 || i >= n) oltre_l_ultimo_punto(i);
  int64_t fine = fino + 1;
  bool entro_il_limite = true;
  const int64_t ultimo_entro = std::max<int64_t>(i, kMaxPuntoTracciato);
  if (limitato && fino >= ultimo_entro) {
    fine = ultimo_entro + 1;
    entro_il_limite = false;
  }
  if (fine > n) {
    aggiungi_tratto(p, i, static_cast<int32_t>(n), curva, k);
    i = static_cast<int32_t>(n);
    oltre_l_ultimo_punto(n);
  }
  aggiungi_tratto(p, i, static_cast<int32_t>(fine), curva, k);
  i = static_cast<int32_t>(fine);
  return entro_il_limite;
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
  t.piano_tracciato = PianoTracciato{};
  t.piano_tracciato.creato = true;
  t.piano_tracciato.ultimo = t.lunghezza_estesa;
}

void semina_tracciato(RouteTables& t) {
  PianoTracciato& p = t.piano_tracciato;
  if (!p.creato || p.ultimo < 1) {
    throw CompileFailure(
        say("the line text has no route length (\"lunghezza percorso\") before its route part"));
  }
  p.seme[0] = PuntoTracciato{0.0, 0.0, TipoValore::intero};
  p.seme[1] = PuntoTracciato{0.0, 1.0, TipoValore::intero};
}

bool percorri_curva(RouteTables& t, int32_t& i, int32_t inizio, int32_t lunghezza, double k) {
  const int64_t fine = static_cast<int64_t>(inizio) + lunghezza;
  if (!passi(t.piano_tracciato, i, inizio, false, 0.0, true)) return false;
  return passi(t.piano_tracciato, i, fine, true, k, true);
}

void completa_tracciato(RouteTables& t, int32_t& i) {
  passi(t.piano_tracciato, i, static_cast<int64_t>(t.lunghezza_estesa) - 2, false, 0.0, false);
}

std::vector<PuntoTracciato> tabella_punti(const PianoTracciato& piano) {
  std::vector<PuntoTracciato> punti;
  if (!piano.creato || piano.ultimo < 0) return punti;
  punti.resize(static_cast<size_t>(piano.ultimo) + 1);
  for (size_t m = 0; m < 2 && m < punti.size(); ++m) punti[m] = piano.seme[m];
  size_t m = 2;
  calcola_punti(piano, [&](double x, double y) { punti[m++] = {x, y, TipoValore::reale}; });
  return punti;
}

}  // namespace compila
