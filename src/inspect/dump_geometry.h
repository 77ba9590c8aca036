// The text and JSON dump of the geometry file, written line by line from points handed one at
// a time: a whole route is shown without its values or its text in memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "output/geometry_stream.h"
#include "platform/placed_thread.h"
#include "scenario/binary_format.h"

namespace compila {

// The longest line of either dump, with room to spare.
inline constexpr size_t kMaxTrackLine = 160;

// The words of the text dump's point lines in the language of the moment, taken once a dump.
struct PointLineWords {
  PointLineWords();
  std::string before;  // the label of a point before its number, "point "
  std::string after;
  std::string empty;  // an empty element
};

// A geometry element as text, written at `out`: `empty`, "int 1", or the shortest text that
// reads back as the same double; returns its end.
char* write_value(char* out, const TrackValue& v, std::string_view empty);

// Point m's line of the text dump and of the JSON dump, at `out`; each returns its end.
char* point_text_line(char* out, size_t m, const TrackValue& x, const TrackValue& y,
                      const PointLineWords& words);
char* point_json_line(char* out, size_t m, const TrackValue& x, const TrackValue& y);

// Whether the lines may be formatted on a second processor as well as on the caller's.
enum class FormatThreads : uint8_t { one, two };

// The points of a track decoded whole, one at a time, as TrackLines takes them.
inline auto points_of(const DecodedTrack& track) {
  return [&track, m = size_t{0}](TrackValue& x, TrackValue& y) mutable {
    if (m >= track.x.size()) return false;
    x = track.x[m];
    y = track.y[m++];
    return true;
  };
}

// Writes the lines of `points` points, taken from `next(x, y)`, in blocks of many lines.
class TrackLines {
 public:
  explicit TrackLines(std::ostream& out) : out_(out) {}
  template <typename Next, typename Riga>
  void write_file(size_t points, Next&& next, Riga riga,
                  FormatThreads threads = FormatThreads::two) {
    if (threads == FormatThreads::two && points >= 4 * kPointsPerBlock &&
        write_in_two(points, next, riga)) {
      return;
    }
    block_.resize(kBlock);
    TrackValue x;
    TrackValue y;
    char* at = block_.data();
    char* const pieno = block_.data() + kBlock - kMaxTrackLine;
    for (size_t m = 0; m < points && next(x, y); ++m) {
      at = riga(at, m, x, y);
      if (at >= pieno) {
        out_.write(block_.data(), at - block_.data());
        at = block_.data();
      }
    }
    out_.write(block_.data(), at - block_.data());
  }

 private:
  static constexpr size_t kBlock = 64 * 1024;
  // The points of a block formatted by one thread: small enough that its longest text stays
  // near the size of the one-thread block.
  static constexpr size_t kPointsPerBlock = 512;

  struct Block {
    Block() : x(kPointsPerBlock), y(kPointsPerBlock), text(kPointsPerBlock * kMaxTrackLine, '\0') {}
    std::vector<TrackValue> x;
    std::vector<TrackValue> y;
    size_t first = 0;  // the number of its first point
    size_t n = 0;
    std::string text;
    size_t length = 0;
  };
  template <typename Riga>
  static void formatta(Block& b, Riga& riga) {
    char* at = b.text.data();
    for (size_t j = 0; j < b.n; ++j) at = riga(at, b.first + j, b.x[j], b.y[j]);
    b.length = static_cast<size_t>(at - b.text.data());
  }

  // Reading stays on this thread; every other block is formatted by a thread placed on
  // another processor, and the blocks are written in their order. False, with nothing read,
  // where no such thread can be had.
  template <typename Next, typename Riga>
  bool write_in_two(size_t points, Next& next, Riga& riga) {
    Block suo;
    Block mio;
    // 0: the block is this thread's; 1: offered to the helper; 4: being formatted by it;
    // 2: formatted; 3: no more blocks.
    std::atomic<int> state{0};
    std::unique_ptr<PlacedThread> aiuto = PlacedThread::start([&] {
      for (;;) {
        int s = state.load(std::memory_order_acquire);
        if (s == 3) return;
        if (s != 1 || !state.compare_exchange_weak(s, 4, std::memory_order_acq_rel)) {
          std::this_thread::yield();
          continue;
        }
        formatta(suo, riga);
        // Left at 3 where the caller has stopped meanwhile.
        s = 4;
        state.compare_exchange_strong(s, 2, std::memory_order_acq_rel);
      }
    });
    if (!aiuto) return false;
    struct Fine {
      std::atomic<int>& state;
      ~Fine() { state.store(3, std::memory_order_release); }
    } fine{state};
    size_t m = 0;
    const auto fill = [&](Block& b) {
      b.first = m;
      b.n = 0;
      while (b.n < kPointsPerBlock && m < points && next(b.x[b.n], b.y[b.n])) {
        ++b.n;
        ++m;
      }
      return b.n;
    };
    for (;;) {
      if (fill(suo) == 0) break;
      state.store(1, std::memory_order_release);
      fill(mio);
      formatta(mio, riga);
      // A block that the helper has not begun is formatted here: a helper kept off its
      // processor by other work costs no more than its block.
      int offerto = 1;
      if (state.compare_exchange_strong(offerto, 0, std::memory_order_acq_rel)) {
        formatta(suo, riga);
      } else {
        while (state.load(std::memory_order_acquire) != 2) std::this_thread::yield();
      }
      out_.write(suo.text.data(), static_cast<std::streamsize>(suo.length));
      out_.write(mio.text.data(), static_cast<std::streamsize>(mio.length));
      if (mio.n < kPointsPerBlock) break;
    }
    state.store(3, std::memory_order_release);
    aiuto->join();
    return true;
  }

  std::ostream& out_;
  std::string block_;
};

void track_text(std::ostream& out, GeometryStream& tracciato,
                FormatThreads threads = FormatThreads::two);
void track_json(std::ostream& out, GeometryStream& tracciato,
                FormatThreads threads = FormatThreads::two);

}  // namespace compila
