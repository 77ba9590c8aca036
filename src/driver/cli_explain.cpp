#include "driver/cli_explain.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "compiler/format_reference.h"
#include "scenario/keyword_suggestion.h"

namespace compila {

int comando_explain(const std::string& topic, bool reference, std::ostream& out,
                    std::ostream& err) {
  if (reference == !topic.empty()) {
    err << "compila_scenario: error: explain takes a status number, a record keyword or "
           "--reference\n";
    return 2;
  }
  if (reference) {
    out << format_reference();
    return 0;
  }
  if (const std::optional<std::string> text = explain(topic)) {
    out << *text;
    return 0;
  }
  err << "compila_scenario: error: `" << topic << "` is neither a status nor a record keyword";
  for (const SourceText text : {SourceText::line, SourceText::train}) {
    if (const std::optional<std::string_view> near = nearest_keyword(topic, text)) {
      err << "; did you mean `" << *near << "`?";
      break;
    }
  }
  err << '\n';
  return 1;
}

namespace {

struct ExplainOptions {
  std::string topic;
  bool reference = false;
};

}  // namespace

CommandRun setup_explain(CLI::App& sub) {
  auto o = std::make_shared<ExplainOptions>();
  sub.add_option("TOPIC", o->topic, "a status number (22) or a record keyword");
  sub.add_flag("--reference", o->reference,
               "print the reference of both texts in Markdown (docs/format.md)");
  return [o](CommandContext& c) { return comando_explain(o->topic, o->reference, c.out, c.err); };
}

}  // namespace compila
