/*
 * Turns a recorded status into text in layers: describe puts number, cell and position around
 * status_text, which prefers the record's own detail to the translated description of its code.
 */
#include "compiler/status_messages.h"

#include "base/messages.h"

namespace compila {

Message status_message(const RecordedStatus& d) {
  if (!d.detail.empty()) return d.detail;
  return Message{std::string(status_description(d.code)), {}};
}

std::string status_text(const RecordedStatus& d) {
  if (d.detail.empty()) return tr(status_description(d.code));
  std::string text;
  // The field prefixes only a specific detail; the generic description above returns without it.
  if (!d.field.empty()) {
    text += d.field;
    text += ": ";
  }
  text += d.detail.text();
  return text;
}

std::string describe(const RecordedStatus& d) {
  std::string line = trf("status {1}", d.code);
  const std::string text = status_text(d);
  if (!text.empty()) line += ": " + text;
  if (d.cell) line += trf(", cell {1}", *d.cell);
  if (d.posizione) line += trf(", at {1} m", *d.posizione);
  return line;
}

}  // namespace compila
