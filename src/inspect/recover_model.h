// What recovering a compiled scenario produces: the records of a line text and a train text,
// in the order they are written, and the reports of what no text can reproduce.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "inspect/dump.h"
#include "inspect/kilometre_references.h"  // posizione_cella

namespace compila {

// One thing that no text can reproduce, at the cell, entry or point of the file it lies in.
struct Irriproducibile {
  FileBinario file = FileBinario::percorso;
  std::optional<int64_t> cella;  // a route cell of the ".dat" file
  std::optional<int64_t> voce;   // an entry of the ".sim" file
  std::optional<int64_t> punto;  // a point of the "_linea.dat" file
  std::optional<int32_t> posizione;
  std::string messaggio;
};

// The reports, one per cell, entry or point at most: the first reason found is the one told.
class Resoconto {
 public:
  void cella(int64_t c, std::string messaggio) {
    if (!celle_.insert(c).second) return;
    Irriproducibile r{FileBinario::percorso, c, {}, {}, {}, std::move(messaggio)};
    if (c >= 0) r.posizione = static_cast<int32_t>(50 * (c - 1));
    elenco_.push_back(std::move(r));
  }
  void voce(int64_t e, std::string messaggio) {
    if (!voci_.insert(e).second) return;
    elenco_.push_back({FileBinario::tabella, {}, e, {}, {}, std::move(messaggio)});
  }
  void punto(int64_t i, std::string messaggio) {
    punti_ = true;
    elenco_.push_back(
        {FileBinario::tracciato, {}, {}, i, static_cast<int32_t>(i), std::move(messaggio)});
  }
  void file(FileBinario f, std::string messaggio) {
    elenco_.push_back({f, {}, {}, {}, {}, std::move(messaggio)});
  }
  bool ha_cella(int64_t c) const { return celle_.count(c) > 0; }
  bool ha_voce(int64_t e) const { return voci_.count(e) > 0; }
  bool ha_punti() const { return punti_; }
  const std::vector<Irriproducibile>& elenco() const { return elenco_; }

 private:
  std::vector<Irriproducibile> elenco_;
  std::set<int64_t> celle_;
  std::set<int64_t> voci_;
  bool punti_ = false;
};

struct RecordCurva {
  char lato = 'd';  // 's' left, 'd' right
  int classe = 1;
  int32_t inizio = 0;
  int32_t lunghezza = 0;
};

// A gradient, speed limit or adhesion that holds from its position on.
struct RecordProfilo {
  int32_t posizione = 0;
  int32_t valore = 0;
};

struct RecordMontagna {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t tipo = 0;
};

// posizione, then vas, vbs, vcs, strisces, vad, vbd, vcd, strisced.
struct RecordIndicatore {
  int32_t posizione = 0;
  std::array<int32_t, 8> v{};
};

struct RecordDidascalia {
  int32_t posizione = 0;
  std::string testo;
};

struct LineaRecuperata {
  int32_t lunghezza = 0;
  // The "uno", "due" and "tre" references: start, offset, flag.
  std::array<std::array<int32_t, 3>, 3> progressive{};
  std::array<int32_t, 3> sfondi{};  // "uno", "due", "tre"
  int codici = 4;
  int32_t ripetizione_da = 0;
  int32_t ripetizione_a = 0;
  bool con_geometria = true;
  std::vector<RecordCurva> curve;
  std::vector<RecordProfilo> pendenze;
  std::vector<RecordMontagna> montagne;
  std::vector<RecordIndicatore> indicatori;
  std::vector<RecordDidascalia> didascalie;
};

// The sixteen numbers of a station record, in order, and its name.
struct RecordStazione {
  std::array<int32_t, 16> n{};
  std::string nome;
};

struct TrenoRecuperato {
  int32_t vetture = 0;
  int32_t frenata = 0;
  int32_t sabbia = 0;
  std::array<int32_t, 3> orologio{};  // hours, minutes, seconds
  std::vector<RecordProfilo> aderenze;
  std::vector<RecordProfilo> velocita;
  std::vector<RecordStazione> stazioni;
  std::vector<std::array<int32_t, 6>> rallentamenti;  // x, v, l, f_tt, f_ta, d_v
  // For each slowdown, how many station records stand before it; empty when every slowdown
  // follows every station.
  std::vector<int32_t> rallentamenti_dopo;
  std::vector<std::array<int32_t, 11>> segnali;  // posizione, sx, s1, ..., tempo
  // For each signal, in the order of the text, how many station records stand before it;
  // empty when every signal follows every station.
  std::vector<int32_t> segnali_dopo;
  std::vector<RecordProfilo> abbattimenti;  // position, value
};

// The steps of a geometry file as its curves were found: runs of one kind of step each, over
// the points [inizio, fine) from point 2 to the first empty point `pieni`. Complete only when
// the file starts with the integer points (0, 0) and (0, 1) and every point up to `pieni` is
// one straight or turning step from the two before it.
struct PassiLetti {
  std::vector<TrattoTracciato> tratti;
  int64_t pieni = 0;
  bool completi = false;
};

// The three files, decoded; the geometry only when its file was there.
class PassiGeometria;

struct FileLetti {
  std::vector<CellaPercorso> percorso;
  TabellaLetta tabella{};
  std::optional<StreamedGeometry> tracciato;
  // The steps of the geometry, when they were found as its file was read.
  std::shared_ptr<const PassiGeometria> passi_tracciato;
};

}  // namespace compila
