/*
 * Integrates gradients into heights cell by cell, keeping one height in 256 and working out the
 * others again when read. Construction and reading both step through after(), adding in the same
 * order, so a height has the same bits however it is reached. Reads move a cursor shared by the
 * const methods, so threads must not read one object at the same time.
 */
#include "inspect/profile_heights.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "inspect/kilometre_references.h"

namespace compila {

ProfileHeights::ProfileHeights(std::vector<GradientStart> gradients, int32_t lunghezza)
    : gradients_(std::move(gradients)),
      lunghezza_(lunghezza),
      cells_(static_cast<size_t>((lunghezza + kMetriCella - 1) / kMetriCella)) {
  if (gradients_.empty() || gradients_.front().inizio != 0) {
    throw std::logic_error("the gradients of a profile start at route metre 0");
  }
  kept_.reserve(cells_ / kKeptEvery + 1);
  double h = 0.0;
  size_t run = 0;
  for (size_t k = 0; k < cells_; ++k) {
    if (k % kKeptEvery == 0) kept_.push_back(h);
    h = after(k, h, run);
  }
  // The height at the route's end has index `cells_`, which the loop does not reach; on a multiple
  // of 256 the reader looks for it here.
  if (cells_ % kKeptEvery == 0) kept_.push_back(h);
}

// `run` moves forward only, so the caller must pass one that starts no later than cell k.
double ProfileHeights::after(size_t k, double h, size_t& run) const {
  const int32_t inizio = static_cast<int32_t>(k) * kMetriCella;
  const int32_t fine = std::min(inizio + kMetriCella, lunghezza_);
  while (run + 1 < gradients_.size() && gradients_[run + 1].inizio <= inizio) ++run;
  // The last cell may be short: a route of 14990 m adds 40 m in cell 299, at -3 per mille -0.12 m.
  return h + gradients_[run].gradiente / 1000.0 * (fine - inizio);
}

double ProfileHeights::operator[](size_t k) const {
  if (k >= size()) {
    throw std::out_of_range("no height " + std::to_string(k) + " of " + std::to_string(size()));
  }
  // The cursor serves when k is at most 255 cells ahead. Otherwise reading restarts at the kept
  // height before k, with run 0, as the runs are not kept: k = 300 starts from 256.
  if (!(at_ <= k && k - at_ < kKeptEvery)) {
    at_ = k / kKeptEvery * kKeptEvery;
    height_ = kept_[at_ / kKeptEvery];
    run_ = 0;
  }
  for (; at_ < k; ++at_) height_ = after(at_, height_, run_);
  return height_;
}

bool operator==(const ProfileHeights& a, const ProfileHeights& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const double x = a[k];
    const double y = b[k];
    // Bits, not values: 0.0 and -0.0 count as different.
    if (std::memcmp(&x, &y, sizeof x) != 0) return false;
  }
  return true;
}

}  // namespace compila
