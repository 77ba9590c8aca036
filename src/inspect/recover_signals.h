// The train's signals, from their cells, their time values and the approach marks that
// still show: the simplest fields whose packed values and marks are those stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>

#include "inspect/recover_model.h"

namespace compila {

// The signals, in an order of the train text that gives every approach mark: a cell marked
// by several signals, or by signals and the stop of one of the `stazioni` first stations,
// keeps the mark of the record written last. The signals stand in ascending order after
// the stations where that gives the marks; otherwise some stand earlier, among the stations
// (RecoveredTrain::signals_after).
void recover_signals(const ReadFiles& f, RecoveredTrain& t, Report& r, int32_t stazioni = 0,
                     const std::set<int64_t>& under_stops = {});

// The station stops that took a signal's cell later: those that keep a signal's time value
// (no other record writes it), or whose cells 6 and 8 before them hold marks that no signal
// or station in sight writes. `coperte` are stops that cover something else already.
std::set<int64_t> signals_under_stops(const ReadFiles& f, const std::set<int64_t>& coperte);

// sx and dx of a signal from its aspect sx·3 + dx; sx is 2 when `sx_due`.
std::array<int32_t, 2> lati(int32_t aspetto, bool sx_due);

// The aspect (0 to 127) whose b-th approach mark is `mark`, when there is one.
std::optional<int32_t> aspect_from_warning(uint8_t mark, int b);

}  // namespace compila
