#include "inspect/file_track.h"

#include <algorithm>
#include <cmath>

namespace compila {

namespace {

// A walk through the whole file reads it in large windows; a stretch is read in one window of
// each half as large as the stretch, up to the same size.
constexpr size_t kWalkWindow = 64 * 1024;
// A read that goes on from the last one reads on in windows of this size.
constexpr size_t kInOrderWindow = 32 * 1024;

double numero(const ValoreTracciato& v) {
  return v.tipo == TipoValore::intero ? static_cast<double>(v.intero) : v.reale;
}

bool usable(double v) {
  return std::isfinite(v) && std::abs(v) <= 1e9;
}

}  // namespace

FileTrack::FileTrack(std::shared_ptr<ByteSource> bytes, int32_t last) : bytes_(std::move(bytes)) {
  points_ = GeometryStream(*bytes_).points();
  const auto walked =
      static_cast<size_t>(std::clamp<int64_t>(last + int64_t{1}, 0, static_cast<int64_t>(points_)));
  // The two halves one after the other: the x half's end is where the y half starts.
  constexpr size_t kStride = kTrackStride;
  std::vector<Resume> resumes((walked + kStride - 1) / kStride);
  std::vector<StrideBox> boxes(resumes.size());
  GeometryCursor x(*bytes_, 0, 0, kWalkWindow);
  for (size_t m = 0; m < points_; ++m) {
    if (m < walked && m % kStride == 0) resumes[m / kStride].x = x.offset();
    const ValoreTracciato v = x.take();
    if (m >= walked) continue;
    const double value = numero(v);
    if (!fault_ && (v.tipo == TipoValore::vuoto || !usable(value))) {
      fault_ = TrackFault{static_cast<int32_t>(m), v.tipo == TipoValore::vuoto};
    }
    min_x_ = m == 0 ? value : std::min(min_x_, value);
    max_x_ = m == 0 ? value : std::max(max_x_, value);
    StrideBox& b = boxes[m / kStride];
    const bool first = m % kStride == 0;
    b.finite = (first || b.finite) && std::isfinite(value);
    b.min_x = first ? value : std::min(b.min_x, value);
    b.max_x = first ? value : std::max(b.max_x, value);
  }
  GeometryCursor y(*bytes_, x.offset(), points_, kWalkWindow);
  for (size_t m = 0; m < walked; ++m) {
    if (m % kStride == 0) resumes[m / kStride].y = y.offset();
    const ValoreTracciato v = y.take();
    const double value = numero(v);
    // The halves agree on which points are empty; only a y value can still be unusable.
    if (v.tipo != TipoValore::vuoto && !usable(value) &&
        (!fault_ || static_cast<int32_t>(m) < fault_->m)) {
      fault_ = TrackFault{static_cast<int32_t>(m), false};
    }
    min_y_ = m == 0 ? value : std::min(min_y_, value);
    max_y_ = m == 0 ? value : std::max(max_y_, value);
    StrideBox& b = boxes[m / kStride];
    const bool first = m % kStride == 0;
    b.finite = b.finite && std::isfinite(value);
    b.min_y = first ? value : std::min(b.min_y, value);
    b.max_y = first ? value : std::max(b.max_y, value);
  }
  resumes_ = std::move(resumes);
  boxes_ = std::move(boxes);
}

void FileTrack::read(int32_t from, std::span<PlotPoint> out) const {
  const auto at = static_cast<size_t>(from);
  if (walk_ && walk_->next == at) {
    if (!walk_->large) {
      const uint64_t x = walk_->x.offset();
      const uint64_t y = walk_->y.offset();
      walk_.reset();
      walk_.emplace(Walk{GeometryCursor(*bytes_, x, at, kInOrderWindow),
                         GeometryCursor(*bytes_, y, points_ + at, kInOrderWindow), at, true});
    }
  } else {
    const size_t k = at / kTrackStride;
    const size_t start = k * kTrackStride;
    const size_t window = std::min(kWalkWindow, (at - start + out.size()) * kMaxByteValore);
    walk_.reset();
    walk_.emplace(Walk{GeometryCursor(*bytes_, resumes_[k].x, start, window),
                       GeometryCursor(*bytes_, resumes_[k].y, points_ + start, window), start,
                       false});
    for (size_t m = start; m < at; ++m) {
      walk_->x.take();
      walk_->y.take();
    }
  }
  for (PlotPoint& p : out) p = {numero(walk_->x.take()), numero(walk_->y.take())};
  walk_->next = at + out.size();
}

}  // namespace compila
