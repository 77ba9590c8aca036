#include "output/geometry_stream.h"

#include <algorithm>
#include <cstring>

namespace compila {

namespace {

// Where the elements of the file start, every `stride` elements, the stride doubling as the
// file goes on so that the table stays this short.
constexpr size_t kMaxCheckpoints = 64;

// The elements that are not floats, as far as this many: a compiled geometry has a few (its
// first two points and the empty ones), so that the two halves can be matched on them alone.
constexpr size_t kMaxOtherElements = 4096;

struct Checkpoint {
  size_t element;
  uint64_t offset;
};

struct OtherElement {
  size_t element;
  TipoValore tipo;
};

// Matches the kinds of the two halves point by point, knowing only where the elements that
// are not floats are: the first point where the two lists disagree is the first bad one.
void match_halves(const std::vector<OtherElement>& others, size_t points) {
  const auto y_begin = std::find_if(others.begin(), others.end(), [points](const OtherElement& e) {
    return e.element >= points;
  });
  auto x = others.begin();
  auto y = y_begin;
  while (x != y_begin || y != others.end()) {
    const size_t xm = x != y_begin ? x->element : points;
    const size_t ym = y != others.end() ? y->element - points : points;
    if (xm == ym) {
      controlla_punto(xm, x->tipo, y->tipo);
      ++x;
      ++y;
    } else if (xm < ym) {
      controlla_punto(xm, x->tipo, TipoValore::reale);
    } else {
      controlla_punto(ym, TipoValore::reale, y->tipo);
    }
  }
}

}  // namespace

GeometryCursor::GeometryCursor(ByteSource& source, uint64_t offset, size_t element, size_t chunk)
    : source_(&source),
      size_(source.size()),
      chunk_(std::max(chunk, kMaxByteValore)),
      window_(std::make_unique<char[]>(chunk_ + kMaxByteValore)),
      base_(offset),
      element_(element) {}

// Keeps at least one whole element in the window, or the rest of the file when less is left,
// so that a value cut in the window is cut in the file.
void GeometryCursor::refill() {
  const size_t left = end_ - at_;
  std::memmove(window_.get(), window_.get() + at_, left);
  base_ += at_;
  at_ = 0;
  end_ = left;
  const uint64_t from = base_ + end_;
  const auto n = static_cast<size_t>(std::min<uint64_t>(chunk_, size_ - from));
  source_->read_at(from, window_.get() + end_, n);
  end_ += n;
}

ValoreTracciato GeometryCursor::take_other() {
  if (end_ - at_ < kMaxByteValore && base_ + end_ < size_) {
    refill();
    if (end_ - at_ >= kMaxByteValore) return take();
  }
  const ValoreTracciato v =
      decodifica_valore(std::string_view(window_.get(), end_), at_, element_, base_);
  ++element_;
  return v;
}

GeometryStream::GeometryStream(ByteSource& source, size_t chunk)
    : source_(&source), chunk_(chunk), x_(source, 0, 0, chunk), y_(source, 0, 0, chunk) {
  const uint64_t size = source.size();
  if (size == 0) rifiuta_tracciato_vuoto();
  std::vector<Checkpoint> checkpoints;
  checkpoints.reserve(kMaxCheckpoints);
  size_t stride = 1;
  std::vector<OtherElement> others;
  bool others_complete = true;
  {
    GeometryCursor scan(source, 0, 0, chunk);
    while (scan.offset() < size) {
      const size_t e = scan.element();
      if ((e & (stride - 1)) == 0) {
        if (checkpoints.size() == kMaxCheckpoints) {
          // Every other one goes: those left are the multiples of the doubled stride.
          for (size_t k = 0; k < kMaxCheckpoints / 2; ++k) checkpoints[k] = checkpoints[2 * k];
          checkpoints.resize(kMaxCheckpoints / 2);
          stride *= 2;
        }
        if ((e & (stride - 1)) == 0) checkpoints.push_back({e, scan.offset()});
      }
      // The floats up to the next checkpoint need no more than their tags.
      if (scan.skip_floats(((e | (stride - 1)) + 1) - e) > 0) continue;
      const TipoValore tipo = scan.take().tipo;
      if (tipo != TipoValore::reale) {
        if (others.size() < kMaxOtherElements) {
          others.push_back({e, tipo});
        } else {
          others_complete = false;
        }
      }
    }
    controlla_numero_valori(scan.element());
    points_ = scan.element() / 2;
  }
  // The y half starts at element `points_`: found from the last checkpoint before it.
  const auto cp =
      std::prev(std::upper_bound(checkpoints.begin(), checkpoints.end(), points_,
                                 [](size_t e, const Checkpoint& c) { return e < c.element; }));
  GeometryCursor seek(source, cp->offset, cp->element, chunk);
  while (seek.element() < points_) seek.take();
  y_start_ = seek.offset();

  if (others_complete) {
    match_halves(others, points_);
  } else {
    GeometryCursor x(source, 0, 0, chunk);
    GeometryCursor y(source, y_start_, points_, chunk);
    for (size_t m = 0; m < points_; ++m) controlla_punto(m, x.take().tipo, y.take().tipo);
  }
  rewind();
}

GeometryStream::GeometryStream(ByteSource& source, size_t chunk, size_t points, uint64_t y_start,
                               GeometryCursor x, GeometryCursor y)
    : source_(&source),
      chunk_(chunk),
      points_(points),
      y_start_(y_start),
      x_(std::move(x)),
      y_(std::move(y)) {}

void GeometryStream::rewind() {
  x_.seek(0, 0);
  y_.seek(y_start_, points_);
  done_ = 0;
}

}  // namespace compila
