// The recovered records as a line text and a train text, laid out as the built-in texts are:
// the same sections, one record per line, the canonical keyword fields and the same columns.
#pragma once

#include <string>
#include <vector>

#include "inspect/recover_model.h"

namespace compila {

// Each line is ended by CR LF. `preambolo` is free text put before "[generale]": it must
// not contain "[generale]".
std::string recovered_line_text(const RecoveredLine& l, const std::vector<std::string>& preambolo);
std::string recovered_train_text(const RecoveredTrain& t,
                                 const std::vector<std::string>& preambolo);

}  // namespace compila
