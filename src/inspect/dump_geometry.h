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
inline constexpr size_t kMaxRigaTracciato = 160;

// The words of the text dump's point lines in the language of the moment, taken once a dump.
struct PointLineWords {
  PointLineWords();
  std::string before;  // the label of a point before its number, "point "
  std::string after;
  std::string empty;  // an empty element
};

// A geometry element as text, written at `out`: `empty`, "int 1", or the shortest text that
// reads back as the same double; returns its end.
char* scrivi_valore(char* out, const ValoreTracciato& v, std::string_view empty);

// Point m's line of the text dump and of the JSON dump, at `out`; each returns its end.
char* riga_testo_punto(char* out, size_t m, const ValoreTracciato& x, const ValoreTracciato& y,
                       const PointLineWords& words);
char* riga_json_punto(char* out, size_t m, const ValoreTracciato& x, const ValoreTracciato& y);

// Whether the lines may be formatted on a second processor as well as on the caller's.
enum class FormatThreads : uint8_t { one, two };

// Writes the lines of `points` points, taken from `next(x, y)`, in blocks of many lines.
class RigheTracciato {
 public:
  explicit RigheTracciato(std::ostream& out) : out_(out) {}
  template <typename Next, typename Riga>
  void scrivi(size_t points, Next&& next, Riga riga, FormatThreads threads = FormatThreads::two) {
    if (threads == FormatThreads::two && points >= 4 * kPuntiBlocco &&
        scrivi_in_due(points, next, riga)) {
      return;
    }
    block_.resize(kBlock);
    ValoreTracciato x;
    ValoreTracciato y;
    char* at = block_.data();
    char* const pieno = block_.data() + kBlock - kMaxRigaTracciato;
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
  static constexpr size_t kPuntiBlocco = 512;

  struct Blocco {
    Blocco() : x(kPuntiBlocco), y(kPuntiBlocco), testo(kPuntiBlocco * kMaxRigaTracciato, '\0') {}
    std::vector<ValoreTracciato> x;
    std::vector<ValoreTracciato> y;
    size_t primo = 0;  // the number of its first point
    size_t n = 0;
    std::string testo;
    size_t lunghezza = 0;
  };
  template <typename Riga>
  static void formatta(Blocco& b, Riga& riga) {
    char* at = b.testo.data();
    for (size_t j = 0; j < b.n; ++j) at = riga(at, b.primo + j, b.x[j], b.y[j]);
    b.lunghezza = static_cast<size_t>(at - b.testo.data());
  }

  // Reading stays on this thread; every other block is formatted by a thread placed on
  // another processor, and the blocks are written in their order. False, with nothing read,
  // where no such thread can be had.
  template <typename Next, typename Riga>
  bool scrivi_in_due(size_t points, Next& next, Riga& riga) {
    Blocco suo;
    Blocco mio;
    // 0: the block is this thread's; 1: offered to the helper; 4: being formatted by it;
    // 2: formatted; 3: no more blocks.
    std::atomic<int> stato{0};
    std::unique_ptr<PlacedThread> aiuto = PlacedThread::start([&] {
      for (;;) {
        int s = stato.load(std::memory_order_acquire);
        if (s == 3) return;
        if (s != 1 || !stato.compare_exchange_weak(s, 4, std::memory_order_acq_rel)) {
          std::this_thread::yield();
          continue;
        }
        formatta(suo, riga);
        // Left at 3 where the caller has stopped meanwhile.
        s = 4;
        stato.compare_exchange_strong(s, 2, std::memory_order_acq_rel);
      }
    });
    if (!aiuto) return false;
    struct Fine {
      std::atomic<int>& stato;
      ~Fine() { stato.store(3, std::memory_order_release); }
    } fine{stato};
    size_t m = 0;
    const auto riempi = [&](Blocco& b) {
      b.primo = m;
      b.n = 0;
      while (b.n < kPuntiBlocco && m < points && next(b.x[b.n], b.y[b.n])) {
        ++b.n;
        ++m;
      }
      return b.n;
    };
    for (;;) {
      if (riempi(suo) == 0) break;
      stato.store(1, std::memory_order_release);
      riempi(mio);
      formatta(mio, riga);
      // A block that the helper has not begun is formatted here: a helper kept off its
      // processor by other work costs no more than its block.
      int offerto = 1;
      if (stato.compare_exchange_strong(offerto, 0, std::memory_order_acq_rel)) {
        formatta(suo, riga);
      } else {
        while (stato.load(std::memory_order_acquire) != 2) std::this_thread::yield();
      }
      out_.write(suo.testo.data(), static_cast<std::streamsize>(suo.lunghezza));
      out_.write(mio.testo.data(), static_cast<std::streamsize>(mio.lunghezza));
      if (mio.n < kPuntiBlocco) break;
    }
    stato.store(3, std::memory_order_release);
    aiuto->join();
    return true;
  }

  std::ostream& out_;
  std::string block_;
};

void testo_tracciato(std::ostream& out, GeometryStream& tracciato,
                     FormatThreads threads = FormatThreads::two);
void json_tracciato(std::ostream& out, GeometryStream& tracciato,
                    FormatThreads threads = FormatThreads::two);

}  // namespace compila
