// The run: names the scenario, shows the wait notice, writes the two source texts and the
// three documents, compiles and writes the binary files, in this fixed order.
#pragma once

#include <chrono>

#include "platform/file_system.h"
#include "platform/platform.h"

namespace compila {

inline constexpr const char* kNomeLinea = "Torvellanza_Marsega";
inline constexpr const char* kNomeTreno = "KT 730";

// How long a run waits for another run that holds its folder before it gives up.
inline constexpr std::chrono::seconds kFolderWait{60};

// The whole run; returns the process exit code (0 only when nothing went wrong).
int form_load(Platform& platform, FileSystem& fs);

}  // namespace compila
