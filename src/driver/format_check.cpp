/*
 * Compiles the text with its partner, refuses when a recorded status counts against the text, then
 * lays it out and compiles the pair again to compare the bytes. Each refusal hands back the text
 * unchanged together with a reason.
 */
#include "driver/format_check.h"

#include "base/messages.h"
#include "compiler/diagnostics_format.h"
#include "driver/scenario_partners.h"
#include "driver/text_compilation.h"
#include "scenario/text_format.h"

namespace compila {

namespace {

// Puts the line text first whichever of the two is being formatted.
TextPair pair_of(const std::string& text, SourceText which, const std::string& path,
                 const std::string& partner, const std::string& partner_path) {
  if (which == SourceText::line) return {text, partner, path, partner_path};
  return {partner, text, partner_path, path};
}

}  // namespace

FormatResult verified_format(const std::string& text, SourceText which, const std::string& path,
                             const std::string& partner, const std::string& partner_path) {
  const TextPair before = pair_of(text, which, path, partner, partner_path);
  const PairCompilation c = compile_pair(before);
  // A fault of the partner alone does not stop the formatting: the bytes are compared anyway.
  for (const RecordedStatus& d : c.statuses) {
    // Statuses that come from neither text, such as finishing ones, count against the train text
    // here, not the line text.
    if ((d.source == StatusSource::linea) != (which == SourceText::line)) continue;
    std::string place = name_of(path);
    if (d.riga > 0) {
      place += ':';
      place += std::to_string(d.riga);
    }
    return {true, text,
            trf("not formatted: {1} has an error to mend first: {2}", place,
                diagnostic_text(as_diagnostic(d)))};
  }
  FormatResult out{false, format_text(text, which), ""};
  // A text already in its layout needs no second compilation.
  if (out.text == text) return out;
  const TextPair after = pair_of(out.text, which, path, partner, partner_path);
  if (compiled_bytes(after) != compiled_bytes(before)) {
    return {true, text,
            tr("not formatted: the formatted text would compile to other bytes, so it is left "
               "as it is")};
  }
  return out;
}

}  // namespace compila
