// The plan-view track as a picture reads it: one point per route metre, read in stretches
// from wherever the points are (a plan whose steps compute them, a decoded table), so that
// no table of every point of a long line needs to be built.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "compiler/geometry.h"
#include "compiler/route_tables.h"

namespace compila {

struct PlotPoint {
  double x = 0.0;
  double y = 0.0;
};

// Where the points come from.
class TrackSource {
 public:
  virtual ~TrackSource() = default;
  // Points `from` to from + out.size() - 1, in order, into `out`.
  virtual void read(int32_t from, std::span<PlotPoint> out) const = 0;
};

// The points of a table held elsewhere, which must outlive the source.
class TableTrack : public TrackSource {
 public:
  explicit TableTrack(std::span<const PlotPoint> points) : points_(points) {}
  void read(int32_t from, std::span<PlotPoint> out) const override;

 private:
  std::span<const PlotPoint> points_;
};

// The points of a plan, computed again by its steps from the nearest of the states kept every
// kPlanStride points; a copy of the plan is kept, so the source outlives the tables.
class PlanTrack : public TrackSource {
 public:
  static constexpr int32_t kPlanStride = 256;
  explicit PlanTrack(PianoTracciato piano);
  void read(int32_t from, std::span<PlotPoint> out) const override;

 private:
  struct Resume {
    StatoPassi stato;  // before the step to point kPlanStride · (its index)
    size_t tratto = 0;
  };
  PianoTracciato piano_;
  std::vector<Resume> resumes_;
};

// Points 0 to size() - 1 of a track; copies share their source.
class TrackPoints {
 public:
  TrackPoints() = default;
  TrackPoints(std::shared_ptr<const TrackSource> source, size_t size)
      : source_(std::move(source)), size_(size) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  PlotPoint operator[](size_t m) const;
  PlotPoint front() const { return (*this)[0]; }
  PlotPoint back() const { return (*this)[size_ - 1]; }
  void read(size_t from, std::span<PlotPoint> out) const;

  // Calls f(m, point) for the points `first` to `last`, in order.
  template <typename F>
  void for_each(size_t first, size_t last, F&& f) const {
    PlotPoint block[kBlock];
    for (size_t at = first; at <= last; at += kBlock) {
      const size_t n = std::min<size_t>(kBlock, last - at + 1);
      read(at, std::span<PlotPoint>(block, n));
      for (size_t i = 0; i < n; ++i) f(at + i, block[i]);
    }
  }

  // Every point the same, bit for bit.
  friend bool operator==(const TrackPoints& a, const TrackPoints& b);

 private:
  static constexpr size_t kBlock = 512;
  std::shared_ptr<const TrackSource> source_;
  size_t size_ = 0;
};

// A track over a table held elsewhere (the profile's lines, tests).
TrackPoints table_track(std::span<const PlotPoint> points);
// A track that holds its own table (points decoded from a geometry file).
TrackPoints owned_track(std::vector<PlotPoint> points);

}  // namespace compila
