/*
 * Turns the findings of the railway checks into warnings: the route is taken from the compiled
 * tables, the fastest run is worked out on it, the checks read both beside the listed records, and
 * each finding whose code is not allowed becomes a diagnostic.
 */
#include "driver/railway_report.h"

#include "base/statuses.h"

namespace compila {

Diagnostic railway_warning(const RailwayFinding& f, const std::vector<KmReference>& references) {
  Diagnostic d;
  d.severity = Severity::warning;
  d.code = std::string(railway_check(f.code).name);
  d.where.file =
      f.place.text == SourceText::line ? DiagnosticFile::line_text : DiagnosticFile::train_text;
  d.where.line = f.place.line;
  d.where.column = f.place.column;
  d.where.end_column = f.place.end_column;
  d.message = f.message;
  d.position = f.posizione;
  d.progressive = progressive_text(kilometric_progressive(references, f.posizione));
  return d;
}

std::vector<Diagnostic> railway_warnings(const RouteTables& t,
                                         const std::vector<ListedRecord>& records,
                                         const std::set<RailwayCode>& allowed) {
  // A route that was never created gives no warnings either, even without a recorded status; the
  // route and run below need whole tables.
  if (t.codice_errore != status::none || !t.route_created) return {};
  const RailwayRoute route = railway_route(t);
  const FastestRun run = fastest_run(route);
  std::vector<Diagnostic> out;
  for (const RailwayFinding& f : railway_findings(route, run, records)) {
    if (allowed.count(f.code) == 0) out.push_back(railway_warning(f, route.references));
  }
  return out;
}

}  // namespace compila
