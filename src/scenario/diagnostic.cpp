/*
 * Turns diagnostics into words for display. Messages stay as a pattern and values until text() is
 * called, which translates the pattern and fills it in, so the language is the one in force at
 * that moment. The functions for a whole diagnostic build on this.
 */
#include "scenario/diagnostic.h"

namespace compila {

std::string_view severity_name(Severity severity) {
  return severity == Severity::warning ? "warning" : "error";
}

// A nested message wins over the plain text. It calls text() again, so messages can nest to any
// depth and each level is translated on its own.
std::string MessageValue::shown() const {
  return message.empty() ? text : message.front().text();
}

std::string Message::text() const {
  std::vector<std::string> values;
  values.reserve(args.size());
  for (const MessageValue& v : args) values.push_back(v.shown());
  return fill_placeholders(tr(id), values);
}

Message chained(Message first, Message second) {
  // "{1}{2}" is no message of the catalogue: it stays as it is in every language.
  return Message{"{1}{2}",
                 {MessageValue{{}, {std::move(first)}}, MessageValue{{}, {std::move(second)}}}};
}

std::string diagnostic_message(const Diagnostic& d) {
  std::string text = d.message.text();
  if (d.fix) text += trf("; did you mean `{1}`?", *d.fix);
  return text;
}

std::string diagnostic_text(const Diagnostic& d) {
  // Built by appending: GCC 12 warns falsely about literal-plus-string chains here.
  std::string text;
  if (!d.field.empty()) {
    text += d.field;
    text += ": ";
  }
  text += diagnostic_message(d);
  return text;
}

std::string diagnostic_place(const Diagnostic& d) {
  std::string place;
  // A progressive without a cell or position is not shown.
  if (!d.cell && !d.position) return place;
  place += " (";
  if (d.cell) {
    place += trf("cell {1}", *d.cell);
    if (d.position) place += ", ";
  }
  if (d.position) place += trf("{1} m", *d.position);
  // With cell 1079, position 53950 and progressive "53+950", the English result is " (cell 1079,
  // 53950 m, km 53+950)".
  if (!d.progressive.empty()) place += trf(", km {1}", d.progressive);
  place += ")";
  return place;
}

}  // namespace compila
