#include "output/geometry_writer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/geometry.h"
#include "platform/placed_thread.h"
#include "scenario/binary_format.h"

namespace compila {

namespace {

// Blocks of 64 KiB: the kernel's page cache takes whole aligned blocks without splitting
// them, and a block stays in the processor's cache while the kernel copies it.
constexpr size_t kBlock = size_t{1} << 16;
constexpr size_t kMargine = 16;  // room for the value that crosses the end of a block
// Below eight blocks a half, starting a thread costs about what it saves.
constexpr uint64_t kHalfForOneThread = 8 * kBlock;

size_t value_bytes(ValueType tipo) {
  return kByteTag + bytes_after_tag(tipo);
}

constexpr size_t kRealBytes = kMaxValueBytes;

// A 64-bit float value: the common case of encode_track_value, without its test of the tag.
inline char* encode_real(char* out, double value) {
  return encode_track_value(out, ValueType::real, value);
}

// Calls f(tipo, x, y) for points 0 to `ultimo` in order: the seed, the computed points, the
// empty points after them. For the writer in order, whose every value is tested anyway.
template <typename F>
void every_point(const TrackPlan& p, F&& f) {
  const int64_t n = static_cast<int64_t>(p.last_one) + 1;
  for (int64_t m = 0; m < std::min<int64_t>(2, n); ++m) {
    const TrackPoint& s = p.seed[static_cast<size_t>(m)];
    f(s.tipo, s.x, s.y);
  }
  if (n <= 2) return;
  compute_points(p, [&f](double x, double y) { f(ValueType::real, x, y); });
  for (int64_t m = p.fine(); m < n; ++m) f(ValueType::empty, 0.0, 0.0);
}

// A 64 KiB block of the file, filled by one half, or by both where the x values end and the
// y values begin.
struct Block {
  std::array<char, kBlock + kMargine> byte;
  uint64_t inizio = 0;
  int attese = 0;  // the halves that have not finished their part of it
};

// Where the filler takes free blocks from and hands its full ones to, each to be written at
// its offset and then taken again.
class BlockSupply {
 public:
  virtual ~BlockSupply() = default;
  virtual Block* take() = 0;
  virtual void pieno(Block* b, size_t size) = 0;
};

// Blocks allocated once, never zeroed: every byte written is filled first.
std::unique_ptr<Block[]> new_blocks(size_t n) {
  return std::make_unique_for_overwrite<Block[]>(n);
}

// One thread: a full block is written at once and is free again. Blocks marked in `scritti`
// (by their index in the file) hold bytes already written there and are not written again.
class InlineSupply : public BlockSupply {
 public:
  explicit InlineSupply(ByteSink& sink, const std::vector<bool>* written_ones = nullptr)
      : sink_(sink), scritti_(written_ones), blocks_(new_blocks(kTenuti)) {
    for (size_t i = 0; i < kTenuti; ++i) liberi_[i] = &blocks_[i];
  }
  Block* take() override {
    if (n_liberi_ == 0) throw std::logic_error("no free geometry block");
    return liberi_[--n_liberi_];
  }
  void pieno(Block* b, size_t size) override {
    liberi_[n_liberi_++] = b;
    if (scritti_ != nullptr && (*scritti_)[b->inizio / kBlock]) return;
    sink_.write_at(b->inizio, std::string_view(b->byte.data(), size));
  }

 private:
  // The current block of each half and the one they share, which the y values leave long
  // before the x values reach it.
  static constexpr size_t kTenuti = 3;
  ByteSink& sink_;
  const std::vector<bool>* scritti_;
  std::unique_ptr<Block[]> blocks_;
  std::array<Block*, kTenuti> liberi_{};
  size_t n_liberi_ = kTenuti;
};

// Thrown to the filling thread when the writing thread gives up (a write failed).
struct FillStopped {};

// A queue of blocks from one thread to one other, of fixed room, without locks.
template <typename T, size_t N>
class BlockQueue {
 public:
  void put(const T& v) {
    const size_t tail = coda_.load(std::memory_order_relaxed);
    entries_[tail % N] = v;
    coda_.store(tail + 1, std::memory_order_release);
  }
  bool togli(T& v) {
    const size_t head = testa_.load(std::memory_order_relaxed);
    if (head == coda_.load(std::memory_order_acquire)) return false;
    v = entries_[head % N];
    testa_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> entries_{};
  alignas(64) std::atomic<size_t> testa_{0};
  alignas(64) std::atomic<size_t> coda_{0};
};

inline void pausa() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Two threads: the filler hands full blocks to the writer, which writes them in the order
// they came and gives them back. Nothing is copied: the blocks change hands. Both wait by
// spinning: on a virtual machine a thread put to sleep takes tens of microseconds to wake on
// another processor, longer than a block takes to fill or to write.
class ThreadedSupply : public BlockSupply {
 public:
  // Up to three blocks in the filler's hands (see InlineSupply), the others written or
  // waiting to be.
  static constexpr size_t kBlocks = 5;

  // The plan is the filler's own copy: a filler that starts late, or is left behind, may
  // still be running when the tables are gone.
  explicit ThreadedSupply(const TrackPlan& p) : plan(p), blocks_(new_blocks(kBlocks)) {
    for (size_t i = 0; i < kBlocks; ++i) liberi_.put(&blocks_[i]);
  }
  const TrackPlan plan;

  // Who fills: the first of the two threads to claim it. The filler claims it when it starts,
  // the writer when the filler has not started within `attesa`; a filler that comes later
  // does nothing.
  bool claim_for_filler() {
    Chi expected = Chi::nobody;
    return chi_.compare_exchange_strong(expected, Chi::filler);
  }
  bool filler_started(std::chrono::microseconds waiting) {
    const auto fine = std::chrono::steady_clock::now() + waiting;
    while (chi_.load(std::memory_order_acquire) == Chi::nobody &&
           std::chrono::steady_clock::now() < fine) {
      pausa();
    }
    Chi expected = Chi::nobody;
    chi_.compare_exchange_strong(expected, Chi::writer);
    return chi_.load() == Chi::filler;
  }

  Block* take() override {
    Block* b = nullptr;
    while (!liberi_.togli(b)) {
      if (fermo_.load(std::memory_order_acquire)) throw FillStopped{};
      pausa();
    }
    return b;
  }
  void pieno(Block* b, size_t size) override { pronti_.put({b, size}); }
  // The filler has ended, done or failed.
  void finito() { finito_.store(true, std::memory_order_release); }

  // The writer's side: the next full block; `fermo` once the filler has ended and every
  // block it filled was taken; `in_ritardo` when no block came within `attesa`.
  struct Pronto {
    Block* block = nullptr;
    size_t size = 0;
  };
  enum class Outcome { pronto, fermo, in_ritardo };
  Outcome next_one(Pronto& p, std::chrono::microseconds waiting) {
    std::chrono::steady_clock::time_point fine{};
    for (int giri = 0;; ++giri) {
      // The flag is read before the queue: a block queued before the end is then seen.
      const bool finito = finito_.load(std::memory_order_acquire);
      if (pronti_.togli(p)) return Outcome::pronto;
      if (finito) return Outcome::fermo;
      // The clock is read only now and then: a block usually comes within a few turns.
      if (giri % 64 == 63) {
        const auto ora = std::chrono::steady_clock::now();
        if (fine == std::chrono::steady_clock::time_point{}) fine = ora + waiting;
        if (ora > fine) return Outcome::in_ritardo;
      }
      pausa();
    }
  }
  void restituisci(Block* b) { liberi_.put(b); }
  void ferma() { fermo_.store(true, std::memory_order_release); }

 private:
  enum class Chi { nobody, filler, writer };
  std::unique_ptr<Block[]> blocks_;
  BlockQueue<Block*, kBlocks> liberi_;
  BlockQueue<Pronto, kBlocks> pronti_;
  std::atomic<bool> finito_{false};
  std::atomic<bool> fermo_{false};
  std::atomic<Chi> chi_{Chi::nobody};
};

// Fills the two halves of the file at once, each from its own offset, and hands every block
// on once it is full. The block shared by the two halves goes when both are done with it, so
// every block but the last ends on a 64 KiB boundary of the file.
class BlockedWriter {
 public:
  BlockedWriter(BlockSupply& supply, uint64_t meta)
      : supply_(supply), half_(meta), totale_(2 * meta) {
    x_ = avvia(0, half_);
    y_ = avvia(half_, totale_);
  }

  void put(ValueType tipo, double x, double y) {
    x_.out = encode_track_value(x_.out, tipo, x);
    if (x_.out >= x_.limite) avanza(x_);
    y_.out = encode_track_value(y_.out, tipo, y);
    if (y_.out >= y_.limite) avanza(y_);
  }

  // The computed points, taken from the steps while they are written: the steps run in
  // pieces that fill the current blocks of both halves without a test per value, so the loop
  // calls nothing and the chain of additions stays in registers.
  void metti_calcolati(const TrackPlan& p) {
    StepState s = initial_state(p);
    for (const TrackStretch& r : p.stretches) {
      for (int32_t j = r.inizio; j < r.fine;) {
        const size_t posto = std::min(values_within(x_), values_within(y_));
        if (posto == 0) throw std::logic_error("the geometry has more values than its size");
        const int32_t a =
            static_cast<int32_t>(std::min<int64_t>(r.fine, j + static_cast<int64_t>(posto)));
        char* ox = x_.out;
        char* oy = y_.out;
        compute_stretch(r, j, a, s, [&ox, &oy](double x, double y) {
          ox = encode_real(ox, x);
          oy = encode_real(oy, y);
        });
        x_.out = ox;
        y_.out = oy;
        j = a;
        if (x_.out >= x_.limite) avanza(x_);
        if (y_.out >= y_.limite) avanza(y_);
      }
    }
  }

  void chiudi() const {
    if (x_.block != nullptr || y_.block != nullptr) {
      throw std::logic_error("the geometry has fewer values than its size");
    }
  }

 private:
  // Where one half stands: the next byte, the end of its part of the current block.
  struct ValueRun {
    Block* block = nullptr;
    char* out = nullptr;
    char* limite = nullptr;
    uint64_t fine = 0;  // file offset where the half ends
  };

  // How many float values can go into the current block before one reaches its end (the
  // last of them may cross it, into the room after the block).
  static size_t values_within(const ValueRun& c) {
    if (c.block == nullptr) return 0;
    return (static_cast<size_t>(c.limite - c.out) + kRealBytes - 1) / kRealBytes;
  }

  ValueRun avvia(uint64_t da, uint64_t a) {
    ValueRun c;
    c.fine = a;
    entra(c, block(da - da % kBlock), da);
    return c;
  }

  void entra(ValueRun& c, Block* b, uint64_t pos) {
    c.block = b;
    c.out = b->byte.data() + (pos - b->inizio);
    c.limite = b->byte.data() + std::min<uint64_t>(kBlock, c.fine - b->inizio);
  }

  void avanza(ValueRun& c) {
    Block* b = c.block;
    if (b == nullptr) throw std::logic_error("the geometry has more values than its size");
    const uint64_t pos = b->inizio + static_cast<uint64_t>(c.out - b->byte.data());
    if (pos >= c.fine) {
      if (pos > c.fine) throw std::logic_error("a geometry value runs past its half");
      c.block = nullptr;
      c.out = c.limite = fermo_.data();  // any further value lands in avanza and fails
      rilascia(b);
      return;
    }
    // The last value crossed the end of the block: its bytes past the end open the next one.
    // They are set aside first, so the full block can go before the next is taken.
    const uint64_t inizio = b->inizio + kBlock;
    const size_t oltre = static_cast<size_t>(pos - inizio);
    std::array<char, kMargine> resto;
    std::memcpy(resto.data(), b->byte.data() + kBlock, oltre);
    c.block = nullptr;
    rilascia(b);
    Block* next_one = block(inizio);
    std::memcpy(next_one->byte.data(), resto.data(), oltre);
    entra(c, next_one, pos);
  }

  // The block that starts at `inizio`: the one the two halves share, once either took it, or
  // a free one.
  Block* block(uint64_t inizio) {
    if (condiviso_ != nullptr && condiviso_->inizio == inizio) return condiviso_;
    Block* b = supply_.take();
    b->inizio = inizio;
    b->attese = (inizio < half_ ? 1 : 0) + (inizio + kBlock > half_ && inizio < totale_);
    if (b->attese == 2) condiviso_ = b;
    return b;
  }

  void rilascia(Block* b) {
    if (--b->attese > 0) return;
    if (b == condiviso_) condiviso_ = nullptr;
    supply_.pieno(b, static_cast<size_t>(std::min<uint64_t>(kBlock, totale_ - b->inizio)));
  }

  BlockSupply& supply_;
  uint64_t half_;
  uint64_t totale_;
  std::array<char, kMargine> fermo_{};
  Block* condiviso_ = nullptr;  // the block where the x values end and the y values begin
  ValueRun x_;
  ValueRun y_;
};

// Every value of the plan, into the blocks of `supply`.
void fill(BlockSupply& supply, const TrackPlan& p, uint64_t meta) {
  BlockedWriter w(supply, meta);
  const int64_t n = static_cast<int64_t>(p.last_one) + 1;
  for (int64_t m = 0; m < std::min<int64_t>(2, n); ++m) {
    const TrackPoint& s = p.seed[static_cast<size_t>(m)];
    w.put(s.tipo, s.x, s.y);
  }
  if (n > 2) {
    w.metti_calcolati(p);
    for (int64_t m = p.fine(); m < n; ++m) w.put(ValueType::empty, 0.0, 0.0);
  }
  w.chiudi();
}

// The values computed on a placed thread while this one writes the blocks it filled: the
// computing and the writes, about as long as each other, overlap. Where the thread cannot be
// placed, does not start in time or falls behind, this thread computes the values itself (the
// same bytes), writing only the blocks not yet written.
GeometryThread fill_on_other_thread(ByteSink& sink, const TrackPlan& p, uint64_t meta,
                                    const ThreadPatience& patience) {
  // Shared with the filler, which may start after this thread gave up on it and went on.
  const auto supply = std::make_shared<ThreadedSupply>(p);
  std::unique_ptr<PlacedThread> filler = PlacedThread::start([supply, meta] {
    if (!supply->claim_for_filler()) return;
    struct Fine {
      ThreadedSupply& s;
      ~Fine() { s.finito(); }
    } fine{*supply};
    fill(*supply, supply->plan, meta);
  });
  const auto da_solo = [&](const std::vector<bool>* written_ones) {
    if (filler != nullptr) {
      supply->ferma();
      filler->detach();
    }
    InlineSupply inline_supply(sink, written_ones);
    fill(inline_supply, p, meta);
    return GeometryThread::none;
  };
  if (filler == nullptr || !supply->filler_started(patience.start)) return da_solo(nullptr);
  std::vector<bool> written_ones((2 * meta + kBlock - 1) / kBlock, false);
  try {
    ThreadedSupply::Pronto b;
    for (size_t presi = 0;; ++presi) {
      const ThreadedSupply::Outcome e = supply->next_one(b, patience.block);
      if (e == ThreadedSupply::Outcome::fermo) break;
      if (e == ThreadedSupply::Outcome::in_ritardo || presi == patience.blocks) {
        return da_solo(&written_ones);
      }
      sink.write_at(b.block->inizio, std::string_view(b.block->byte.data(), b.size));
      written_ones[b.block->inizio / kBlock] = true;
      supply->restituisci(b.block);
    }
  } catch (...) {
    // The filler stops at its next block; what it says then is only that it was stopped.
    supply->ferma();
    filler.reset();
    throw;
  }
  filler->join();
  return GeometryThread::placed;
}

// One half after the other, for a sink that writes only in order. `ogni` calls its argument
// f(tipo, x, y) for every point in index order.
template <typename EveryPoint>
void write_half_in_order(ByteSink& sink, EveryPoint&& ogni, bool y) {
  auto block = std::make_unique_for_overwrite<char[]>(kBlock + kMargine);
  char* out = block.get();
  ogni([&](ValueType tipo, double vx, double vy) {
    out = encode_track_value(out, tipo, y ? vy : vx);
    if (out >= block.get() + kBlock) {
      sink.write(std::string_view(block.get(), static_cast<size_t>(out - block.get())));
      out = block.get();
    }
  });
  if (out != block.get()) {
    sink.write(std::string_view(block.get(), static_cast<size_t>(out - block.get())));
  }
}

void write_in_order(ByteSink& sink, const TrackPlan& p, bool y) {
  write_half_in_order(
      sink, [&p](auto&& f) { every_point(p, f); }, y);
}

}  // namespace

void write_geometry_points(ByteSink& sink, const std::vector<TrackPoint>& points) {
  for (const bool y : {false, true}) {
    write_half_in_order(
        sink,
        [&points](auto&& f) {
          for (const TrackPoint& q : points) f(q.tipo, q.x, q.y);
        },
        y);
  }
}

uint64_t track_half_bytes(const TrackPlan& p) {
  if (!p.created || p.last_one < 0) return 0;
  const int64_t n = static_cast<int64_t>(p.last_one) + 1;
  uint64_t bytes = 0;
  for (int64_t m = 0; m < std::min<int64_t>(2, n); ++m) {
    bytes += value_bytes(p.seed[static_cast<size_t>(m)].tipo);
  }
  if (n > 2) {
    bytes += 10 * static_cast<uint64_t>(p.fine() - 2) + 2 * static_cast<uint64_t>(n - p.fine());
  }
  return bytes;
}

GeometryThread write_geometry(ByteSink& sink, const RouteTables& t, GeometryThread wanted,
                              const ThreadPatience& patience) {
  const TrackPlan& p = t.track_plan;
  const uint64_t meta = track_half_bytes(p);
  if (meta == 0) return GeometryThread::none;
  if (!sink.writes_at_offsets()) {
    // The first index runs fastest: every x, then every y.
    write_in_order(sink, p, false);
    write_in_order(sink, p, true);
    return GeometryThread::none;
  }
  if (wanted == GeometryThread::placed && meta >= kHalfForOneThread) {
    return fill_on_other_thread(sink, p, meta, patience);
  }
  InlineSupply supply(sink);
  fill(supply, p, meta);
  return GeometryThread::none;
}

// Measured on the development machine (a loaded, nested virtual machine), the placed thread
// made the run slower, not faster: a block filled on one processor is read back from its cache
// by the other for the write, which costs about what computing it does, and a processor that
// another program holds keeps the placed thread, and the end of the process, waiting. Until a
// machine shows otherwise, the values are computed by the thread that writes them.
constexpr GeometryThread kGeometryThread = GeometryThread::none;

void write_track(ByteSink& sink, const RouteTables& t) {
  write_geometry(sink, t, kGeometryThread);
}

}  // namespace compila
