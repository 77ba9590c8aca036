#include "inspect/recover_spans.h"

#include <optional>
#include <string>

#include "base/messages.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

// A kind above 10 asks for filler cells and is stored less 10.
constexpr int32_t kWithFiller = 10;
// Kind 3 is what the gap rule gives.
constexpr uint8_t kNearKind = 3;
constexpr int32_t kDistanzaVicina = 150;
// A span that writes no cell and ends long before any other starts.
constexpr MontagnaRecord kSeparatore = {0, -200, 0};
// Stored as kind 0 with fillers: only the filler shows.
constexpr int32_t kFillerOnly = 256 + kWithFiller;

class Spans {
 public:
  explicit Spans(Report& r) : r_(r) {}

  void aggiungi(MontagnaRecord m, bool libero_da_vicini, int64_t cell) {
    if (!libero_da_vicini && !out_.empty() &&
        int64_t{m.inizio} - out_.back().fine <= kDistanzaVicina) {
      out_.push_back(kSeparatore);
    }
    out_.push_back(m);
    if (out_.size() > kMaxMontagne && !troppi_) {
      troppi_ = true;
      r_.cell(cell, trf("more than {1} montagna spans are needed to give the spans up to this cell",
                        kMaxMontagne));
    }
  }
  std::vector<MontagnaRecord> fine() { return std::move(out_); }

 private:
  Report& r_;
  std::vector<MontagnaRecord> out_;
  bool troppi_ = false;
};

}  // namespace

std::vector<MontagnaRecord> recover_montagne(const std::vector<CellaPercorso>& cells, Report& r) {
  struct Corsa {
    int64_t a, b;
    uint8_t tipo;
    bool filler;
  };
  std::vector<Corsa> corse;
  std::vector<int64_t> sparsi;  // fillers that their own span does not explain
  const int64_t n = static_cast<int64_t>(cells.size());
  const auto tipo = [&](int64_t c) { return cells[static_cast<size_t>(c)].tipo; };
  for (int64_t c = 0; c < n;) {
    const uint8_t m = cells[static_cast<size_t>(c)].montagna;
    int64_t b = c;
    while (b + 1 < n && cells[static_cast<size_t>(b + 1)].montagna == m) ++b;
    if (m == 0) {
      for (int64_t k = c; k <= b; ++k) {
        if (tipo(k) == cell_kind::montagna_filler) sparsi.push_back(k);
      }
      c = b + 1;
      continue;
    }
    // Fillers on: every fourth cell holds one, or an object that replaced it.
    bool aligned = true;
    bool qualcuno = false;
    for (int64_t k = c + 3; k <= b; k += 4) {
      aligned = aligned && tipo(k) != cell_kind::free;
      qualcuno = qualcuno || tipo(k) == cell_kind::montagna_filler;
    }
    const bool filler = aligned && qualcuno;
    for (int64_t k = c; k <= b; ++k) {
      if (tipo(k) == cell_kind::montagna_filler && (!filler || (k - c) % 4 != 3)) {
        sparsi.push_back(k);
      }
    }
    corse.push_back({c, b, m, filler});
    c = b + 1;
  }

  Spans out(r);
  // First the spans that leave a lone filler (their cells are overwritten by the spans
  // below, or keep kind 0), then the spans themselves.
  for (const int64_t f : sparsi) {
    if (f < 3) {
      r.cell(f, tr("recover found no span that gives a montagna filler this near the start of "
                   "the route"));
      continue;
    }
    out.aggiungi(
        {static_cast<int32_t>(50 * (f - 3)), static_cast<int32_t>(50 * (f + 1)), kFillerOnly},
        false, f);
  }
  for (const Corsa& c : corse) {
    int32_t k = c.tipo;
    if (c.filler) {
      k += kWithFiller;
    } else if (k > kWithFiller) {
      k -= 256;  // the same low byte, without fillers
    }
    out.aggiungi({static_cast<int32_t>(50 * c.a), static_cast<int32_t>(50 * (c.b + 1)), k},
                 c.tipo == kNearKind, c.a);
  }
  return out.fine();
}

}  // namespace compila
