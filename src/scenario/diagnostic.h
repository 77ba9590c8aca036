// The one diagnostic record of the program: a fault or a warning about a source text, a
// route cell, a file or the command line, whoever finds it (the strict reading, the
// compilation, the finishing pass, a command that refuses). The command line prints every
// one of them with one printer and writes every one with one JSON writer, so that the same
// fault reads the same whatever its severity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/messages.h"

namespace compila {

enum class Severity : uint8_t { error, warning };

// "error", "warning": the words of the JSON schema, never translated.
std::string_view severity_name(Severity severity);

// What a diagnostic's place lies in. The record names the role; the command that prints it
// knows the path of each (the two texts it was given, the route-cell file it writes).
enum class DiagnosticFile : uint8_t {
  none,         // the program itself: a command line it cannot understand, a refusal
  line_text,    // the line source text
  train_text,   // the train source text
  route_cells,  // the route-cell file of the run (a reserved field of cell 1)
  named,        // a file named by its path, in `Location::path`
};

struct Message;

// One value of a message's "{N}": words shown as they are (a number, a name out of a text),
// or a message of the catalogue of its own ("the signal"), told in the same language as the
// message that holds it.
struct MessageValue {
  std::string text;
  std::vector<Message> message;  // one entry when the value is a message of its own

  std::string shown() const;
};

// A message as the catalogue knows it: the English pattern (the msgid of po/it.po) and the
// values of its "{1}", "{2}"...; its words in the language of the moment come with text(),
// so that whoever tells it (the printer, the JSON writer, the editor) tells it in the
// language chosen for the run.
struct Message {
  std::string id;
  std::vector<MessageValue> args;

  // A message whose words are already made elsewhere (a failure of the platform): it is
  // shown as it is.
  static Message plain(std::string text) {
    return Message{"{1}", {MessageValue{std::move(text), {}}}};
  }

  template <typename... Values>
  static Message of(std::string_view id, const Values&... values) {
    return Message{std::string(id), {value_of(values)...}};
  }

  std::string text() const;
  bool empty() const { return id.empty(); }

 private:
  static MessageValue value_of(const Message& m) { return MessageValue{{}, {m}}; }
  template <typename Value>
  static MessageValue value_of(const Value& v) {
    return MessageValue{detail::as_text(v), {}};
  }
};

// Two messages told one after the other, each in the language of the moment: a message and
// a clause that it gains ("...; the text ends before its last value").
Message chained(Message first, Message second);

// A message of the catalogue with its values: say("{1} is not a number", "x").
template <typename... Values>
Message say(std::string_view id, const Values&... values) {
  return Message::of(id, values...);
}

// A place in a file: 1-based line and byte columns, 0 where unknown; `end_column` is the
// column just past the last byte concerned.
struct Location {
  DiagnosticFile file = DiagnosticFile::none;
  std::string path;  // only for DiagnosticFile::named
  int line = 0;
  int column = 0;
  int end_column = 0;
};

// Another place that the diagnostic concerns: the record that already holds a cell, the
// earlier record of a repeated value.
struct RelatedLocation {
  Location where;
  Message message;
};

struct Diagnostic {
  Severity severity = Severity::error;
  // What kind of fault it is, as `explain` knows it: a status number ("8") or a warning
  // kind ("unknown-keyword"); "" for a refusal, which has no code.
  std::string code;
  std::optional<int32_t> status;  // the status it records, when it records one
  Location where;
  std::string field;  // the value it concerns: "station value 1, position"; "" when none
  Message message;    // what is wrong and what the compilation does about it
  std::optional<int32_t> position;  // the route position it names, in metres
  std::optional<int32_t> cell;      // the route cell it names
  std::string progressive;          // the kilometric progressive of `position` ("3+000"), or ""
  std::vector<RelatedLocation> related;
  std::vector<Message> notes;
  // What the bytes at `where` would be if mended, when one mending is known ("stazione").
  std::optional<std::string> fix;
};

// What the diagnostic says, on one line: "FIELD: MESSAGE; did you mean `FIX`?"; the field,
// and the fix, only when there are some.
std::string diagnostic_text(const Diagnostic& d);

// The message and the fix without the field: the "message" of the JSON schema.
std::string diagnostic_message(const Diagnostic& d);

// " (53900 m)", " (cell 1079, 53950 m)", " (cell 1079)", or "" when it names no place on
// the route.
std::string diagnostic_place(const Diagnostic& d);

}  // namespace compila
