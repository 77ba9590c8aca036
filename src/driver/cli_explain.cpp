#include "driver/cli_explain.h"
#include "base/messages.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "compiler/format_reference.h"
#include "inspect/railway_checks.h"

namespace compila {

int explain_command(const std::string& topic, bool reference, std::ostream& out,
                    std::ostream& err) {
  if (reference == !topic.empty()) {
    err << "compila_scenario: "
        << trf("error: {1}",
               tr("explain takes a status number, a warning kind, a record keyword, a field "
                  "(stazione.6) or --reference"))
        << '\n';
    return 2;
  }
  if (reference) {
    out << format_reference();
    return 0;
  }
  if (const std::optional<RailwayCode> code = railway_code_named(topic)) {
    out << railway_explain(*code);
    return 0;
  }
  if (const std::optional<std::string> text = explain(topic)) {
    out << *text;
    return 0;
  }
  std::string message =
      trf("`{1}` is neither a status, a warning kind, a record keyword nor a field", topic);
  if (const std::optional<std::string> near = nearest_topic(topic)) {
    message += trf("; did you mean `{1}`?", *near);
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
                 tr("a status number (22), a warning kind (value-count), a railway warning code "
                    "(curve-speed), a record keyword (stazione) or a field (stazione.6, "
                    "segnale.sx)"));
  sub.add_flag("--reference", o->reference,
               tr("print the reference of both texts in Markdown (docs/format.md)"));
  return [o](CommandContext& c) { return explain_command(o->topic, o->reference, c.out, c.err); };
}

}  // namespace compila
