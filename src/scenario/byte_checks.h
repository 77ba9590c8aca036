// The byte-level part of the strict reading: a text that holds no fields at all (nothing, or
// a binary file). Tabs, control bytes and encodings are judged field by field, where they
// change what the reader takes or what the file holds.
#pragma once

#include <string_view>
#include <vector>

#include "scenario/diagnostic.h"
#include "scenario/record_kinds.h"

namespace compila {

// Appends the byte-level warnings of `text` to `out`. False when the text has no fields to
// read at all (empty, or a binary file), so that the record checks are left out.
bool check_bytes(std::string_view text, SourceText which, std::vector<Diagnostic>& out);

}  // namespace compila
