// The railway checks as `check` and `compile` tell them: each finding becomes a warning with
// its code ("curve-speed"), the route metre and the kilometric progressive, beside the
// diagnostics of the strict reading. This is the one place where a finding turns into one.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "compiler/route_tables.h"
#include "inspect/railway_checks.h"
#include "scenario/strict_reading.h"

namespace compila {

// The railway warnings of a compiled scenario, in route order, leaving out the codes in
// `allowed`. None when the compilation recorded a status: its tables are not whole.
std::vector<Diagnostic> railway_warnings(const RouteTables& t,
                                         const std::vector<ListedRecord>& records,
                                         const std::set<RailwayCode>& allowed);

// The warning of one finding.
Diagnostic railway_warning(const RailwayFinding& f, const std::vector<KmReference>& references);

}  // namespace compila
