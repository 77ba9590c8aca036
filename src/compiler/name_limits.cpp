/*
 * Walks the table from entry 0 and throws at the first name above kMaxNameBytes; a name of exactly
 * 65535 bytes passes, and later entries are not looked at.
 */
#include "compiler/name_limits.h"

#include <string>

namespace compila {

void check_names(const RouteTables& t) {
  for (size_t i = 0; i < t.tabella.size(); ++i) {
    const VoceTabella& v = t.tabella[i];
    if (v.nome.size() > kMaxNameBytes) {
      throw NameTooLong("the name of table entry " + std::to_string(i) + " is " +
                        std::to_string(v.nome.size()) +
                        " bytes long; at most 65535 bytes fit the file record");
    }
  }
}

}  // namespace compila
