// The abbattimento records of the train text, from the cells of kind 12 and 13: the finishing
// pass places points of kind 12 and value 180 in free cells near signals and slowdowns, so a
// point that it places again needs no record. Which points are the pass's is found by running
// the pass itself on the cells with every such point cleared: it takes back those it places;
// where that leaves it placing a point in a cell that the file leaves without one, a short
// search guided by those cells makes records of the points it took too early.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "inspect/recover_model.h"

namespace compila {

// The records, in ascending order of their cells. `avanzamento`, when given, is told the
// number of tries so far on a long search.
std::vector<ProfileRecord> recover_abbattimenti(const std::vector<CellaPercorso>& cells, Report& r,
                                                const std::function<void(int)>& avanzamento = {});

}  // namespace compila
