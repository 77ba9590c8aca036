// Folders named as users name them: letters beyond ASCII (in Windows-1252, and beyond it as
// in "Łódź"), blanks, and a path longer than the 260 characters of the plain Windows calls.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace compila::test {

struct AwkwardFolder {
  const char* what;
  std::string path;
};

// The folders, below `root`; none is created here.
inline std::vector<AwkwardFolder> awkward_folders(const std::string& root) {
  std::string deep = join_path(root, "Treni e linee");
  while (deep.size() <= 300)
    deep = join_path(deep, "cartella con un nome lungo \xC3\xA8 pi\xC3\xB9");
  return {
      {"Windows-1252 letters and blanks",
       join_path(join_path(join_path(root, "Niccol\xC3\xB2"), "Giochi e simulatori"), "Treni")},
      {"letters beyond Windows-1252", join_path(root,
                                                "\xC5\x81\xC3\xB3"
                                                "d\xC5\xBA")},
      {"longer than 260 characters", deep},
  };
}

}  // namespace compila::test
