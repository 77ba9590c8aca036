// The values of every record kind of the two source texts, with the name and width by which
// the compilers read them and by which a diagnostic names a value ("station value 6,
// extension flag").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace compila {

// How a value field is read.
enum class Larghezza : uint8_t { int32, int16, uint8, testo };

struct CampoRecord {
  std::string_view nome;  // "" when the value has no name but its place ("value 4")
  Larghezza larghezza;
};

struct TipoRecord {
  std::string_view nome;  // "station", "speed-limit board", ...
  std::span<const CampoRecord> campi;
};

// The record kinds, in the order of the two texts.
namespace record {
extern const TipoRecord lunghezza_percorso;
extern const TipoRecord progressiva;
extern const TipoRecord sfondo;
extern const TipoRecord ripetizione_segnali;
extern const TipoRecord pendenza;
extern const TipoRecord curva;
extern const TipoRecord montagna;
extern const TipoRecord indicatori_v;
extern const TipoRecord cartello;
extern const TipoRecord massa_frenata;
extern const TipoRecord vetture;
extern const TipoRecord velocita;
extern const TipoRecord aderenza;
extern const TipoRecord orologio;
extern const TipoRecord sabbia;
extern const TipoRecord segnale;
extern const TipoRecord rallentamento;
extern const TipoRecord abbattimento;
extern const TipoRecord stazione;
}  // namespace record

// "station value 6, extension flag", "station value 4"; `indice` counts from 1.
std::string nome_campo(const TipoRecord& tipo, int indice);

}  // namespace compila
