// The scenario whose binary files a folder holds, for the commands that read compiled files
// (plot, view, recover, dump): a route-cell file "L_T.dat" or a table "L_T.sim" is the
// scenario of line L and train T. Where the file name alone does not tell L from T (both
// may hold underscores), the names the table stores, then a geometry file "L_linea.dat",
// decide.
#pragma once

#include <string>
#include <vector>

#include "driver/cli_shared.h"

namespace compila {

struct ScenarioInFolder {
  std::string linea;  // UTF-8, as in the file names
  std::string treno;
};

// Every scenario of the folder, in the order of the file names. Throws FileError when the
// folder cannot be read.
std::vector<ScenarioInFolder> scenarios_in_folder(const FileSystem& fs, const std::string& folder);

// The names of the scenario in `folder`: the given ones when both are given; otherwise the
// one scenario there that has the name given, if any. Refuses a folder with none ("no
// scenario in ...") and one with several, listing them with the options that choose each.
// A folder that does not exist, or a name given that no scenario there has, gives the given
// names and the built-in ones for the rest, whose files the command then fails to read.
CheckedNames names_in_folder(const FileSystem& fs, const std::string& folder,
                             const GivenNames& given);

}  // namespace compila
