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
#include "inspect/kilometre_references.h"  // cell_position

namespace compila {

// One thing that no text can reproduce, at the cell, entry or point of the file it lies in.
struct Unreproducible {
  BinaryFile file = BinaryFile::percorso;
  std::optional<int64_t> cell;   // a route cell of the ".dat" file
  std::optional<int64_t> entry;  // an entry of the ".sim" file
  std::optional<int64_t> point;  // a point of the "_linea.dat" file
  std::optional<int32_t> posizione;
  std::string message;
};

// The reports, one per cell, entry or point at most: the first reason found is the one told.
class Report {
 public:
  void cell(int64_t c, std::string message) {
    if (!cells_.insert(c).second) return;
    Unreproducible r{BinaryFile::percorso, c, {}, {}, {}, std::move(message)};
    if (c >= 0) r.posizione = static_cast<int32_t>(50 * (c - 1));
    elenco_.push_back(std::move(r));
  }
  void entry(int64_t e, std::string message) {
    if (!entries_.insert(e).second) return;
    elenco_.push_back({BinaryFile::tabella, {}, e, {}, {}, std::move(message)});
  }
  void point(int64_t i, std::string message) {
    points_ = true;
    elenco_.push_back(
        {BinaryFile::tracciato, {}, {}, i, static_cast<int32_t>(i), std::move(message)});
  }
  void file(BinaryFile f, std::string message) {
    elenco_.push_back({f, {}, {}, {}, {}, std::move(message)});
  }
  bool has_cell(int64_t c) const { return cells_.count(c) > 0; }
  bool has_entry(int64_t e) const { return entries_.count(e) > 0; }
  bool has_points() const { return points_; }
  const std::vector<Unreproducible>& items() const { return elenco_; }

 private:
  std::vector<Unreproducible> elenco_;
  std::set<int64_t> cells_;
  std::set<int64_t> entries_;
  bool points_ = false;
};

struct CurveRecord {
  char side = 'd';  // 's' left, 'd' right
  int kind_class = 1;
  int32_t inizio = 0;
  int32_t length = 0;
};

// A gradient, speed limit or adhesion that holds from its position on.
struct ProfileRecord {
  int32_t posizione = 0;
  int32_t value = 0;
};

struct MontagnaRecord {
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
  std::string text;
};

struct RecoveredLine {
  int32_t length = 0;
  // The "uno", "due" and "tre" references: start, offset, flag.
  std::array<std::array<int32_t, 3>, 3> progressive{};
  std::array<int32_t, 3> sfondi{};  // "uno", "due", "tre"
  int codes = 4;
  int32_t ripetizione_da = 0;
  int32_t ripetizione_a = 0;
  bool with_geometry = true;
  std::vector<CurveRecord> curve;
  std::vector<ProfileRecord> pendenze;
  std::vector<MontagnaRecord> montagne;
  std::vector<RecordIndicatore> indicatori;
  std::vector<RecordDidascalia> didascalie;
};

// The sixteen numbers of a station record, in order, and its name.
struct StationRecord {
  std::array<int32_t, 16> n{};
  std::string nome;
};

struct RecoveredTrain {
  int32_t vetture = 0;
  int32_t frenata = 0;
  int32_t sabbia = 0;
  std::array<int32_t, 3> orologio{};  // hours, minutes, seconds
  std::vector<ProfileRecord> aderenze;
  std::vector<ProfileRecord> velocita;
  std::vector<StationRecord> stazioni;
  std::vector<std::array<int32_t, 6>> rallentamenti;  // x, v, l, f_tt, f_ta, d_v
  // For each slowdown, how many station records stand before it; empty when every slowdown
  // follows every station.
  std::vector<int32_t> slowdowns_after;
  std::vector<std::array<int32_t, 11>> segnali;  // posizione, sx, s1, ..., tempo
  // For each signal, in the order of the text, how many station records stand before it;
  // empty when every signal follows every station.
  std::vector<int32_t> signals_after;
  std::vector<ProfileRecord> abbattimenti;  // position, value
};

// The steps of a geometry file as its curves were found: runs of one kind of step each, over
// the points [inizio, fine) from point 2 to the first empty point `pieni`. Complete only when
// the file starts with the integer points (0, 0) and (0, 1) and every point up to `pieni` is
// one straight or turning step from the two before it.
struct StepsRead {
  std::vector<TrackStretch> stretches;
  int64_t pieni = 0;
  bool completi = false;
};

// The three files, decoded; the geometry only when its file was there.
class GeometrySteps;

struct ReadFiles {
  std::vector<CellaPercorso> percorso;
  DecodedTable tabella{};
  std::optional<StreamedGeometry> tracciato;
  // The steps of the geometry, when they were found as its file was read.
  std::shared_ptr<const GeometrySteps> track_steps;
};

}  // namespace compila
