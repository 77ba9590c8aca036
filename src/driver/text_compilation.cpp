#include "driver/text_compilation.h"

#include "compiler/compilation.h"
#include "compiler/full_diagnosis.h"
#include "driver/cli_shared.h"
#include "driver/scenario_partners.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"

namespace compila {

namespace {

// The texts in memory, named as their files are, never deleted from.
class HeldTexts : public SourceTexts {
 public:
  explicit HeldTexts(const TextPair& texts) : texts_(texts) {}
  std::optional<std::string> read_file(TextRole which) override {
    return which == TextRole::linea ? texts_.linea : texts_.treno;
  }
  void remove_text(TextRole) override {}
  std::string nome(TextRole which) const override {
    return name_of(which == TextRole::linea ? texts_.line_path : texts_.train_path);
  }

 private:
  const TextPair& texts_;
};

// The names the file names imply, otherwise the built-in ones: a text the editor shows may
// be called anything, and the names change no status of its records.
CheckedNames names_for(const TextPair& texts) {
  try {
    return names_from_texts({}, texts.line_path, texts.train_path);
  } catch (const Refusal&) {
    return names_or_defaults({}, kNomeLinea, kNomeTreno);
  }
}

}  // namespace

PairCompilation compile_pair(const TextPair& texts) {
  PairCompilation out;
  const CheckedNames names = names_for(texts);
  HeldTexts sources(texts);
  Compilation c = compile(sources, {names.line_1252, names.train_1252, false});
  HeldTexts again(texts);
  out.statuses = full_diagnosis(c.scenario, c.statuses, again);
  out.t = std::move(c.scenario);
  if (c.error_stop) out.error_stop = c.error_stop->message;
  out.warnings = strict_reading(texts.linea, texts.treno, false);
  return out;
}

std::string compiled_bytes(const TextPair& texts) {
  const CheckedNames names = names_for(texts);
  HeldTexts sources(texts);
  const Compilation c = compile(sources, {names.line_1252, names.train_1252, true});
  StringSink sink;
  try {
    if (c.scenario.route_created) {
      write_track(sink, c.scenario);
      write_table(sink, c.scenario);
      write_route(sink, c.scenario);
    }
  } catch (const std::exception& e) {
    sink.bytes += "\n(not written: ";
    sink.bytes += e.what();
    sink.bytes += ")";
  }
  return sink.bytes;
}

}  // namespace compila
