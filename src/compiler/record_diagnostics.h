// What the line and the train compilers both do to a diagnostic about one record: stand it at
// the value it concerns, or list a record that could not be read.
#pragma once

#include <exception>
#include <string>

#include "compiler/compile_state.h"
#include "compiler/record_reader.h"

namespace compila {

// Moves the diagnostic recorded last to value k of the record (its line, its column span,
// its field) and gives it `motivo`.
void on_value(CompileState& t, const RecordReader& rr, int k, const Message& reason);

// What a failure says: the message of a failure of the compilation or of the reader, or the
// words of any other failure as tr_failure tells it.
Message failure_reason(const std::exception& e);

// Lists a record that failed as status 25 with the failure's text; a failure that names a
// value of the record stands at that value.
void record_failure(CompileState& t, const std::exception& e);

}  // namespace compila
