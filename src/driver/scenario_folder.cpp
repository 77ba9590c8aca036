#include "driver/scenario_folder.h"

#include <optional>
#include <set>

#include "base/file_names.h"
#include "base/messages.h"
#include "base/text_encoding.h"
#include "compiler/route_tables.h"
#include "driver/run.h"
#include "inspect/dump.h"
#include "platform/file_system.h"

namespace compila {

namespace {

constexpr std::string_view kDat = ".dat";
constexpr std::string_view kSim = ".sim";
constexpr std::string_view kGeometry = "_linea";

bool ends(const std::string& s, std::string_view tail) {
  return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The names the table stores, when they give the file name.
std::optional<ScenarioInFolder> from_table(const FileSystem& fs, const std::string& sim,
                                           const std::string& base) {
  try {
    const DecodedTable t = read_table(fs.read(sim));
    ScenarioInFolder s{cp1252_in_utf8(t[entry_role::linea].nome),
                       cp1252_in_utf8(t[entry_role::ripetizione].nome)};
    if (!s.linea.empty() && !s.treno.empty() && s.linea + "_" + s.treno == base) return s;
  } catch (const std::exception&) {
    // A damaged table names nothing; the file names still do.
  }
  return std::nullopt;
}

}  // namespace

std::vector<ScenarioInFolder> scenarios_in_folder(const FileSystem& fs, const std::string& folder) {
  const std::vector<std::string> entries = fs.list_folder(folder.empty() ? "." : folder);
  const std::set<std::string> present(entries.begin(), entries.end());
  std::vector<ScenarioInFolder> out;
  std::set<std::string> bases;  // a route-cell file or a table names a scenario
  for (const std::string& e : entries) {
    for (const std::string_view tail : {kDat, kSim}) {
      if (!ends(e, tail)) continue;
      const std::string base = e.substr(0, e.size() - tail.size());
      if (!ends(base, kGeometry)) bases.insert(base);
    }
  }
  for (const std::string& base : bases) {
    const std::string sim = base + std::string(kSim);
    if (const auto s =
            present.count(sim) ? from_table(fs, join_path(folder, sim), base) : std::nullopt) {
      out.push_back(*s);
      continue;
    }
    // The split whose line has its geometry file here, otherwise the last underscore.
    std::optional<ScenarioInFolder> chosen;
    for (size_t u = base.find('_'); u != std::string::npos; u = base.find('_', u + 1)) {
      ScenarioInFolder s{base.substr(0, u), base.substr(u + 1)};
      if (s.linea.empty() || s.treno.empty()) continue;
      chosen = s;
      if (present.count(s.linea + std::string(kGeometry) + std::string(kDat))) break;
    }
    if (chosen) out.push_back(*chosen);
  }
  return out;
}

CheckedNames names_in_folder(const FileSystem& fs, const std::string& folder,
                             const GivenNames& given) {
  // A folder that is not there, or names given that match none of its scenarios, leave the
  // reading of the files named after the given and the built-in names to say what is wrong.
  const auto as_given = [&] { return names_or_defaults(given, kNomeLinea, kNomeTreno); };
  if ((given.linea && given.treno) || !fs.is_folder(folder.empty() ? "." : folder)) {
    return as_given();
  }
  std::vector<ScenarioInFolder> found;
  for (const ScenarioInFolder& s : scenarios_in_folder(fs, folder)) {
    if ((!given.linea || *given.linea == s.linea) && (!given.treno || *given.treno == s.treno)) {
      found.push_back(s);
    }
  }
  const std::string shown = folder.empty() ? "." : folder;
  if (found.empty() && (given.linea || given.treno)) return as_given();
  if (found.empty()) {
    throw Refusal(trf("no scenario in '{1}': no route-cell file NAME.dat beside its table "
                      "NAME.sim",
                      shown))
        .about(shown);
  }
  if (found.size() > 1) {
    std::vector<std::string> lines = {trf(
        "'{1}' holds {2} scenarios; choose one with --linea and --treno:", shown, found.size())};
    for (const ScenarioInFolder& s : found) {
      lines.push_back("  --linea \"" + s.linea + "\" --treno \"" + s.treno + "\"");
    }
    throw Refusal(lines).about(shown);
  }
  return names_or_defaults({}, found[0].linea, found[0].treno);
}

}  // namespace compila
