// The height of the profile at the start of every route cell, integrated from the gradient
// runs as it is read: only the height at every 256th cell is kept, not one per cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace compila {

// Where a gradient (per mille) starts along the route, on a cell's start.
struct GradientStart {
  int32_t inizio = 0;
  int32_t gradiente = 0;
};

class ProfileHeights {
 public:
  ProfileHeights() = default;
  // The gradients from route metre 0 to `lunghezza`, in order, the first at 0; height 0 is
  // 0 m, and each cell adds its gradient over its length.
  ProfileHeights(std::vector<GradientStart> gradients, int32_t lunghezza);

  // Heights 0 to the cells of the route: at route metre 50·k, or at the route's end.
  size_t size() const { return cells_ + (kept_.empty() ? 0 : 1); }
  // Any order works; in order, each costs one step.
  double operator[](size_t k) const;
  bool empty() const { return size() == 0; }
  double front() const { return (*this)[0]; }
  double back() const { return (*this)[size() - 1]; }

  // Every height the same, bit for bit.
  friend bool operator==(const ProfileHeights& a, const ProfileHeights& b);

 private:
  static constexpr size_t kKeptEvery = 256;
  // The height at the end of cell k, from the height at its start.
  double after(size_t k, double h, size_t& run) const;

  std::vector<GradientStart> gradients_;
  int32_t lunghezza_ = 0;
  size_t cells_ = 0;
  std::vector<double> kept_;  // heights 0, 256, 512, ...
  // Where the last read left off, so that reading in order is a step each; the run of the
  // cell at `at_`.
  mutable size_t at_ = 0;
  mutable double height_ = 0.0;
  mutable size_t run_ = 0;
};

}  // namespace compila
