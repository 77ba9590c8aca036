#include "compiler/diagnostics_format.h"

#include "compiler/status_messages.h"

namespace compila {

std::string messaggio_diagnostica(const Diagnostica& d) {
  const std::string_view text = descrizione_stato(d.codice);
  if (text.empty()) return "status " + std::to_string(d.codice);
  return std::string(text);
}

std::string luogo_diagnostica(const Diagnostica& d) {
  // Built by appending: GCC 12 warns falsely about literal-plus-string chains here.
  std::string luogo;
  if (!d.cella && !d.posizione) return luogo;
  luogo += " (";
  if (d.cella) {
    luogo += "cell ";
    luogo += std::to_string(*d.cella);
    if (d.posizione) luogo += ", ";
  }
  if (d.posizione) {
    luogo += std::to_string(*d.posizione);
    luogo += " m";
  }
  luogo += ")";
  return luogo;
}

std::string riga_diagnostica(const Diagnostica& d, const std::string& file) {
  std::string line = file;
  if (d.riga > 0) {
    line += ":";
    line += std::to_string(d.riga);
  }
  line += ": error: ";
  line += messaggio_diagnostica(d);
  line += " [";
  line += std::to_string(d.codice);
  line += "]";
  line += luogo_diagnostica(d);
  return line;
}

}  // namespace compila
