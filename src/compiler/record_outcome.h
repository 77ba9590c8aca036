// What the two readers of the source texts do once they have handled a record.
#pragma once

namespace compila {

enum class Outcome {
  read_on,    // read the next keyword field
  part_over,  // the part being read ends here; the reader goes on with what follows it
  abandon,    // a status is recorded and the text deleted: the reader returns at once
};

}  // namespace compila
