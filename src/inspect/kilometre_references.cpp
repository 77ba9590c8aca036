/*
 * Takes the kilometre references out of the table, finds the one in force at a route metre, and
 * writes the resulting progressive as text.
 */
#include "inspect/kilometre_references.h"

#include <algorithm>

namespace compila {

std::vector<KmReference> km_references(const std::array<VoceTabella, kTableEntries>& tabella) {
  std::vector<KmReference> references;
  for (int e :
       {entry_role::progressiva_tre, entry_role::progressiva_due, entry_role::progressiva_uno}) {
    // In these entries `fine` holds the offset to add, not an end.
    const VoceTabella& v = tabella[static_cast<size_t>(e)];
    references.push_back({v.inizio, v.fine});
  }
  // Descending starts let the lookup stop at the first start reached. Equal starts keep the order
  // of the loop above.
  std::stable_sort(references.begin(), references.end(),
                   [](const KmReference& a, const KmReference& b) { return a.inizio > b.inizio; });
  return references;
}

int64_t kilometric_progressive(const std::vector<KmReference>& references, int64_t p) {
  for (const KmReference& r : references) {
    if (r.inizio <= p) return p + r.offset;
  }
  return p;
}

std::string progressive_text(int64_t metres) {
  const bool negative = metres < 0;
  // Negated as unsigned, so that the lowest int64_t does not overflow.
  const uint64_t m = negative ? 0 - static_cast<uint64_t>(metres) : static_cast<uint64_t>(metres);
  // Appended, not chained with +: GCC 12 warns falsely about such chains.
  std::string text = negative ? "-" : "";
  text.append(std::to_string(m / 1000));
  text.push_back('+');
  // Adding 1000 and dropping the first digit keeps the zeros: 50 gives "1050", then "050".
  text.append(std::to_string(1000 + m % 1000).substr(1));
  return text;
}

}  // namespace compila
