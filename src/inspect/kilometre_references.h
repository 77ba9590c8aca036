// Where a route cell lies: its route metre and its kilometric progressive, the number on the
// kilometre posts beside the track. The progressive comes from the three kilometre references
// of the table (.sim); the route cells alone give only the metre.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "compiler/route_tables.h"

namespace compila {

inline constexpr int32_t kCellMetres = 50;

// From metre `inizio` on, the kilometric progressive is the position + `offset`.
struct KmReference {
  int32_t inizio = 0;
  int32_t offset = 0;
};

// The route metre of a cell: where a point object at that metre goes (the cell of position p
// is p / 50 + 1, rounded), so cell c lies at 50 * (c - 1); cell 0 lies before the route.
inline int32_t cell_position(int64_t c) {
  return static_cast<int32_t>((c - 1) * kCellMetres);
}

// The three references of `tabella` (entries 81 to 83) in force order: the first whose start
// is reached. The compiler leaves them so; a decoded table may not be.
std::vector<KmReference> km_references(const std::array<VoceTabella, kTableEntries>& tabella);

// The kilometric progressive of route metre `p`: the reference in force is the first in
// `references` whose start is at or before `p`; with none in force it is `p` itself.
int64_t kilometric_progressive(const std::vector<KmReference>& references, int64_t p);

// A progressive as the posts show it: kilometres, "+", metres in three digits ("117+800",
// "0+050", "-0+050").
std::string progressive_text(int64_t metres);

}  // namespace compila
