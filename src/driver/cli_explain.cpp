#include "driver/cli_explain.h"
#include "base/messages.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "compiler/format_reference.h"
#include "scenario/keyword_suggestion.h"

namespace compila {

int comando_explain(const std::string& topic, bool reference, std::ostream& out,
                    std::ostream& err) {
  if (reference == !topic.empty()) {
    err << "compila_scenario: "
        << trf("error: {1}", tr("explain takes a status number, a diagnostic code, a record "
                                "keyword or --reference"))
        << '\n';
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
  std::string message = trf("`{1}` is no status, diagnostic code or record keyword", topic);
  for (const SourceText text : {SourceText::line, SourceText::train}) {
    if (const std::optional<std::string_view> near = nearest_keyword(topic, text)) {
      message += trf("; did you mean `{1}`?", *near);
      break;
    }
  }
  err << "compila_scenario: " << trf("error: {1}", message) << '\n';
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
  sub.add_option("TOPIC", o->topic,
                 tr("a status number (22), a diagnostic code (value-count) or a record keyword"));
  sub.add_flag("--reference", o->reference,
               tr("print the reference of both texts in Markdown (docs/format.md)"));
  return [o](CommandContext& c) { return comando_explain(o->topic, o->reference, c.out, c.err); };
}

}  // namespace compila
