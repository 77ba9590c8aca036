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

// A source that walks its points once keeps the box of every stride of this many, so that a
// reader bounds them without another walk.
inline constexpr size_t kTrackStride = 256;

// The box around the points of one stride; not `finite` when one of them is not a number or
// is infinite.
struct StrideBox {
  double min_x = 0.0;
  double min_y = 0.0;
  double max_x = 0.0;
  double max_y = 0.0;
  bool finite = true;
};

// Widens the box of stride points up to p; the first point of the stride starts it. The
// least and greatest of equal values is the first one met, as a walk point by point finds.
void widen(StrideBox& box, double x, double y, bool first);

// Where the points come from.
class TrackSource {
 public:
  virtual ~TrackSource() = default;
  // Points `from` to from + out.size() - 1, in order, into `out`.
  virtual void read(int32_t from, std::span<PlotPoint> out) const = 0;
  // The boxes of strides 0, 1, ... of the points the source walked; none when it keeps none.
  virtual std::span<const StrideBox> strides() const { return {}; }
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
// stride; a copy of the plan is kept, so the source outlives the tables. Its strides cover
// the points up to the last one computed.
class PlanTrack : public TrackSource {
 public:
  explicit PlanTrack(TrackPlan plan);
  void read(int32_t from, std::span<PlotPoint> out) const override;
  std::span<const StrideBox> strides() const override { return boxes_; }

 private:
  struct Resume {
    StepState state;  // before the step to the stride's first point
    size_t stretch = 0;
  };
  TrackPlan plan_;
  std::vector<Resume> resumes_;
  std::vector<StrideBox> boxes_;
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
  std::span<const StrideBox> strides() const { return source_->strides(); }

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

// A track over a table held elsewhere (tests, short lines).
TrackPoints table_track(std::span<const PlotPoint> points);
// A track whose point m is point(m), computed whenever it is read (the profile's lines).
template <typename F>
TrackPoints computed_track(size_t size, F point);
// A track that holds its own table (points decoded from a geometry file).
TrackPoints owned_track(std::vector<PlotPoint> points);

template <typename F>
TrackPoints computed_track(size_t size, F point) {
  class Computed : public TrackSource {
   public:
    explicit Computed(F f) : f_(std::move(f)) {}
    void read(int32_t from, std::span<PlotPoint> out) const override {
      for (size_t i = 0; i < out.size(); ++i) out[i] = f_(static_cast<size_t>(from) + i);
    }

   private:
    F f_;
  };
  return {std::make_shared<Computed>(std::move(point)), size};
}

}  // namespace compila
