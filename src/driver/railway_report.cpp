#include "driver/railway_report.h"

#include "base/statuses.h"

namespace compila {

Warning railway_warning(const RailwayFinding& f, const std::vector<KmReference>& references) {
  Warning w{WarningKind::railway, f.place.text, f.place.line, f.place.column,
            f.place.end_column,   "",           f.message};
  w.code = std::string(railway_check(f.code).name);
  w.position = f.posizione;
  w.progressive = testo_progressiva(kilometric_progressive(references, f.posizione));
  return w;
}

std::vector<Warning> railway_warnings(const RouteTables& t, const std::vector<ReadRecord>& records,
                                      const std::set<RailwayCode>& allowed) {
  if (t.codice_errore != status::none || !t.percorso_creato) return {};
  const RailwayRoute route = railway_route(t);
  const FastestRun run = fastest_run(route);
  std::vector<Warning> out;
  for (const RailwayFinding& f : railway_findings(route, run, records)) {
    if (allowed.count(f.code) == 0) out.push_back(railway_warning(f, route.references));
  }
  return out;
}

}  // namespace compila
