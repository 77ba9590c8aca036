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
constexpr size_t kBlocco = size_t{1} << 16;
constexpr size_t kMargine = 16;  // room for the value that crosses the end of a block
// Below eight blocks a half, starting a thread costs about what it saves.
constexpr uint64_t kMetaPerUnThread = 8 * kBlocco;

size_t byte_valore(TipoValore tipo) {
  return kByteTag + byte_dopo_tag(tipo);
}

constexpr size_t kByteReale = kMaxByteValore;

// A 64-bit float value: the common case of codifica_valore, without its test of the tag.
inline char* codifica_reale(char* out, double valore) {
  return codifica_valore(out, TipoValore::reale, valore);
}

// Calls f(tipo, x, y) for points 0 to `ultimo` in order: the seed, the computed points, the
// empty points after them. For the writer in order, whose every value is tested anyway.
template <typename F>
void ogni_punto(const PianoTracciato& p, F&& f) {
  const int64_t n = static_cast<int64_t>(p.ultimo) + 1;
  for (int64_t m = 0; m < std::min<int64_t>(2, n); ++m) {
    const PuntoTracciato& s = p.seme[static_cast<size_t>(m)];
    f(s.tipo, s.x, s.y);
  }
  if (n <= 2) return;
  calcola_punti(p, [&f](double x, double y) { f(TipoValore::reale, x, y); });
  for (int64_t m = p.fine(); m < n; ++m) f(TipoValore::vuoto, 0.0, 0.0);
}

// A 64 KiB block of the file, filled by one half, or by both where the x values end and the
// y values begin.
struct Blocco {
  std::array<char, kBlocco + kMargine> byte;
  uint64_t inizio = 0;
  int attese = 0;  // the halves that have not finished their part of it
};

// Where the filler takes free blocks from and hands its full ones to, each to be written at
// its offset and then taken again.
class BlockSupply {
 public:
  virtual ~BlockSupply() = default;
  virtual Blocco* prendi() = 0;
  virtual void pieno(Blocco* b, size_t size) = 0;
};

// Blocks allocated once, never zeroed: every byte written is filled first.
std::unique_ptr<Blocco[]> nuovi_blocchi(size_t n) {
  return std::make_unique_for_overwrite<Blocco[]>(n);
}

// One thread: a full block is written at once and is free again. Blocks marked in `scritti`
// (by their index in the file) hold bytes already written there and are not written again.
class InlineSupply : public BlockSupply {
 public:
  explicit InlineSupply(ByteSink& sink, const std::vector<bool>* scritti = nullptr)
      : sink_(sink), scritti_(scritti), blocchi_(nuovi_blocchi(kTenuti)) {
    for (size_t i = 0; i < kTenuti; ++i) liberi_[i] = &blocchi_[i];
  }
  Blocco* prendi() override {
    if (n_liberi_ == 0) throw std::logic_error("no free geometry block");
    return liberi_[--n_liberi_];
  }
  void pieno(Blocco* b, size_t size) override {
    liberi_[n_liberi_++] = b;
    if (scritti_ != nullptr && (*scritti_)[b->inizio / kBlocco]) return;
    sink_.write_at(b->inizio, std::string_view(b->byte.data(), size));
  }

 private:
  // The current block of each half and the one they share, which the y values leave long
  // before the x values reach it.
  static constexpr size_t kTenuti = 3;
  ByteSink& sink_;
  const std::vector<bool>* scritti_;
  std::unique_ptr<Blocco[]> blocchi_;
  std::array<Blocco*, kTenuti> liberi_{};
  size_t n_liberi_ = kTenuti;
};

// Thrown to the filling thread when the writing thread gives up (a write failed).
struct FillStopped {};

// A queue of blocks from one thread to one other, of fixed room, without locks.
template <typename T, size_t N>
class BlockQueue {
 public:
  void metti(const T& v) {
    const size_t coda = coda_.load(std::memory_order_relaxed);
    voci_[coda % N] = v;
    coda_.store(coda + 1, std::memory_order_release);
  }
  bool togli(T& v) {
    const size_t testa = testa_.load(std::memory_order_relaxed);
    if (testa == coda_.load(std::memory_order_acquire)) return false;
    v = voci_[testa % N];
    testa_.store(testa + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> voci_{};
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
  static constexpr size_t kBlocchi = 5;

  // The plan is the filler's own copy: a filler that starts late, or is left behind, may
  // still be running when the tables are gone.
  explicit ThreadedSupply(const PianoTracciato& p) : piano(p), blocchi_(nuovi_blocchi(kBlocchi)) {
    for (size_t i = 0; i < kBlocchi; ++i) liberi_.metti(&blocchi_[i]);
  }
  const PianoTracciato piano;

  // Who fills: the first of the two threads to claim it. The filler claims it when it starts,
  // the writer when the filler has not started within `attesa`; a filler that comes later
  // does nothing.
  bool claim_for_filler() {
    Chi atteso = Chi::nessuno;
    return chi_.compare_exchange_strong(atteso, Chi::filler);
  }
  bool filler_started(std::chrono::microseconds attesa) {
    const auto fine = std::chrono::steady_clock::now() + attesa;
    while (chi_.load(std::memory_order_acquire) == Chi::nessuno &&
           std::chrono::steady_clock::now() < fine) {
      pausa();
    }
    Chi atteso = Chi::nessuno;
    chi_.compare_exchange_strong(atteso, Chi::writer);
    return chi_.load() == Chi::filler;
  }

  Blocco* prendi() override {
    Blocco* b = nullptr;
    while (!liberi_.togli(b)) {
      if (fermo_.load(std::memory_order_acquire)) throw FillStopped{};
      pausa();
    }
    return b;
  }
  void pieno(Blocco* b, size_t size) override { pronti_.metti({b, size}); }
  // The filler has ended, done or failed.
  void finito() { finito_.store(true, std::memory_order_release); }

  // The writer's side: the next full block; `fermo` once the filler has ended and every
  // block it filled was taken; `in_ritardo` when no block came within `attesa`.
  struct Pronto {
    Blocco* blocco = nullptr;
    size_t size = 0;
  };
  enum class Esito { pronto, fermo, in_ritardo };
  Esito prossimo(Pronto& p, std::chrono::microseconds attesa) {
    std::chrono::steady_clock::time_point fine{};
    for (int giri = 0;; ++giri) {
      // The flag is read before the queue: a block queued before the end is then seen.
      const bool finito = finito_.load(std::memory_order_acquire);
      if (pronti_.togli(p)) return Esito::pronto;
      if (finito) return Esito::fermo;
      // The clock is read only now and then: a block usually comes within a few turns.
      if (giri % 64 == 63) {
        const auto ora = std::chrono::steady_clock::now();
        if (fine == std::chrono::steady_clock::time_point{}) fine = ora + attesa;
        if (ora > fine) return Esito::in_ritardo;
      }
      pausa();
    }
  }
  void restituisci(Blocco* b) { liberi_.metti(b); }
  void ferma() { fermo_.store(true, std::memory_order_release); }

 private:
  enum class Chi { nessuno, filler, writer };
  std::unique_ptr<Blocco[]> blocchi_;
  BlockQueue<Blocco*, kBlocchi> liberi_;
  BlockQueue<Pronto, kBlocchi> pronti_;
  std::atomic<bool> finito_{false};
  std::atomic<bool> fermo_{false};
  std::atomic<Chi> chi_{Chi::nessuno};
};

// Fills the two halves of the file at once, each from its own offset, and hands every block
// on once it is full. The block shared by the two halves goes when both are done with it, so
// every block but the last ends on a 64 KiB boundary of the file.
class BlockedWriter {
 public:
  BlockedWriter(BlockSupply& supply, uint64_t meta)
      : supply_(supply), meta_(meta), totale_(2 * meta) {
    x_ = avvia(0, meta_);
    y_ = avvia(meta_, totale_);
  }

  void metti(TipoValore tipo, double x, double y) {
    x_.out = codifica_valore(x_.out, tipo, x);
    if (x_.out >= x_.limite) avanza(x_);
    y_.out = codifica_valore(y_.out, tipo, y);
    if (y_.out >= y_.limite) avanza(y_);
  }

  // The computed points, taken from the steps while they are written: the steps run in
  // pieces that fill the current blocks of both halves without a test per value, so the loop
  // calls nothing and the chain of additions stays in registers.
  void metti_calcolati(const PianoTracciato& p) {
    StatoPassi s = stato_iniziale(p);
    for (const TrattoTracciato& r : p.tratti) {
      for (int32_t j = r.inizio; j < r.fine;) {
        const size_t posto = std::min(valori_entro(x_), valori_entro(y_));
        if (posto == 0) throw std::logic_error("the geometry has more values than its size");
        const int32_t a =
            static_cast<int32_t>(std::min<int64_t>(r.fine, j + static_cast<int64_t>(posto)));
        char* ox = x_.out;
        char* oy = y_.out;
        calcola_tratto(r, j, a, s, [&ox, &oy](double x, double y) {
          ox = codifica_reale(ox, x);
          oy = codifica_reale(oy, y);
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
    if (x_.blocco != nullptr || y_.blocco != nullptr) {
      throw std::logic_error("the geometry has fewer values than its size");
    }
  }

 private:
  // Where one half stands: the next byte, the end of its part of the current block.
  struct ValueRun {
    Blocco* blocco = nullptr;
    char* out = nullptr;
    char* limite = nullptr;
    uint64_t fine = 0;  // file offset where the half ends
  };

  // How many float values can go into the current block before one reaches its end (the
  // last of them may cross it, into the room after the block).
  static size_t valori_entro(const ValueRun& c) {
    if (c.blocco == nullptr) return 0;
    return (static_cast<size_t>(c.limite - c.out) + kByteReale - 1) / kByteReale;
  }

  ValueRun avvia(uint64_t da, uint64_t a) {
    ValueRun c;
    c.fine = a;
    entra(c, blocco(da - da % kBlocco), da);
    return c;
  }

  void entra(ValueRun& c, Blocco* b, uint64_t pos) {
    c.blocco = b;
    c.out = b->byte.data() + (pos - b->inizio);
    c.limite = b->byte.data() + std::min<uint64_t>(kBlocco, c.fine - b->inizio);
  }

  void avanza(ValueRun& c) {
    Blocco* b = c.blocco;
    if (b == nullptr) throw std::logic_error("the geometry has more values than its size");
    const uint64_t pos = b->inizio + static_cast<uint64_t>(c.out - b->byte.data());
    if (pos >= c.fine) {
      if (pos > c.fine) throw std::logic_error("a geometry value runs past its half");
      c.blocco = nullptr;
      c.out = c.limite = fermo_.data();  // any further value lands in avanza and fails
      rilascia(b);
      return;
    }
    // The last value crossed the end of the block: its bytes past the end open the next one.
    // They are set aside first, so the full block can go before the next is taken.
    const uint64_t inizio = b->inizio + kBlocco;
    const size_t oltre = static_cast<size_t>(pos - inizio);
    std::array<char, kMargine> resto;
    std::memcpy(resto.data(), b->byte.data() + kBlocco, oltre);
    c.blocco = nullptr;
    rilascia(b);
    Blocco* prossimo = blocco(inizio);
    std::memcpy(prossimo->byte.data(), resto.data(), oltre);
    entra(c, prossimo, pos);
  }

  // The block that starts at `inizio`: the one the two halves share, once either took it, or
  // a free one.
  Blocco* blocco(uint64_t inizio) {
    if (condiviso_ != nullptr && condiviso_->inizio == inizio) return condiviso_;
    Blocco* b = supply_.prendi();
    b->inizio = inizio;
    b->attese = (inizio < meta_ ? 1 : 0) + (inizio + kBlocco > meta_ && inizio < totale_);
    if (b->attese == 2) condiviso_ = b;
    return b;
  }

  void rilascia(Blocco* b) {
    if (--b->attese > 0) return;
    if (b == condiviso_) condiviso_ = nullptr;
    supply_.pieno(b, static_cast<size_t>(std::min<uint64_t>(kBlocco, totale_ - b->inizio)));
  }

  BlockSupply& supply_;
  uint64_t meta_;
  uint64_t totale_;
  std::array<char, kMargine> fermo_{};
  Blocco* condiviso_ = nullptr;  // the block where the x values end and the y values begin
  ValueRun x_;
  ValueRun y_;
};

// Every value of the plan, into the blocks of `supply`.
void riempi(BlockSupply& supply, const PianoTracciato& p, uint64_t meta) {
  BlockedWriter w(supply, meta);
  const int64_t n = static_cast<int64_t>(p.ultimo) + 1;
  for (int64_t m = 0; m < std::min<int64_t>(2, n); ++m) {
    const PuntoTracciato& s = p.seme[static_cast<size_t>(m)];
    w.metti(s.tipo, s.x, s.y);
  }
  if (n > 2) {
    w.metti_calcolati(p);
    for (int64_t m = p.fine(); m < n; ++m) w.metti(TipoValore::vuoto, 0.0, 0.0);
  }
  w.chiudi();
}

// The values computed on a placed thread while this one writes the blocks it filled: the
// computing and the writes, about as long as each other, overlap. Where the thread cannot be
// placed, does not start in time or falls behind, this thread computes the values itself (the
// same bytes), writing only the blocks not yet written.
GeometryThread riempi_su_altro_thread(ByteSink& sink, const PianoTracciato& p, uint64_t meta,
                                      const ThreadPatience& patience) {
  // Shared with the filler, which may start after this thread gave up on it and went on.
  const auto supply = std::make_shared<ThreadedSupply>(p);
  std::unique_ptr<PlacedThread> filler = PlacedThread::start([supply, meta] {
    if (!supply->claim_for_filler()) return;
    struct Fine {
      ThreadedSupply& s;
      ~Fine() { s.finito(); }
    } fine{*supply};
    riempi(*supply, supply->piano, meta);
  });
  const auto da_solo = [&](const std::vector<bool>* scritti) {
    if (filler != nullptr) {
      supply->ferma();
      filler->detach();
    }
    InlineSupply inline_supply(sink, scritti);
    riempi(inline_supply, p, meta);
    return GeometryThread::none;
  };
  if (filler == nullptr || !supply->filler_started(patience.start)) return da_solo(nullptr);
  std::vector<bool> scritti((2 * meta + kBlocco - 1) / kBlocco, false);
  try {
    ThreadedSupply::Pronto b;
    for (size_t presi = 0;; ++presi) {
      const ThreadedSupply::Esito e = supply->prossimo(b, patience.block);
      if (e == ThreadedSupply::Esito::fermo) break;
      if (e == ThreadedSupply::Esito::in_ritardo || presi == patience.blocks) {
        return da_solo(&scritti);
      }
      sink.write_at(b.blocco->inizio, std::string_view(b.blocco->byte.data(), b.size));
      scritti[b.blocco->inizio / kBlocco] = true;
      supply->restituisci(b.blocco);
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
template <typename OgniPunto>
void scrivi_meta_in_ordine(ByteSink& sink, OgniPunto&& ogni, bool y) {
  auto blocco = std::make_unique_for_overwrite<char[]>(kBlocco + kMargine);
  char* out = blocco.get();
  ogni([&](TipoValore tipo, double vx, double vy) {
    out = codifica_valore(out, tipo, y ? vy : vx);
    if (out >= blocco.get() + kBlocco) {
      sink.write(std::string_view(blocco.get(), static_cast<size_t>(out - blocco.get())));
      out = blocco.get();
    }
  });
  if (out != blocco.get()) {
    sink.write(std::string_view(blocco.get(), static_cast<size_t>(out - blocco.get())));
  }
}

void scrivi_in_ordine(ByteSink& sink, const PianoTracciato& p, bool y) {
  scrivi_meta_in_ordine(
      sink, [&p](auto&& f) { ogni_punto(p, f); }, y);
}

}  // namespace

void write_geometry_points(ByteSink& sink, const std::vector<PuntoTracciato>& punti) {
  for (const bool y : {false, true}) {
    scrivi_meta_in_ordine(
        sink,
        [&punti](auto&& f) {
          for (const PuntoTracciato& q : punti) f(q.tipo, q.x, q.y);
        },
        y);
  }
}

uint64_t byte_meta_tracciato(const PianoTracciato& p) {
  if (!p.creato || p.ultimo < 0) return 0;
  const int64_t n = static_cast<int64_t>(p.ultimo) + 1;
  uint64_t bytes = 0;
  for (int64_t m = 0; m < std::min<int64_t>(2, n); ++m) {
    bytes += byte_valore(p.seme[static_cast<size_t>(m)].tipo);
  }
  if (n > 2) {
    bytes += 10 * static_cast<uint64_t>(p.fine() - 2) + 2 * static_cast<uint64_t>(n - p.fine());
  }
  return bytes;
}

GeometryThread write_geometry(ByteSink& sink, const RouteTables& t, GeometryThread wanted,
                              const ThreadPatience& patience) {
  const PianoTracciato& p = t.piano_tracciato;
  const uint64_t meta = byte_meta_tracciato(p);
  if (meta == 0) return GeometryThread::none;
  if (!sink.writes_at_offsets()) {
    // The first index runs fastest: every x, then every y.
    scrivi_in_ordine(sink, p, false);
    scrivi_in_ordine(sink, p, true);
    return GeometryThread::none;
  }
  if (wanted == GeometryThread::placed && meta >= kMetaPerUnThread) {
    return riempi_su_altro_thread(sink, p, meta, patience);
  }
  InlineSupply supply(sink);
  riempi(supply, p, meta);
  return GeometryThread::none;
}

// Measured on the development machine (a loaded, nested virtual machine), the placed thread
// made the run slower, not faster: a block filled on one processor is read back from its cache
// by the other for the write, which costs about what computing it does, and a processor that
// another program holds keeps the placed thread, and the end of the process, waiting. Until a
// machine shows otherwise, the values are computed by the thread that writes them.
constexpr GeometryThread kGeometryThread = GeometryThread::none;

void scrivi_tracciato(ByteSink& sink, const RouteTables& t) {
  write_geometry(sink, t, kGeometryThread);
}

}  // namespace compila
