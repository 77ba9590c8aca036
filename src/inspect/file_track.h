// The track of a geometry file, read in stretches straight from the file's bytes: a walk
// through both halves keeps where every stride's values start, and a stretch is read
// by two cursors set there. No table of the file's points is built.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "inspect/track_points.h"
#include "output/geometry_stream.h"
#include "platform/file_system.h"

namespace compila {

// What the walk found wrong first, for the picture's refusal: point `m` is empty, or holds a
// value no picture can draw (not finite, or beyond a million kilometres).
struct TrackFault {
  int32_t m = 0;
  bool empty = false;
};

class FileTrack : public TrackSource {
 public:
  // Checks the whole file as the decoder does (BinaryFormatError for a damaged one), then
  // walks its points up to `last`, or fewer when it has fewer.
  FileTrack(std::shared_ptr<ByteSource> bytes, int32_t last);

  size_t points() const { return points_; }  // in the file
  const std::optional<TrackFault>& fault() const { return fault_; }
  // The least and greatest x and y of the points walked, when none of them is at fault.
  double min_x() const { return min_x_; }
  double max_x() const { return max_x_; }
  double min_y() const { return min_y_; }
  double max_y() const { return max_y_; }

  void read(int32_t from, std::span<PlotPoint> out) const override;
  std::span<const StrideBox> strides() const override { return boxes_; }

 private:
  struct Resume {
    uint64_t x = 0;  // byte offsets of the point's two values
    uint64_t y = 0;
  };
  // Where the last read left off. A read that goes on from there takes its cursors on, and
  // from the second such read on they read in large windows: a walk in order makes a few
  // large reads, not two small ones for every stretch. One reader at a time.
  struct Walk {
    GeometryCursor x;
    GeometryCursor y;
    size_t next = 0;
    bool large = false;
  };
  std::shared_ptr<ByteSource> bytes_;
  mutable std::optional<Walk> walk_;
  size_t points_ = 0;
  std::vector<Resume> resumes_;
  std::vector<StrideBox> boxes_;
  std::optional<TrackFault> fault_;
  double min_x_ = 0.0, max_x_ = 0.0, min_y_ = 0.0, max_y_ = 0.0;
};

}  // namespace compila
