#include "scenario/binary_format.h"

#include <algorithm>
#include <utility>

namespace compila {

namespace {

constexpr const char* kFileCelle = "route-cell";
constexpr const char* kFileTabella = "table (.sim)";
constexpr const char* kFileTracciato = "geometry (_linea.dat)";

// Every refusal goes through here, so that a good file never builds a message.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void rifiuta(const char* file,
                                                          const std::string& dettaglio) {
  throw BinaryFormatError("not a " + std::string(file) + " file: " + dettaglio);
}

[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void rifiuta_tagliato(const char* file,
                                                                   const std::string& cosa,
                                                                   size_t at) {
  rifiuta(file, cosa + " at byte " + std::to_string(at) + " runs past the end of the file");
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
  const std::string voce = "entry " + std::to_string(entry);
  if (fine_nome == 0) {
    const auto [nome, offset] = primo_tagliato(kCampiVoceTesta, rimasti);
    if (nome != nullptr) rifiuta_tagliato(kFileTabella, voce + " " + nome, inizio_voce + offset);
    rifiuta_tagliato(kFileTabella, voce + " name count", inizio_voce + kOffsetConteggioNome);
  }
  const auto [nome, offset] = primo_tagliato(kCampiVoceCoda, rimasti);
  rifiuta_tagliato(kFileTabella, voce + " " + (nome != nullptr ? nome : "?"), fine_nome + offset);
}

const char* nome_tag(TipoValore tipo) {
  switch (tipo) {
    case TipoValore::vuoto:
      return "an empty";
    case TipoValore::intero:
      return "an int16";
    case TipoValore::reale:
      break;
  }
  return "a double";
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
  if (bytes.empty()) rifiuta(kFileCelle, "it is empty");
  if (bytes.size() % kByteCella != 0) {
    rifiuta(kFileCelle, "its " + std::to_string(bytes.size()) +
                            " bytes are not a whole number of 15-byte cells");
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
      rifiuta(kFileTabella, "it ends after " + std::to_string(e) + " of its 87 entries");
    }
    if (rimasti < kOffsetNome) rifiuta_voce_tagliata(e, at, rimasti, 0);
    const char* voce = bytes.data() + at;
    const auto n = static_cast<size_t>(prendi_le<kByteConteggioNome>(voce + kOffsetConteggioNome));
    if (rimasti - kOffsetNome < n) {
      rifiuta(kFileTabella, "the name of entry " + std::to_string(e) + " at byte " +
                                std::to_string(at + kOffsetNome) + " holds " + std::to_string(n) +
                                " bytes, past the end of the file");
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
    rifiuta(kFileTabella, std::to_string(bytes.size() - at) + " bytes follow its " +
                              std::to_string(tabella.size()) + " entries");
  }
  return tabella;
}

ValoreTracciato decodifica_valore(std::string_view bytes, size_t& at, size_t indice) {
  const size_t inizio = at;
  if (bytes.size() - at < kByteTag) {
    rifiuta_tagliato(kFileTracciato, "element " + std::to_string(indice) + " tag", at);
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
      rifiuta(kFileTracciato, "element " + std::to_string(indice) + " at byte " +
                                  std::to_string(inizio) + " has the tag " + std::to_string(tag) +
                                  " (only 0, 2 and 5 occur)");
  }
  const size_t n = byte_dopo_tag(v.tipo);
  if (bytes.size() - at < n) {
    rifiuta_tagliato(kFileTracciato, "element " + std::to_string(indice) + " value", at);
  }
  if (v.tipo == TipoValore::intero) {
    v.intero = static_cast<int16_t>(static_cast<uint16_t>(prendi_le<2>(bytes.data() + at)));
  } else {
    v.reale = std::bit_cast<double>(prendi_le<8>(bytes.data() + at));
  }
  at += n;
  return v;
}

TracciatoLetto decodifica_tracciato(std::string_view bytes) {
  if (bytes.empty()) rifiuta(kFileTracciato, "it is empty");
  std::vector<ValoreTracciato> values;
  // Nearly every element of a compiled geometry is a float.
  values.reserve(bytes.size() / kMaxByteValore + 2);
  size_t at = 0;
  while (at < bytes.size()) values.push_back(decodifica_valore(bytes, at, values.size()));
  if (values.size() % 2 != 0) {
    rifiuta(kFileTracciato, "it holds " + std::to_string(values.size()) +
                                " values, not an x and a y for every point");
  }
  TracciatoLetto t;
  const auto half = static_cast<std::ptrdiff_t>(values.size() / 2);
  t.y.assign(values.begin() + half, values.end());
  values.resize(static_cast<size_t>(half));
  t.x = std::move(values);
  // Both coordinates of a point are of one kind; where they are not, a cut or padded file
  // has shifted the y half against the x half.
  for (size_t m = 0; m < t.x.size(); ++m) {
    if (t.x[m].tipo != t.y[m].tipo) {
      rifiuta(kFileTracciato, "point " + std::to_string(m) + " has " + nome_tag(t.x[m].tipo) +
                                  " x but " + nome_tag(t.y[m].tipo) +
                                  " y, so its two halves do not line up");
    }
  }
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
