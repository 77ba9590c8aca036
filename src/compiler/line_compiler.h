// The line half of the compilation: the general part of the line text sizes the route
// tables and fills the special table entries; its route part fills the gradients, the
// geometry, the montagna spans, the speed-limit boards and the sign captions.
#pragma once

#include <cstdint>

#include "compiler/compile_state.h"
#include "compiler/record_outcome.h"
#include "compiler/source_texts.h"

namespace compila {

// Reads and deletes the line text. Returns true when the train half is to follow;
// `caption_count` ends as the number of the next free caption entry. Throws
// ReadError or CompileFailure. ReadingMode::every_fault lists every fault and reads on.
bool memorizza_linea(CompileState& t, SourceTexts& sources, int32_t& caption_count,
                     ReadingMode reading = ReadingMode::specified);

}  // namespace compila
