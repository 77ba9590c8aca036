/*
 * Completes the diagnostic at the back of `t.diagnostics`, which record_status has to add first.
 */
#include "compiler/record_diagnostics.h"

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "scenario/field_reader.h"

namespace compila {

// The list must not be empty. A value k that was not read gives line and columns 0.
void on_value(CompileState& t, const RecordReader& rr, int k, const Message& reason) {
  RecordedStatus& d = t.diagnostics.back();
  d.riga = rr.line(k);
  d.column = rr.column(k);
  d.end_column = rr.end_column(k);
  d.field = rr.field(k);
  d.detail = reason;
}

Message failure_reason(const std::exception& e) {
  if (const auto* f = dynamic_cast<const CompileFailure*>(&e)) return f->message();
  if (const auto* r = dynamic_cast<const ReadError*>(&e)) return r->message();
  // Not one of ours (a file's, the library's): told as tr_failure tells it.
  return Message::plain(tr_failure(e));
}

void record_failure(CompileState& t, const std::exception& e) {
  // Has to come before back(), which then refers to this new entry.
  record_status(t, status::unreadable);
  RecordedStatus& d = t.diagnostics.back();
  d.detail = failure_reason(e);
  // Without a line of its own, the failure leaves the place that record_status took from the
  // reader.
  if (const auto* f = dynamic_cast<const CompileFailure*>(&e); f != nullptr && f->riga() > 0) {
    d.riga = f->riga();
    d.column = f->column();
    d.end_column = f->end_column();
    d.field = f->field();
  }
}

}  // namespace compila
