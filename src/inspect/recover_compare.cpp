#include "inspect/recover_compare.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "base/messages.h"
#include "compiler/geometry.h"
#include "scenario/binary_format.h"

namespace compila {

namespace {

// The first field of a record, in the file's order, whose value differs, said as a person
// reads it; "" when none differs. The fields are the binary layout's own.
template <typename... C, typename T>
std::string differenza(const std::tuple<C...>& fields, const T& file, const T& texts) {
  std::string d;
  const auto one_of = [&](const auto& field) {
    constexpr auto membro = std::remove_cvref_t<decltype(field)>::membro;
    const int64_t a = static_cast<int64_t>(file.*membro);
    const int64_t b = static_cast<int64_t>(texts.*membro);
    if (d.empty() && a != b) {
      d = trf("{1} is {2} in the file but the recovered texts give {3}", field.nome, a, b);
    }
  };
  std::apply([&](const auto&... c) { (one_of(c), ...); }, fields);
  return d;
}

std::string entry_difference(const VoceTabella& file, const VoceTabella& texts) {
  std::string d = differenza(kEntryHeadFields, file, texts);
  if (d.empty()) d = differenza(kEntryTailFields, file, texts);
  return d;
}

bool same_value(const TrackValue& a, const TrackPoint& p, double v) {
  if (a.tipo != p.tipo) return false;
  if (a.tipo == ValueType::empty) return true;
  if (a.tipo == ValueType::integer) return static_cast<double>(a.integer) == v;
  return std::bit_cast<uint64_t>(a.real) == std::bit_cast<uint64_t>(v);
}

bool stessi_bit(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Whether the plan computes the points that the file's steps make: the same two integer
// points first, the same start of the steps, and the same kind of step at every point up to
// the same first empty point. Each step is the same operations on the same two points before
// it, so every point is the same, bit for bit.
bool same_steps(const StepsRead& file, const TrackPlan& plan) {
  if (!file.completi || !plan.created) return false;
  for (size_t m = 0; m < 2; ++m) {
    const TrackPoint& p = plan.seed[m];
    if (p.tipo != ValueType::integer || p.x != 0.0 || p.y != static_cast<double>(m)) return false;
  }
  const StepState s = initial_state(plan);
  if (!stessi_bit(s.x1, 0.0) || !stessi_bit(s.y1, 1.0) || !stessi_bit(s.x2, 0.0) ||
      !stessi_bit(s.y2, 0.0)) {
    return false;
  }
  if (plan.fine() != file.pieni) return false;
  int32_t inizio = 2;
  for (const TrackStretch& r : plan.stretches) {
    if (r.inizio != inizio) return false;
    inizio = r.fine;
  }
  // Both lists cover [2, pieni) run after run: they agree on every stretch where both hold.
  size_t a = 0;
  size_t b = 0;
  for (int64_t at = 2; at < file.pieni;) {
    while (a < file.stretches.size() && file.stretches[a].fine <= at) ++a;
    while (b < plan.stretches.size() && plan.stretches[b].fine <= at) ++b;
    if (a == file.stretches.size() || b == plan.stretches.size()) return false;
    const TrackStretch& x = file.stretches[a];
    const TrackStretch& y = plan.stretches[b];
    if (x.curve_run != y.curve_run || (x.curve_run && !stessi_bit(x.k, y.k))) return false;
    at = std::min(x.fine, y.fine);
  }
  return true;
}

}  // namespace

void compare_compiled(const ReadFiles& f, const RouteTables& t, Report& r, const StepsRead& steps) {
  int detti = 0;
  int64_t altri = 0;
  const auto dici = [&](auto&& riporta) {
    if (detti < kMaxDifferenze) {
      riporta();
      ++detti;
    } else {
      ++altri;
    }
  };
  if (t.percorso.size() != f.percorso.size()) {
    r.file(BinaryFile::percorso, trf("the recovered texts give {1} route cells instead of {2}",
                                     t.percorso.size(), f.percorso.size()));
  } else {
    for (size_t c = 0; c < f.percorso.size(); ++c) {
      const int64_t k = static_cast<int64_t>(c);
      if (r.has_cell(k)) continue;
      const std::string d = differenza(kCellFields, f.percorso[c], t.percorso[c]);
      if (!d.empty()) dici([&] { r.cell(k, d); });
    }
  }
  for (size_t e = 0; e < f.tabella.size(); ++e) {
    const int64_t k = static_cast<int64_t>(e);
    if (r.has_entry(k)) continue;
    std::string d = entry_difference(f.tabella[e], t.tabella[e]);
    if (d.empty() && f.tabella[e].nome != t.tabella[e].nome) {
      d = trf("nome is \"{1}\" in the file but the recovered texts give \"{2}\"", f.tabella[e].nome,
              t.tabella[e].nome);
    }
    if (!d.empty()) dici([&] { r.entry(k, d); });
  }
  if (altri > 0) {
    r.file(BinaryFile::percorso, trf("{1} more cells and entries differ", altri));
  }
  if (!f.tracciato || r.has_points()) return;
  GeometryStream& g = f.tracciato->points();
  // A compilation holds its geometry as a plan; the points are computed from it again, one
  // at a time, beside the file's.
  const TrackPlan& plan = t.track_plan;
  const size_t number = !plan.created       ? 0
                        : plan.last_one < 0 ? 0
                                            : static_cast<size_t>(plan.last_one) + 1;
  if (g.points() != number) {
    r.file(BinaryFile::tracciato,
           trf("the recovered texts give {1} points instead of {2}", number, g.points()));
    return;
  }
  if (same_steps(steps, plan)) return;
  g.rewind();
  size_t i = 0;
  bool uguali = true;
  const auto compare = [&](const TrackPoint& p) {
    TrackValue x;
    TrackValue y;
    if (!uguali || !g.next(x, y)) {
      uguali = false;  // no more points to compare: stop
      return;
    }
    if (!same_value(x, p, p.x) || !same_value(y, p, p.y)) {
      r.point(static_cast<int64_t>(i), tr("the recovered curves do not give this point"));
      uguali = false;
    }
    ++i;
  };
  if (!plan.created) return;
  for (size_t m = 0; m < 2 && m < number; ++m) compare(plan.seed[m]);
  if (number > 2) {
    // Computed a block at a time, so that the steps keep their state in registers.
    std::array<TrackPoint, 1024> block;
    StepState s = initial_state(plan);
    for (const TrackStretch& stretch : plan.stretches) {
      for (int32_t da = stretch.inizio; da < stretch.fine && uguali;) {
        const int32_t a = std::min<int32_t>(stretch.fine, da + static_cast<int32_t>(block.size()));
        size_t k = 0;
        compute_stretch(stretch, da, a, s, [&](double x, double y) {
          block[k++] = {x, y, ValueType::real};
        });
        for (size_t j = 0; j < k; ++j) compare(block[j]);
        da = a;
      }
    }
  }
  // The points after the computed ones are empty.
  while (i < number && uguali) compare(TrackPoint{});
}

}  // namespace compila
