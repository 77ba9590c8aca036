// The temporary files that stand in for a target while it is written. Their names are short
// whatever the target's length, so every name that fits the folder also fits its temporary,
// and they follow one pattern, so that a run holding the folder's lock can tell the leftovers
// of a killed run from everything else and remove them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace compila {

// "~compila-" ten lower-case letters or digits ".tmp".
inline constexpr std::string_view kTemporaryPrefix = "~compila-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
inline constexpr size_t kTemporaryRandomChars = 10;

// The folder part of a path ("" for a bare name), without the trailing separator.
std::string folder_of(const std::string& path);

// A temporary's path beside `target`; `random` picks its random part.
std::string temporary_beside(const std::string& target, uint64_t random);

// Whether a file name (no folder) has the temporaries' pattern.
bool is_temporary_name(std::string_view name);

// A random number for a temporary's name: a fresh draw each call, mixed with the process
// and the clock, so that two runs never draw alike even where the system's source is weak or
// gives nothing.
uint64_t temporary_random();

}  // namespace compila
