#include "output/geometry_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "compiler/geometry.h"
#include "output/binary_format.h"
#include "platform/placed_thread.h"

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

// One thread: a full block is written at once and is free again.
class InlineSupply : public BlockSupply {
 public:
  explicit InlineSupply(ByteSink& sink) : sink_(sink), blocchi_(nuovi_blocchi(kTenuti)) {
    for (size_t i = 0; i < kTenuti; ++i) liberi_[i] = &blocchi_[i];
  }
  Blocco* prendi() override {
    if (n_liberi_ == 0) throw std::logic_error("no free geometry block");
    return liberi_[--n_liberi_];
  }
  void pieno(Blocco* b, size_t size) override {
    liberi_[n_liberi_++] = b;
    sink_.write_at(b->inizio, std::string_view(b->byte.data(), size));
  }

 private:
  // The current block of each half and the one they share, which the y values leave long
  // before the x values reach it.
  static constexpr size_t kTenuti = 3;
  ByteSink& sink_;
  std::unique_ptr<Blocco[]> blocchi_;
  std::array<Blocco*, kTenuti> liberi_{};
  size_t n_liberi_ = kTenuti;
};

// Thrown to the filling thread when the writing thread gives up (a write failed).
struct FillStopped {};

// Two threads: the filler hands full blocks to the writer, which writes them in the order
// they came and gives them back. Nothing is copied: the blocks change hands.
class ThreadedSupply : public BlockSupply {
 public:
  // Up to three blocks in the filler's hands (see InlineSupply), the others written or
  // waiting to be.
  static constexpr size_t kBlocchi = 5;

  ThreadedSupply() : blocchi_(nuovi_blocchi(kBlocchi)) {
    for (size_t i = 0; i < kBlocchi; ++i) liberi_[i] = &blocchi_[i];
  }

  Blocco* prendi() override {
    std::unique_lock<std::mutex> lock(m_);
    libero_.wait(lock, [this] { return n_liberi_ > 0 || fermo_; });
    if (fermo_) throw FillStopped{};
    return liberi_[--n_liberi_];
  }
  void pieno(Blocco* b, size_t size) override {
    {
      const std::lock_guard<std::mutex> lock(m_);
      pronti_[(primo_pronto_ + n_pronti_++) % kBlocchi] = {b, size};
    }
    pronto_.notify_one();
  }
  // The filler has ended, done or failed.
  void finito() {
    {
      const std::lock_guard<std::mutex> lock(m_);
      finito_ = true;
    }
    pronto_.notify_one();
  }

  // The writer's side: the next full block, or false once the filler has ended and every
  // block it filled was taken.
  struct Pronto {
    Blocco* blocco = nullptr;
    size_t size = 0;
  };
  bool prossimo(Pronto& p) {
    std::unique_lock<std::mutex> lock(m_);
    pronto_.wait(lock, [this] { return n_pronti_ > 0 || finito_; });
    if (n_pronti_ == 0) return false;
    p = pronti_[primo_pronto_];
    primo_pronto_ = (primo_pronto_ + 1) % kBlocchi;
    --n_pronti_;
    return true;
  }
  void restituisci(Blocco* b) {
    {
      const std::lock_guard<std::mutex> lock(m_);
      liberi_[n_liberi_++] = b;
    }
    libero_.notify_one();
  }
  void ferma() {
    {
      const std::lock_guard<std::mutex> lock(m_);
      fermo_ = true;
    }
    libero_.notify_one();
  }

 private:
  std::unique_ptr<Blocco[]> blocchi_;
  std::mutex m_;
  std::condition_variable libero_;
  std::condition_variable pronto_;
  std::array<Blocco*, kBlocchi> liberi_{};
  size_t n_liberi_ = kBlocchi;
  std::array<Pronto, kBlocchi> pronti_{};
  size_t primo_pronto_ = 0;
  size_t n_pronti_ = 0;
  bool finito_ = false;
  bool fermo_ = false;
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
// computing and the writes, about as long as each other, overlap. False, with nothing
// written, where no thread could be placed.
bool riempi_su_altro_thread(ByteSink& sink, const PianoTracciato& p, uint64_t meta) {
  ThreadedSupply supply;
  std::unique_ptr<PlacedThread> filler = PlacedThread::start([&supply, &p, meta] {
    struct Fine {
      ThreadedSupply& s;
      ~Fine() { s.finito(); }
    } fine{supply};
    riempi(supply, p, meta);
  });
  if (filler == nullptr) return false;
  try {
    ThreadedSupply::Pronto b;
    while (supply.prossimo(b)) {
      sink.write_at(b.blocco->inizio, std::string_view(b.blocco->byte.data(), b.size));
      supply.restituisci(b.blocco);
    }
  } catch (...) {
    // The filler stops at its next block; what it says then is only that it was stopped.
    supply.ferma();
    filler.reset();
    throw;
  }
  filler->join();
  return true;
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

// A table of points as a reader decoded it from a file, written back as it stands.
void scrivi_punti(ByteSink& sink, const std::vector<PuntoTracciato>& punti, bool y) {
  scrivi_meta_in_ordine(
      sink,
      [&punti](auto&& f) {
        for (const PuntoTracciato& q : punti) f(q.tipo, q.x, q.y);
      },
      y);
}

}  // namespace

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

GeometryThread write_geometry(ByteSink& sink, const RouteTables& t, GeometryThread wanted) {
  const PianoTracciato& p = t.piano_tracciato;
  if (!p.creato) {
    // Tables decoded from a geometry file hold its points instead of a plan.
    scrivi_punti(sink, t.tracciato, false);
    scrivi_punti(sink, t.tracciato, true);
    return GeometryThread::none;
  }
  const uint64_t meta = byte_meta_tracciato(p);
  if (meta == 0) return GeometryThread::none;
  if (!sink.writes_at_offsets()) {
    // The first index runs fastest: every x, then every y.
    scrivi_in_ordine(sink, p, false);
    scrivi_in_ordine(sink, p, true);
    return GeometryThread::none;
  }
  if (wanted == GeometryThread::placed && meta >= kMetaPerUnThread &&
      riempi_su_altro_thread(sink, p, meta)) {
    return GeometryThread::placed;
  }
  InlineSupply supply(sink);
  riempi(supply, p, meta);
  return GeometryThread::none;
}

void scrivi_tracciato(ByteSink& sink, const RouteTables& t) {
  write_geometry(sink, t, GeometryThread::placed);
}

}  // namespace compila
