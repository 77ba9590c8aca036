// A failure inside the compilation that is not a scenario status of its own (a value that
// does not fit its field, a cell beyond its table): the compilation records it as status 25.
#pragma once

#include <stdexcept>

namespace compila {

class CompileFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace compila
