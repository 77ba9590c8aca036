// What every record of the line text and each of its values mean, in English and in Italian,
// and where the compilation puts them: the general part (route length, kilometre references,
// backgrounds, signal repetition) and the route part (gradients, curves, montagna spans,
// speed-limit boards, captions).
#pragma once

#include <span>

#include "scenario/meaning_words.h"

namespace compila {

// The meanings of the line text's records, in the order of the record-kind table.
std::span<const RecordMeaning> line_text_meanings();

}  // namespace compila
