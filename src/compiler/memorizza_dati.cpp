/*
 * Runs the two halves of a compilation in order and turns a reading failure in either into a
 * recorded status. The caption counter passes from the line half to the train half, so both draw
 * on the same table entries. At the end, statuses that name the occupant of a cell get a sentence
 * saying what stands there and where it was written.
 */
#include "compiler/memorizza_dati.h"

#include <array>
#include <string>
#include <utility>

#include "base/messages.h"
#include "base/statuses.h"
#include "compiler/compile_failure.h"
#include "compiler/line_compiler.h"
#include "compiler/train_compiler.h"
#include "scenario/field_reader.h"

namespace compila {

namespace {

// A text that cannot be read leaves no source text behind, whichever half met it.
// The reason travels with the status, so the author learns what could not be read.
void record_failure(CompileState& t, SourceTexts& sources, const Message& reason) {
  // The status must be recorded first, because the reason is written into the last diagnostic.
  record_status(t, status::unreadable);
  t.diagnostics.back().detail = reason;
  sources.remove_text(TextRole::linea);
  sources.remove_text(TextRole::treno);
}

// What the compilation places in a route cell, by the cell's kind.
// Each with its article, so that a translation can say it whole.
struct Object {
  uint8_t tipo;
  const char* the;  // "the signal"
  const char* a_;   // "a signal"
};
// N_ marks the words for translation; they go through say() when a sentence is built. The array
// size is written out, so a new kind needs the number changed too.
constexpr std::array<Object, 11> kObjects{{
    {cell_kind::segnale, N_("the signal"), N_("a signal")},
    {cell_kind::slowdown_end, N_("the slowdown end"), N_("a slowdown end")},
    {cell_kind::slowdown_start, N_("the slowdown start"), N_("a slowdown start")},
    {cell_kind::slowdown_warning, N_("the slowdown warning board"), N_("a slowdown warning board")},
    {cell_kind::slowdown_approach, N_("the slowdown approach"), N_("a slowdown approach")},
    {cell_kind::indicatore_v_max, N_("the speed-limit board"), N_("a speed-limit board")},
    {cell_kind::stop, N_("the station stop"), N_("a station stop")},
    {cell_kind::abbattimento, N_("the abbattimento mark"), N_("an abbattimento mark")},
    {cell_kind::abbattimento_without_value, N_("the abbattimento mark"),
     N_("an abbattimento mark")},
    {cell_kind::cartello, N_("the sign caption"), N_("a sign caption")},
    {cell_kind::montagna_filler, N_("the montagna filler"), N_("a montagna filler")},
}};

}  // namespace

void compile_sources(CompileState& t, SourceTexts& sources, ReadingMode reading) {
  try {
    int32_t caption_count = entry_role::first_didascalia;
    // A false result means the line half ended the compilation, and the train text is then not
    // read.
    if (memorizza_linea(t, sources, caption_count, reading)) {
      memorizza_treno(t, sources, caption_count, reading);
    }
  } catch (const ReadError& e) {
    // The line comes from the error itself. The columns are cleared so that those of an earlier
    // field are not paired with it.
    t.current_line = e.line();
    t.current_column = 0;
    t.current_end_column = 0;
    record_failure(t, sources, e.message());
  } catch (const CompileFailure& e) {
    record_failure(t, sources, e.message());
    // A failure without a line keeps the place that record_status gave it.
    if (e.riga() > 0) {
      RecordedStatus& d = t.diagnostics.back();
      d.riga = e.riga();
      d.column = e.column();
      d.end_column = e.end_column();
      d.field = e.field();
    }
  }
  name_occupants(t.diagnostics, sources);
}

void memorizza_dati(CompileState& t, SourceTexts& sources) {
  compile_sources(t, sources, ReadingMode::specified);
}

void name_occupants(std::vector<RecordedStatus>& diagnostics, const SourceTexts& sources) {
  for (RecordedStatus& d : diagnostics) {
    // Details already present are kept, such as the reason of a reading failure.
    if (d.occupant_kind == cell_kind::free || !d.detail.empty()) continue;
    const Object* object = nullptr;
    for (const Object& o : kObjects) {
      if (o.tipo == d.occupant_kind) object = &o;
    }
    if (object == nullptr) continue;
    const Message state{std::string(status_description(d.code)), {}};
    // With a known line the sentence points to one object, as in "by the signal at name:12".
    // Without one it says "by a signal" and gives no place.
    if (d.occupant_line > 0 &&
        (d.occupant_source == StatusSource::linea || d.occupant_source == StatusSource::treno)) {
      d.detail = say("{1} by {2} at {3}:{4}", state, say(object->the),
                     sources.nome(d.occupant_source == StatusSource::linea ? TextRole::linea
                                                                           : TextRole::treno),
                     d.occupant_line);
    } else {
      d.detail = say("{1} by {2}", state, say(object->a_));
    }
  }
}

}  // namespace compila
