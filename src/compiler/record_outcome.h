// What the two readers of the source texts do once they have handled a record.
#pragma once

#include <cstdint>

namespace compila {

enum class Outcome {
  read_on,    // read the next keyword field
  part_over,  // the part being read ends here; the reader goes on with what follows it
  abandon,    // a status is recorded and the text deleted: the reader returns at once
};

// How a reader meets a status. The specified reading stops as the format says; the
// diagnostic reading lists the fault, passes over the faulty record and reads on, so that
// every independent fault of a text is found in one run. Only the specified reading
// decides what is compiled and written.
enum class ReadingMode : uint8_t {
  specified,
  every_fault,
};

}  // namespace compila
