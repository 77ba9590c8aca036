/*
 * Walks the table in index order and stops at the first name over the limit.
 */
#include "compiler/name_limits.h"

#include <string>

#include "base/messages.h"

namespace compila {

void check_names(const RouteTables& t) {
  for (size_t i = 0; i < t.tabella.size(); ++i) {
    const VoceTabella& v = t.tabella[i];
    // Counts bytes, not characters; a name of exactly kMaxNameBytes passes.
    if (v.nome.size() > kMaxNameBytes) {
      throw NameTooLong(
          trf("the name of table entry {1} is {2} bytes long; at most 65535 bytes "
              "fit the file record",
              i, v.nome.size()));
    }
  }
}

}  // namespace compila
