/*
 * Turns speed boards and caption signs found in the route cells back into line records, and
 * reports cells of a kind that no record writes. One pass over the cells stores each board at once
 * and maps each caption entry to the sign cell naming it. A second loop walks the caption entries
 * downwards and gives each its sign's cell or, failing that, the next free stop cell. The station
 * count and the free stop cells are inputs, so the stations must be worked out before
 * recover_boards runs.
 */
#include "inspect/recover_signs.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "base/messages.h"
#include "compiler/route_tables.h"
#include "inspect/recover_stations.h"

namespace compila {

namespace {

// Rounds down where C++ division truncates towards zero, so the rest stays non-negative for a
// positive b: -3 by 20 gives -1 with rest 17, not 0 with rest -3.
int32_t floor_div(int32_t a, int32_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// The kinds that a record, a store or the finishing pass writes.
constexpr std::array<bool, 15> kScritti = {true,  true,  true, true, true, true, true, false,
                                           false, false, true, true, true, true, true};

}  // namespace

// The rest is 0 to 19, so the second field is 0 to 95: 47 gives {2, 35} and -3 gives {-1, 85}.
std::pair<int32_t, int32_t> two_fields(int32_t value) {
  const int32_t s = floor_div(value, 20);
  return {s, (value - 20 * s) * 5};
}

int64_t first_didascalia(const std::vector<CellaPercorso>& cells) {
  int64_t before = entry_role::first_didascalia + 1;
  for (const CellaPercorso& c : cells) {
    if (c.tipo == cell_kind::cartello && c.valore_1 >= 1 &&
        c.valore_1 <= entry_role::first_didascalia) {
      before = std::min<int64_t>(before, c.valore_1);
    }
  }
  return before;
}

void recover_boards(const ReadFiles& f, int32_t stazioni, const std::vector<int64_t>& stop_cells,
                    RecoveredLine& l, Report& r) {
  std::map<int64_t, int64_t> didascalie;  // entry -> cell
  for (size_t i = 0; i < f.percorso.size(); ++i) {
    const CellaPercorso& c = f.percorso[i];
    const int64_t cell = static_cast<int64_t>(i);
    // The size test comes first because it guards the array index.
    if (c.tipo >= kScritti.size() || !kScritti[c.tipo]) {
      r.cell(cell, trf("cell kind {1} is written by no record", c.tipo));
    } else if (c.tipo == cell_kind::indicatore_v_max) {
      // Cell 1's first two values are the stamps; a board there had 0 in both.
      const bool before = cell == 1;
      const auto [vas, vad] = two_fields(before ? 0 : c.valore_1);
      const auto [vbs, vbd] = two_fields(before ? 0 : c.valore_2);
      const auto [vcs, vcd] = two_fields(c.valore_3);
      const int32_t strisces = floor_div(c.valore_4, 10);
      l.indicatori.push_back(
          {cell_position(cell),
           {vas, vbs, vcs, strisces, vad, vbd, vcd, c.valore_4 - 10 * strisces}});
    } else if (c.tipo == cell_kind::cartello) {
      const int64_t e = c.valore_1;
      if (e <= stazioni || e > entry_role::first_didascalia) {
        r.cell(cell, trf("the sign names entry {1}, which is no caption entry", e));
      } else if (!didascalie.emplace(e, cell).second) {
        // emplace leaves the earlier sign in the map, so the caption stays at the lower cell.
        r.cell(cell, trf("the sign names entry {1}, which the sign in cell {2} names already", e,
                         didascalie[e]));
      }
    }
  }
  // Captions take the entries from 80 down, in the order of the text; a named entry above
  // the stations is one too, even when no sign names it any more.
  int64_t up_to = didascalie.empty() ? entry_role::first_didascalia + 1 : didascalie.begin()->first;
  // Only entries below the lowest one named by a sign need a look. With 5 stations, a sign naming
  // 78 and a text in entry 76, up_to becomes 76, and entry 77 counts as a caption even if its text
  // is empty.
  for (int64_t e = stazioni + 1; e < up_to; ++e) {
    if (!f.tabella[static_cast<size_t>(e)].nome.empty()) {
      up_to = e;
      break;
    }
  }
  size_t free = 0;
  for (int64_t e = entry_role::first_didascalia; e >= up_to; --e) {
    const std::string& text = f.tabella[static_cast<size_t>(e)].nome;
    const std::string perche = unwritable_text(text);
    if (!perche.empty()) {
      // The caption is reported but still placed below, so it keeps its turn in the order.
      r.entry(e, trf("the caption \"{1}\" {2}, so no text field gives it", text, tr(perche)));
    }
    const auto found_one = didascalie.find(e);
    int64_t cell = 0;
    if (found_one != didascalie.end()) {
      cell = found_one->second;
    } else if (free < stop_cells.size()) {
      // Each stop cell is used once, the first going to the highest entry that has no sign.
      cell = stop_cells[free++];
    } else {
      r.entry(e, trf("recover found no sign for caption entry {1}: no sign names it, and every "
                     "station stop left covers another or a board",
                     e));
      continue;
    }
    l.didascalie.push_back({cell_position(cell), text});
  }
  const int64_t number = entry_role::first_didascalia - up_to + 1;
  if (number > 0 && stazioni + number > 78) {
    r.entry(stazioni,
            trf("{1} stations and {2} captions take more than the 78 entries that compile",
                stazioni, number));
  }
}

}  // namespace compila
