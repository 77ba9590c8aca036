/*
 * Supplies the points of a track from a table or by computing them again from a plan. A plan is
 * walked once on construction, keeping the step state and the bounding box at every stride; a
 * later read resumes from the nearest kept state instead of from the start. TrackPoints forwards
 * its reads to the shared source, and comparison goes through it block by block. Ranges are
 * half-open, and callers must stay within the track's size.
 */
#include "inspect/track_points.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace compila {

void TableTrack::read(int32_t from, std::span<PlotPoint> out) const {
  std::copy_n(points_.begin() + from, out.size(), out.begin());
}

void widen(StrideBox& box, double x, double y, bool first) {
  // The first point resets the flag, and one bad point then clears it for the rest of the stride.
  // The bounds mean something only while it is true: std::min and std::max pass over a later NaN,
  // but keep one that came first.
  box.finite = (first || box.finite) && std::isfinite(x) && std::isfinite(y);
  if (first) {
    box.min_x = box.max_x = x;
    box.min_y = box.max_y = y;
    return;
  }
  box.min_x = std::min(box.min_x, x);
  box.min_y = std::min(box.min_y, y);
  box.max_x = std::max(box.max_x, x);
  box.max_y = std::max(box.max_y, y);
}

PlanTrack::PlanTrack(TrackPlan plan) : plan_(std::move(plan)) {
  constexpr auto stride = static_cast<int32_t>(kTrackStride);
  const int32_t fine = plan_.fine();
  // Rounded up so that a partial last stride has its entry: 600 points give (600 + 255) / 256 = 3.
  resumes_.resize(static_cast<size_t>((fine + stride - 1) / stride));
  boxes_.resize(resumes_.size());
  // Points 0 and 1 come from the seed, not from a step, so they start the first box here. The test
  // against fine keeps an empty plan from touching boxes_[0].
  for (int32_t m = 0; m < 2 && m < fine; ++m) {
    widen(boxes_[0], plan_.seed[static_cast<size_t>(m)].x, plan_.seed[static_cast<size_t>(m)].y,
          m == 0);
  }
  // One walk through the steps keeps the state at every stride and the box of its points.
  StepState s = initial_state(plan_);
  for (size_t r = 0; r < plan_.stretches.size(); ++r) {
    const TrackStretch& t = plan_.stretches[r];
    int32_t at = t.inizio;
    while (at < t.fine) {
      const auto k = static_cast<size_t>(at / stride);
      if (at % stride == 0) resumes_[k] = {s, r};
      // A piece stops at the end of the stretch or of the stride, whichever is nearer: a stretch
      // from 200 to 600 is walked as 200-256, 256-512 and 512-600. Each stride start thus begins a
      // piece, and its state can be saved before the step.
      const int32_t next = std::min(t.fine, (at / stride + 1) * stride);
      StrideBox& box = boxes_[k];
      // False when a stretch begins inside a stride, so its points widen the box already begun
      // instead of restarting it.
      bool first = at % stride == 0;
      compute_stretch(t, at, next, s, [&](double x, double y) {
        widen(box, x, y, first);
        first = false;
      });
      at = next;
    }
  }
}

void PlanTrack::read(int32_t from, std::span<PlotPoint> out) const {
  const int32_t end = from + static_cast<int32_t>(out.size());
  int32_t m = from;
  for (; m < 2 && m < end; ++m) {
    out[static_cast<size_t>(m - from)] = {plan_.seed[static_cast<size_t>(m)].x,
                                          plan_.seed[static_cast<size_t>(m)].y};
  }
  if (m >= end) return;
  if (end > plan_.fine()) {
    throw std::logic_error("the plan computes no point " + std::to_string(end - 1));
  }
  // The nearest kept state at or before m; the first stride starts at point 2.
  const size_t k = static_cast<size_t>(m) / kTrackStride;
  // The walk advances a local copy of the state, so reading leaves the kept states unchanged.
  StepState s = initial_state(plan_);
  size_t r = 0;
  int32_t at = 2;
  if (k > 0) {
    s = resumes_[k].state;
    r = resumes_[k].stretch;
    at = static_cast<int32_t>(k * kTrackStride);
  }
  while (at < end) {
    const TrackStretch& t = plan_.stretches[r];
    const int32_t stop = std::min(t.fine, end);
    int32_t i = at;
    compute_stretch(t, at, stop, s, [&](double x, double y) {
      // Points before m are computed only to bring the state forward. A read from 700 resumes at
      // 512 and drops 512 to 699.
      if (i >= m) out[static_cast<size_t>(i - from)] = {x, y};
      ++i;
    });
    at = stop;
    // The next stretch is taken only when this one is used up; a walk that stops at end inside it
    // leaves r alone.
    if (at == t.fine) ++r;
  }
}

// On a plan, a single point can cost up to 256 steps, so walks over many points are better done
// with for_each.
PlotPoint TrackPoints::operator[](size_t m) const {
  PlotPoint p;
  read(m, std::span<PlotPoint>(&p, 1));
  return p;
}

void TrackPoints::read(size_t from, std::span<PlotPoint> out) const {
  source_->read(static_cast<int32_t>(from), out);
}

bool operator==(const TrackPoints& a, const TrackPoints& b) {
  if (a.size() != b.size()) return false;
  // Needed before size() - 1, which would wrap round for an empty track, and a default-made track
  // has no source to read.
  if (a.empty()) return true;
  bool same = true;
  PlotPoint other[TrackPoints::kBlock];
  a.for_each(0, a.size() - 1, [&](size_t m, const PlotPoint& p) {
    // for_each starts at 0 and uses the same block size, so both tracks are read in step; with 600
    // points the second read takes 88.
    if (m % TrackPoints::kBlock == 0) {
      b.read(m, std::span<PlotPoint>(other, std::min(TrackPoints::kBlock, b.size() - m)));
    }
    const PlotPoint& q = other[m % TrackPoints::kBlock];
    // Comparing bytes makes 0.0 differ from -0.0 and lets identical NaNs match, unlike == on
    // doubles.
    same = same && std::memcmp(&p, &q, sizeof p) == 0;
  });
  return same;
}

namespace {

class OwnedTrack : public TrackSource {
 public:
  explicit OwnedTrack(std::vector<PlotPoint> points) : points_(std::move(points)) {}
  void read(int32_t from, std::span<PlotPoint> out) const override {
    std::copy_n(points_.begin() + from, out.size(), out.begin());
  }

 private:
  std::vector<PlotPoint> points_;
};

}  // namespace

TrackPoints table_track(std::span<const PlotPoint> points) {
  return {std::make_shared<TableTrack>(points), points.size()};
}

TrackPoints owned_track(std::vector<PlotPoint> points) {
  // Taken before the move, which leaves the vector's size unreliable.
  const size_t n = points.size();
  return {std::make_shared<OwnedTrack>(std::move(points)), n};
}

}  // namespace compila
