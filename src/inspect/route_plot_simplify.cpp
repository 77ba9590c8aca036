#include "inspect/route_plot_simplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

namespace compila {

namespace {

// Points are read in chunks, each with the box around its points: no point of a chunk lies
// farther from a chord than the farthest corner of its box.
constexpr size_t kChunk = kTrackStride;
// Chunks are read a page of several at a time, which the search for the farthest point of a
// stretch and of its halves mostly finds again.
constexpr size_t kPageChunks = 4;
constexpr size_t kCached = 8;
// Inside a chunk, points are passed over a group at a time when the box of the group cannot
// reach as far as the point found.
constexpr size_t kGroup = 32;
static_assert(kChunk % kGroup == 0 && (kPageChunks * kChunk) % kGroup == 0);

// The chord of a stretch and the distance from it, always with the same arithmetic, so that
// the points chosen never depend on which bound let a point through.
struct Chord {
  PlotPoint a;
  double dx = 0.0;
  double dy = 0.0;
  double len2 = 0.0;

  double scale = 0.0;  // of the coordinates, for the margin of rounding

  Chord(const PlotPoint& from, const PlotPoint& to)
      : a(from),
        dx(to.x - from.x),
        dy(to.y - from.y),
        len2(dx * dx + dy * dy),
        scale(std::max({std::abs(from.x), std::abs(from.y), std::abs(to.x), std::abs(to.y)})) {}

  // Whether p lies nearer than `reach` whatever the rounding: the distance found without
  // the division of offset(), from the side of the chord p projects to, with a margin far
  // above what either way of computing it can be off by.
  bool surely_nearer(const PlotPoint& p, double reach) const {
    const double px = p.x - a.x;
    const double py = p.y - a.y;
    const double r = reach - 1e-12 * (scale + std::abs(px) + std::abs(py));
    if (r <= 0.0) return false;
    const double r2 = r * r;
    const double dot = px * dx + py * dy;
    if (dot <= 0.0) return px * px + py * py < r2;
    if (dot >= len2) {
      const double qx = px - dx;
      const double qy = py - dy;
      return qx * qx + qy * qy < r2;
    }
    const double cross = px * dy - py * dx;
    return cross * cross < r2 * len2;
  }

  // The offset of p from its nearest point of the chord.
  std::pair<double, double> offset(const PlotPoint& p) const {
    double u = 0.0;
    if (len2 > 0.0) u = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return {p.x - (a.x + u * dx), p.y - (a.y + u * dy)};
  }
};

// The farthest point found so far; among equally far ones, the first.
struct Farthest {
  // Only a point beyond the tolerance is kept, so one that surely lies within it is passed
  // over from the start: the point kept is the same, and a stretch whose points all lie
  // within it keeps none, whichever of them was the farthest.
  explicit Farthest(double tolerance) {
    if (tolerance <= 0.0) return;
    reach = tolerance * (1.0 - 1e-9);
    squared_floor = tolerance * tolerance * (1.0 - 1e-9);
  }

  double distance = -1.0;
  size_t at = 0;
  PlotPoint point;
  // A point nearer than this cannot be as far: the ways of computing a distance differ by
  // far less than the margin.
  double reach = -1.0;
  // The same for the square sum of a point's offset, which hypot rounds to the distance.
  double squared_floor = -1.0;

  // Offers the points `from` to `to` of a chunk whose first point is `base`: first the square
  // sums of the offsets of those not surely nearer, then hypot for those whose square sum
  // comes near the greatest, in order.
  void offer(std::span<const PlotPoint> pts, size_t base, size_t from, size_t to,
             const Chord& chord) {
    struct Candidate {
      size_t i;
      double ex, ey, squared;
    };
    std::array<Candidate, kChunk> found;
    size_t n = 0;
    double most = squared_floor;
    for (size_t i = from; i <= to; ++i) {
      const PlotPoint& p = pts[i - base];
      if (chord.surely_nearer(p, reach)) continue;
      const auto [ex, ey] = chord.offset(p);
      const double squared = ex * ex + ey * ey;
      if (squared < squared_floor) continue;
      found[n++] = {i, ex, ey, squared};
      most = std::max(most, squared);
    }
    const double floor = most * (1.0 - 1e-9);
    for (size_t k = 0; k < n; ++k) {
      const Candidate& c = found[k];
      if (c.squared < floor) continue;
      const double d = std::hypot(c.ex, c.ey);
      if (d > distance || (d == distance && c.i < at)) {
        distance = d;
        at = c.i;
        point = pts[c.i - base];
        squared_floor = d * d * (1.0 - 1e-9);
        reach = d * (1.0 - 1e-9);
      }
    }
  }
};

// The first point with the least and the greatest x and y, as the points go by.
struct Extremes {
  size_t min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  PlotPoint lo_x, hi_x, lo_y, hi_y;

  void see(size_t i, const PlotPoint& p) {
    if (i == 0) {
      lo_x = hi_x = lo_y = hi_y = p;
      return;
    }
    if (p.x < lo_x.x) min_x = i, lo_x = p;
    if (p.x > hi_x.x) max_x = i, hi_x = p;
    if (p.y < lo_y.y) min_y = i, lo_y = p;
    if (p.y > hi_y.y) max_y = i, hi_y = p;
  }
  std::vector<size_t> indices() const { return {min_x, max_x, min_y, max_y}; }
};

class ChunkedTrack {
 public:
  ChunkedTrack(const TrackPoints& track, size_t first, size_t last)
      : track_(track), first_(first), n_(last - first + 1) {
    const size_t chunks = (n_ + kChunk - 1) / kChunk;
    // The boxes its source kept, when its strides are the chunks: only the last chunk, which
    // the stretch may end inside, and the chunks that hold the extreme points are read.
    const std::span<const StrideBox> strides = track.strides();
    const size_t k0 = first / kChunk;
    if (first % kChunk == 0 && strides.size() >= k0 + chunks &&
        std::all_of(strides.begin() + k0, strides.begin() + k0 + chunks - 1,
                    [](const StrideBox& b) { return b.finite; })) {
      strides_ = strides.subspan(k0, chunks - 1);
      const std::span<const PlotPoint> tail = chunk(chunks - 1);
      boxes_.push_back(box_of(tail));
      find_extremes();
      return;
    }
    track_.for_each(first, last, [&](size_t m, const PlotPoint& p) {
      extremes_.see(m - first, p);
      if ((m - first) % kChunk == 0) {
        boxes_.push_back({p.x, p.y, p.x, p.y});
        return;
      }
      Box& b = boxes_.back();
      b.min_x = std::min(b.min_x, p.x);
      b.min_y = std::min(b.min_y, p.y);
      b.max_x = std::max(b.max_x, p.x);
      b.max_y = std::max(b.max_y, p.y);
    });
  }

  size_t size() const { return n_; }
  const Extremes& extremes() const { return extremes_; }

  struct Box {
    double min_x, min_y, max_x, max_y;
  };

  // The most any point of chunk c can lie from the chord, with a margin for rounding.
  double bound(size_t c, const Chord& chord, const PlotPoint& b) const {
    return bound(box(c), chord, b);
  }
  // The same for the points of a box.
  static double bound(const Box& box, const Chord& chord, const PlotPoint& b) {
    double most = 0.0;
    for (const PlotPoint corner :
         {PlotPoint{box.min_x, box.min_y}, PlotPoint{box.min_x, box.max_y},
          PlotPoint{box.max_x, box.min_y}, PlotPoint{box.max_x, box.max_y}}) {
      const auto [ex, ey] = chord.offset(corner);
      most = std::max(most, std::sqrt(ex * ex + ey * ey));
    }
    const double scale = std::max({std::abs(box.min_x), std::abs(box.max_x), std::abs(box.min_y),
                                   std::abs(box.max_y), std::abs(chord.a.x), std::abs(chord.a.y),
                                   std::abs(b.x), std::abs(b.y)});
    return most * (1.0 + 1e-9) + scale * 1e-12 + 1e-300;
  }

  // The points of chunk c, read with its page once and kept while recent.
  std::span<const PlotPoint> chunk(size_t c) {
    const Cached& k = page_of(c);
    const size_t at = (c % kPageChunks) * kChunk;
    return std::span<const PlotPoint>(k.points).subspan(at, std::min(kChunk, k.points.size() - at));
  }
  // The same with the boxes of its groups, kept with its page.
  std::pair<std::span<const PlotPoint>, std::span<const Box>> chunk_and_groups(size_t c) {
    const Cached& k = page_of(c);
    const size_t at = (c % kPageChunks) * kChunk;
    const size_t g = at / kGroup;
    return {
        std::span<const PlotPoint>(k.points).subspan(at, std::min(kChunk, k.points.size() - at)),
        std::span<const Box>(k.groups).subspan(g, std::min(kChunk / kGroup, k.groups.size() - g))};
  }

  PlotPoint point(size_t i) { return chunk(i / kChunk)[i % kChunk]; }

 private:
  struct Cached;

  const Cached& page_of(size_t c) {
    const size_t page = c / kPageChunks;
    for (Cached& k : cache_) {
      if (k.page == page && !k.points.empty()) {
        k.used = ++clock_;
        return k;
      }
    }
    Cached& k = *std::min_element(cache_.begin(), cache_.end(),
                                  [](const Cached& x, const Cached& y) { return x.used < y.used; });
    k.page = page;
    k.used = ++clock_;
    const size_t start = page * kPageChunks * kChunk;
    k.points.resize(std::min(kPageChunks * kChunk, n_ - start));
    track_.read(first_ + start, k.points);
    k.groups.clear();
    for (size_t g = 0; g < k.points.size(); g += kGroup) {
      k.groups.push_back(box_of(
          std::span<const PlotPoint>(k.points).subspan(g, std::min(kGroup, k.points.size() - g))));
    }
    return k;
  }

  static Box box_of(std::span<const PlotPoint> pts) {
    Box b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const PlotPoint& p : pts) {
      b.min_x = std::min(b.min_x, p.x);
      b.min_y = std::min(b.min_y, p.y);
      b.max_x = std::max(b.max_x, p.x);
      b.max_y = std::max(b.max_y, p.y);
    }
    return b;
  }

  // Each extreme is the first point that holds the extreme value of the boxes: found in the
  // first chunk whose box holds it.
  void find_extremes() {
    const size_t chunks = strides_.size() + boxes_.size();
    Box all = box(0);
    for (size_t c = 0; c < chunks; ++c) {
      const Box b = box(c);
      all.min_x = std::min(all.min_x, b.min_x);
      all.min_y = std::min(all.min_y, b.min_y);
      all.max_x = std::max(all.max_x, b.max_x);
      all.max_y = std::max(all.max_y, b.max_y);
    }
    const auto first_with = [&](double value, double Box::*side, double PlotPoint::*axis) {
      size_t c = 0;
      while (!(box(c).*side == value)) ++c;
      const std::span<const PlotPoint> pts = chunk(c);
      size_t i = 0;
      while (!(pts[i].*axis == value)) ++i;
      return c * kChunk + i;
    };
    extremes_.min_x = first_with(all.min_x, &Box::min_x, &PlotPoint::x);
    extremes_.max_x = first_with(all.max_x, &Box::max_x, &PlotPoint::x);
    extremes_.min_y = first_with(all.min_y, &Box::min_y, &PlotPoint::y);
    extremes_.max_y = first_with(all.max_y, &Box::max_y, &PlotPoint::y);
  }
  struct Cached {
    size_t page = 0;
    size_t used = 0;
    std::vector<PlotPoint> points;
    std::vector<Box> groups;  // of every kGroup points
  };
  const TrackPoints& track_;
  size_t first_;
  size_t n_;
  // The box of chunk c: one its source kept, else one of its own.
  Box box(size_t c) const {
    if (c < strides_.size()) {
      const StrideBox& b = strides_[c];
      return {b.min_x, b.min_y, b.max_x, b.max_y};
    }
    return boxes_[c - strides_.size()];
  }

  std::span<const StrideBox> strides_;  // of the source, which outlives the track
  std::vector<Box> boxes_;
  Extremes extremes_;
  std::array<Cached, kCached> cache_{};
  size_t clock_ = 0;
};

struct Stretch {
  size_t a, b;
  PlotPoint pa, pb;
};

// The farthest point strictly between the ends of the stretch, when it lies beyond the
// tolerance: the chunks in order of how far their boxes reach, until no box reaches as far as
// the point found or the tolerance.
Farthest farthest(ChunkedTrack& track, const Stretch& s, double tolerance) {
  const Chord chord(s.pa, s.pb);
  Farthest f(tolerance);
  const auto scan = [&](size_t c) {
    const auto [pts, groups] = track.chunk_and_groups(c);
    const size_t base = c * kChunk;
    const size_t from = std::max(s.a + 1, base);
    const size_t to = std::min(s.b - 1, base + pts.size() - 1);
    for (size_t g = (from - base) / kGroup; g <= (to - base) / kGroup; ++g) {
      // The distance from a stretch is convex, so a box whose corners are all surely nearer
      // holds no point as far.
      const ChunkedTrack::Box& box = groups[g];
      if (chord.surely_nearer({box.min_x, box.min_y}, f.reach) &&
          chord.surely_nearer({box.min_x, box.max_y}, f.reach) &&
          chord.surely_nearer({box.max_x, box.min_y}, f.reach) &&
          chord.surely_nearer({box.max_x, box.max_y}, f.reach)) {
        continue;
      }
      f.offer(pts, base, std::max(from, base + g * kGroup),
              std::min(to, base + g * kGroup + kGroup - 1), chord);
    }
  };
  const size_t c0 = (s.a + 1) / kChunk;
  const size_t c1 = (s.b - 1) / kChunk;
  if (c0 == c1) {
    scan(c0);
    return f;
  }
  std::vector<std::pair<double, size_t>> reach;
  reach.reserve(c1 - c0 + 1);
  for (size_t c = c0; c <= c1; ++c) reach.emplace_back(track.bound(c, chord, s.pb), c);
  std::sort(reach.begin(), reach.end(),
            [](const auto& x, const auto& y) { return x.first > y.first; });
  for (const auto& [most, c] : reach) {
    if (most < f.distance || most < tolerance) break;
    scan(c);
  }
  return f;
}

}  // namespace

void simplify_track(const TrackPoints& points, size_t first, size_t last, double tolerance,
                    const std::vector<size_t>& keep, bool keep_extremes,
                    const std::function<void(const KeptPoint&)>& keep_point) {
  const size_t n = last - first + 1;
  ChunkedTrack track(points, first, last);
  // The points kept from the start, in order; the track between two of them is a stretch.
  std::vector<size_t> kept = {0, n - 1};
  for (size_t k : keep) {
    if (k < n) kept.push_back(k);
  }
  if (keep_extremes) {
    for (size_t k : track.extremes().indices()) kept.push_back(k);
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  // An explicit stack: a track of a million metres would be too deep for recursion. The
  // stretch on top is the first not yet done, so a stretch that needs no point between its
  // ends gives its end as the next point kept.
  std::vector<Stretch> stack;
  keep_point({0, track.point(0)});
  PlotPoint end = track.point(kept.back());
  for (size_t k = kept.size() - 1; k > 0; --k) {
    const PlotPoint start = track.point(kept[k - 1]);
    stack.push_back({kept[k - 1], kept[k], start, end});
    end = start;
  }
  while (!stack.empty()) {
    const Stretch s = stack.back();
    stack.pop_back();
    if (s.b - s.a >= 2) {
      const Farthest f = farthest(track, s, tolerance);
      if (f.distance > tolerance) {
        stack.push_back({f.at, s.b, f.point, s.pb});
        stack.push_back({s.a, f.at, s.pa, f.point});
        continue;
      }
    }
    keep_point({s.b, s.pb});
  }
}

std::vector<KeptPoint> simplify_track(const TrackPoints& points, size_t first, size_t last,
                                      double tolerance, const std::vector<size_t>& keep,
                                      bool keep_extremes) {
  std::vector<KeptPoint> out;
  simplify_track(points, first, last, tolerance, keep, keep_extremes,
                 [&out](const KeptPoint& k) { out.push_back(k); });
  return out;
}

std::vector<size_t> simplify_track(const std::vector<PlotPoint>& points, double tolerance,
                                   const std::vector<size_t>& keep) {
  std::vector<size_t> out;
  if (points.empty()) return out;
  for (const KeptPoint& k :
       simplify_track(table_track(points), 0, points.size() - 1, tolerance, keep)) {
    out.push_back(k.index);
  }
  return out;
}

std::vector<size_t> extreme_points(const TrackPoints& track, size_t first, size_t last) {
  Extremes e;
  track.for_each(first, last, [&](size_t m, const PlotPoint& p) { e.see(m - first, p); });
  return e.indices();
}

std::vector<size_t> extreme_points(const std::vector<PlotPoint>& points) {
  if (points.empty()) return {};
  return extreme_points(table_track(points), 0, points.size() - 1);
}

}  // namespace compila
