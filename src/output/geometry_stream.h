// The geometry file read as a stream of points, for the commands that go through a long route
// once: it holds a fixed window of the file however long the route, never a table of every
// value. Two cursors walk the file in fixed chunks, one through the x half and one through
// the y half.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "scenario/binary_format.h"
#include "scenario/file_records.h"

namespace compila {

// One walk through the elements of a geometry file from a given element, a chunk at a time.
class GeometryCursor {
 public:
  GeometryCursor(ByteSource& source, uint64_t offset, size_t element, size_t chunk);
  // Inline for the float that nearly every element is; the rest out of line.
  ValoreTracciato take() {
    if (end_ - at_ >= kMaxByteValore) [[likely]] {
      const char* p = window_.get() + at_;
      if (prendi_le<kByteTag>(p) == static_cast<uint16_t>(TipoValore::reale)) [[likely]] {
        ValoreTracciato v;
        v.tipo = TipoValore::reale;
        v.reale = std::bit_cast<double>(prendi_le<8>(p + kByteTag));
        at_ += kMaxByteValore;
        ++element_;
        return v;
      }
    }
    return take_other();
  }
  // Passes over as many as `most` floats that follow, as far as the window holds them;
  // returns how many.
  size_t skip_floats(size_t most) {
    size_t k = 0;
    const char* w = window_.get();
    while (k < most && end_ - at_ >= kMaxByteValore &&
           prendi_le<kByteTag>(w + at_) == static_cast<uint16_t>(TipoValore::reale)) {
      at_ += kMaxByteValore;
      ++k;
    }
    element_ += k;
    return k;
  }
  // Back to element `element`, at byte `offset`, keeping the window.
  void seek(uint64_t offset, size_t element) {
    base_ = offset;
    at_ = 0;
    end_ = 0;
    element_ = element;
  }
  uint64_t offset() const { return base_ + at_; }
  size_t element() const { return element_; }

 private:
  ValoreTracciato take_other();
  void refill();

  ByteSource* source_;
  uint64_t size_;
  size_t chunk_;
  std::unique_ptr<char[]> window_;
  uint64_t base_;  // the file offset of window_[0]
  size_t at_ = 0;
  size_t end_ = 0;
  size_t element_;
};

class GeometryStream {
 public:
  // The bytes read at a time by each cursor.
  static constexpr size_t kChunkBytes = 64 * 1024;

  // Reads the whole file once to check it, and refuses a damaged file with the
  // BinaryFormatError that decodifica_tracciato throws for it, before any point is given.
  // The source outlives the stream.
  explicit GeometryStream(ByteSource& source, size_t chunk = kChunkBytes);

  // Reads the file once, the x half from byte 0 and the y half from the middle byte, which
  // is where it starts in a sound file: the two coordinates of a point are of one kind, so
  // the two halves are of one size. Each point's two elements go to `visit(x, y)` as they
  // are read. A sound file gives the stream, at point 0, with no other pass over the file;
  // for any other file nothing is returned, and the points given are to be forgotten: the
  // usual constructor then refuses the file as it always does.
  template <typename Visit>
  static std::optional<GeometryStream> read_in_step(ByteSource& source, Visit&& visit,
                                                    size_t chunk = kChunkBytes) {
    const uint64_t size = source.size();
    if (size == 0 || size % 2 != 0) return std::nullopt;
    const uint64_t half = size / 2;
    GeometryCursor x(source, 0, 0, chunk);
    GeometryCursor y(source, half, 0, chunk);
    size_t points = 0;
    try {
      while (x.offset() < half) {
        const ValoreTracciato a = x.take();
        const ValoreTracciato b = y.take();
        if (a.tipo != b.tipo) return std::nullopt;
        visit(a, b);
        ++points;
      }
    } catch (const BinaryFormatError&) {
      // A value cut or of an unknown kind: the usual check says which, in the file's order.
      return std::nullopt;
    }
    if (x.offset() != half || y.offset() != size) return std::nullopt;
    x.seek(0, 0);
    y.seek(half, points);
    return GeometryStream(source, chunk, points, half, std::move(x), std::move(y));
  }

  size_t points() const { return points_; }

  // The next point's two elements as stored; false after the last one.
  bool next(ValoreTracciato& x, ValoreTracciato& y) {
    if (done_ == points_) return false;
    x = x_.take();
    y = y_.take();
    ++done_;
    return true;
  }
  // The next point as punti_tracciato gives it; false after the last one.
  bool next(PuntoTracciato& p) {
    ValoreTracciato x;
    ValoreTracciato y;
    if (!next(x, y)) return false;
    p = {x.tipo == TipoValore::intero ? static_cast<double>(x.intero) : x.reale,
         y.tipo == TipoValore::intero ? static_cast<double>(y.intero) : y.reale, x.tipo};
    return true;
  }
  // Back to point 0.
  void rewind();

 private:
  // A file already found sound, of `points` points whose y half starts at byte `y_start`.
  GeometryStream(ByteSource& source, size_t chunk, size_t points, uint64_t y_start,
                 GeometryCursor x, GeometryCursor y);

  ByteSource* source_;
  size_t chunk_;
  size_t points_ = 0;
  uint64_t y_start_ = 0;
  size_t done_ = 0;
  GeometryCursor x_;
  GeometryCursor y_;
};

}  // namespace compila
