#include "inspect/track_points.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace compila {

void TableTrack::read(int32_t from, std::span<PlotPoint> out) const {
  std::copy_n(points_.begin() + from, out.size(), out.begin());
}

PlanTrack::PlanTrack(PianoTracciato piano) : piano_(std::move(piano)) {
  // One walk through the steps keeps the state at every stride.
  StatoPassi s = stato_iniziale(piano_);
  for (size_t r = 0; r < piano_.tratti.size(); ++r) {
    const TrattoTracciato& t = piano_.tratti[r];
    int32_t at = t.inizio;
    while (at < t.fine) {
      if (at % kPlanStride == 0) resumes_.resize(static_cast<size_t>(at / kPlanStride) + 1);
      if (at % kPlanStride == 0) resumes_.back() = {s, r};
      const int32_t next = std::min(t.fine, (at / kPlanStride + 1) * kPlanStride);
      calcola_tratto(t, at, next, s, [](double, double) {});
      at = next;
    }
  }
}

void PlanTrack::read(int32_t from, std::span<PlotPoint> out) const {
  const int32_t end = from + static_cast<int32_t>(out.size());
  int32_t m = from;
  for (; m < 2 && m < end; ++m) {
    out[static_cast<size_t>(m - from)] = {piano_.seme[static_cast<size_t>(m)].x,
                                          piano_.seme[static_cast<size_t>(m)].y};
  }
  if (m >= end) return;
  if (end > piano_.fine()) {
    throw std::logic_error("the plan computes no point " + std::to_string(end - 1));
  }
  // The nearest kept state at or before m; the first stride starts at point 2.
  const size_t k = static_cast<size_t>(m / kPlanStride);
  StatoPassi s = stato_iniziale(piano_);
  size_t r = 0;
  int32_t at = 2;
  if (k > 0) {
    s = resumes_[k].stato;
    r = resumes_[k].tratto;
    at = static_cast<int32_t>(k) * kPlanStride;
  }
  while (at < end) {
    const TrattoTracciato& t = piano_.tratti[r];
    const int32_t stop = std::min(t.fine, end);
    int32_t i = at;
    calcola_tratto(t, at, stop, s, [&](double x, double y) {
      if (i >= m) out[static_cast<size_t>(i - from)] = {x, y};
      ++i;
    });
    at = stop;
    if (at == t.fine) ++r;
  }
}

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
  if (a.empty()) return true;
  bool same = true;
  PlotPoint other[TrackPoints::kBlock];
  a.for_each(0, a.size() - 1, [&](size_t m, const PlotPoint& p) {
    if (m % TrackPoints::kBlock == 0) {
      b.read(m, std::span<PlotPoint>(other, std::min(TrackPoints::kBlock, b.size() - m)));
    }
    const PlotPoint& q = other[m % TrackPoints::kBlock];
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
  const size_t n = points.size();
  return {std::make_shared<OwnedTrack>(std::move(points)), n};
}

}  // namespace compila
