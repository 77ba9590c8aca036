// What every record of the train text and each of its values mean, in English and in Italian,
// and where the compilation puts them: the train's values (braked weight, cars, clock, sand),
// the speed limits and adhesion along the route, signals, slowdowns, abbattimento marks and
// stations.
#pragma once

#include <span>

#include "scenario/meaning_words.h"

namespace compila {

// The meanings of the train text's records, in the order of the record-kind table.
std::span<const RecordMeaning> train_text_meanings();

}  // namespace compila
