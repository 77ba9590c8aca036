// The byte-level part of the strict reading: what a text holds below its fields (tabs,
// control bytes, bytes that Windows-1252 lacks, UTF-8, NUL bytes, nothing at all).
#pragma once

#include <string_view>
#include <vector>

#include "scenario/strict_reading.h"

namespace compila {

// Appends the byte-level warnings of `text` to `out`. False when the text has no fields to
// read at all (empty, or a binary file), so that the record checks are left out.
bool check_bytes(std::string_view text, SourceText which, std::vector<Diagnostic>& out);

}  // namespace compila
