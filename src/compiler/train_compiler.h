// The train half of the compilation: the general train values, the speed and adhesion
// profiles, the signals and slowdowns through the entry stores, the abbattimento marks and
// the stations.
#pragma once

#include <cstdint>

#include "compiler/compile_state.h"
#include "compiler/record_outcome.h"
#include "compiler/source_texts.h"

namespace compila {

// Reads and deletes the train text; `caption_count` is the first caption entry, which
// the stations may not reach. Throws ReadError or CompileFailure. ReadingMode::every_fault lists
// every fault and reads on.
void memorizza_treno(CompileState& t, SourceTexts& sources, int32_t caption_count,
                     ReadingMode reading = ReadingMode::specified);

}  // namespace compila
