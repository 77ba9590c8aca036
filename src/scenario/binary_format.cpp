#include "scenario/binary_format.h"

#include <algorithm>
#include <utility>

#include "base/messages.h"

namespace compila {

namespace {

// What a refusal says, by the kind of file; "{1}" is where it breaks.
constexpr const char* kFileCelle = N_("not a route-cell file: {1}");
constexpr const char* kFileTabella = N_("not a table (.sim) file: {1}");
constexpr const char* kFileTracciato = N_("not a geometry (_linea.dat) file: {1}");

// Every refusal goes through here, so that a good file never builds a message.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void rifiuta(const char* file,
                                                          const std::string& dettaglio) {
  throw BinaryFormatError(trf(file, dettaglio));
}

// The first of the fields that does not fit in `rimasti` bytes: its name and offset, or a
// null name when all of them fit.
template <typename Campi>
std::pair<const char*, size_t> primo_tagliato(const Campi& campi, size_t rimasti) {
  const char* nome = nullptr;
  size_t offset = 0;
  const auto prova = [&](const auto& c) {
    if (nome == nullptr && c.offset + c.larghezza > rimasti) {
      nome = c.nome;
      offset = c.offset;
    }
  };
  std::apply([&](const auto&... c) { (prova(c), ...); }, campi);
  return {nome, offset};
}

[[noreturn]] [[gnu::cold]] void rifiuta_voce_tagliata(size_t entry, size_t inizio_voce,
                                                      size_t rimasti, size_t fine_nome) {
  constexpr const char* kCampoTagliato =
      N_("entry {1} {2} at byte {3} runs past the end of the file");
  if (fine_nome == 0) {
    const auto [nome, offset] = primo_tagliato(kCampiVoceTesta, rimasti);
    if (nome != nullptr)
      rifiuta(kFileTabella, trf(kCampoTagliato, entry, nome, inizio_voce + offset));
    rifiuta(kFileTabella, trf("entry {1} name count at byte {2} runs past the end of the file",
                              entry, inizio_voce + kOffsetConteggioNome));
  }
  const auto [nome, offset] = primo_tagliato(kCampiVoceCoda, rimasti);
  rifiuta(kFileTabella,
          trf(kCampoTagliato, entry, nome != nullptr ? nome : "?", fine_nome + offset));
}

const char* nome_tag(TipoValore tipo) {
  switch (tipo) {
    case TipoValore::vuoto:
      return N_("an empty");
    case TipoValore::intero:
      return N_("an int16");
    case TipoValore::reale:
      break;
  }
  return N_("a double");
}

}  // namespace

char* codifica_voce(char* out, const VoceTabella& v) {
  std::apply([&](const auto&... campo) { (campo.codifica(out, v), ...); }, kCampiVoceTesta);
  metti_le<kByteConteggioNome>(out + kOffsetConteggioNome, v.nome.size());
  std::memcpy(out + kOffsetNome, v.nome.data(), v.nome.size());
  char* coda = out + kOffsetNome + v.nome.size();
  std::apply([&](const auto&... campo) { (campo.codifica(coda, v), ...); }, kCampiVoceCoda);
  return coda + kByteCodaVoce;
}

std::vector<CellaPercorso> decodifica_percorso(std::string_view bytes) {
  if (bytes.empty()) rifiuta(kFileCelle, tr("it is empty"));
  if (bytes.size() % kByteCella != 0) {
    rifiuta(kFileCelle, trf("its {1} bytes are not a whole number of 15-byte cells", bytes.size()));
  }
  std::vector<CellaPercorso> cells(bytes.size() / kByteCella);
  const char* in = bytes.data();
  for (CellaPercorso& c : cells) {
    c = decodifica_cella(in);
    in += kByteCella;
  }
  return cells;
}

TabellaLetta decodifica_tabella(std::string_view bytes) {
  TabellaLetta tabella{};
  size_t at = 0;
  for (size_t e = 0; e < tabella.size(); ++e) {
    const size_t rimasti = bytes.size() - at;
    if (rimasti == 0) {
      rifiuta(kFileTabella, trf("it ends after {1} of its 87 entries", e));
    }
    if (rimasti < kOffsetNome) rifiuta_voce_tagliata(e, at, rimasti, 0);
    const char* voce = bytes.data() + at;
    const auto n = static_cast<size_t>(prendi_le<kByteConteggioNome>(voce + kOffsetConteggioNome));
    if (rimasti - kOffsetNome < n) {
      rifiuta(kFileTabella,
              trf("the name of entry {1} at byte {2} holds {3} bytes, past the end of the file", e,
                  at + kOffsetNome, n));
    }
    const size_t fine_nome = at + kOffsetNome + n;
    if (rimasti - kOffsetNome - n < kByteCodaVoce) {
      rifiuta_voce_tagliata(e, at, rimasti - kOffsetNome - n, fine_nome);
    }
    VoceTabella& v = tabella[e];
    std::apply([&](const auto&... campo) { (campo.decodifica(voce, v), ...); }, kCampiVoceTesta);
    v.nome.assign(voce + kOffsetNome, n);
    const char* coda = voce + kOffsetNome + n;
    std::apply([&](const auto&... campo) { (campo.decodifica(coda, v), ...); }, kCampiVoceCoda);
    at = fine_nome + kByteCodaVoce;
  }
  if (at != bytes.size()) {
    rifiuta(kFileTabella,
            trf("{1} bytes follow its {2} entries", bytes.size() - at, tabella.size()));
  }
  return tabella;
}

ValoreTracciato decodifica_valore(std::string_view bytes, size_t& at, size_t indice,
                                  uint64_t base) {
  const size_t inizio = at;
  if (bytes.size() - at < kByteTag) {
    rifiuta(kFileTracciato,
            trf("element {1} tag at byte {2} runs past the end of the file", indice, base + at));
  }
  const auto tag = static_cast<uint16_t>(prendi_le<kByteTag>(bytes.data() + at));
  at += kByteTag;
  ValoreTracciato v;
  switch (tag) {
    case static_cast<uint16_t>(TipoValore::vuoto):
      v.tipo = TipoValore::vuoto;
      return v;
    case static_cast<uint16_t>(TipoValore::intero):
      v.tipo = TipoValore::intero;
      break;
    case static_cast<uint16_t>(TipoValore::reale):
      v.tipo = TipoValore::reale;
      break;
    default:
      rifiuta(kFileTracciato, trf("element {1} at byte {2} has the tag {3} (only 0, 2 and 5 occur)",
                                  indice, base + inizio, tag));
  }
  const size_t n = byte_dopo_tag(v.tipo);
  if (bytes.size() - at < n) {
    rifiuta(kFileTracciato,
            trf("element {1} value at byte {2} runs past the end of the file", indice, base + at));
  }
  if (v.tipo == TipoValore::intero) {
    v.intero = static_cast<int16_t>(static_cast<uint16_t>(prendi_le<2>(bytes.data() + at)));
  } else {
    v.reale = std::bit_cast<double>(prendi_le<8>(bytes.data() + at));
  }
  at += n;
  return v;
}

void rifiuta_tracciato_vuoto() {
  rifiuta(kFileTracciato, tr("it is empty"));
}

void controlla_numero_valori(size_t valori) {
  if (valori % 2 != 0) {
    rifiuta(kFileTracciato, trf("it holds {1} values, not an x and a y for every point", valori));
  }
}

// Both coordinates of a point are of one kind; where they are not, a cut or padded file has
// shifted the y half against the x half.
void controlla_punto(size_t m, TipoValore x, TipoValore y) {
  if (x != y) [[unlikely]] {
    rifiuta(kFileTracciato, trf("point {1} has {2} x but {3} y, so its two halves do not line up",
                                m, tr(nome_tag(x)), tr(nome_tag(y))));
  }
}

TracciatoLetto decodifica_tracciato(std::string_view bytes) {
  if (bytes.empty()) rifiuta_tracciato_vuoto();
  std::vector<ValoreTracciato> values;
  // Nearly every element of a compiled geometry is a float.
  values.reserve(bytes.size() / kMaxByteValore + 2);
  size_t at = 0;
  while (at < bytes.size()) values.push_back(decodifica_valore(bytes, at, values.size()));
  controlla_numero_valori(values.size());
  TracciatoLetto t;
  const auto half = static_cast<std::ptrdiff_t>(values.size() / 2);
  t.y.assign(values.begin() + half, values.end());
  values.resize(static_cast<size_t>(half));
  t.x = std::move(values);
  for (size_t m = 0; m < t.x.size(); ++m) controlla_punto(m, t.x[m].tipo, t.y[m].tipo);
  return t;
}

std::vector<PuntoTracciato> punti_tracciato(const TracciatoLetto& t) {
  const auto numero = [](const ValoreTracciato& v) {
    return v.tipo == TipoValore::intero ? static_cast<double>(v.intero) : v.reale;
  };
  std::vector<PuntoTracciato> punti(std::min(t.x.size(), t.y.size()));
  for (size_t m = 0; m < punti.size(); ++m) {
    const bool vuoto = t.x[m].tipo == TipoValore::vuoto || t.y[m].tipo == TipoValore::vuoto;
    punti[m] = {numero(t.x[m]), numero(t.y[m]), vuoto ? TipoValore::vuoto : t.x[m].tipo};
  }
  return punti;
}

}  // namespace compila
