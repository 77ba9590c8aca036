#include "compiler/status_messages.h"

namespace compila {

std::string_view testo_stato(const Diagnostica& d) {
  if (!d.dettaglio.empty()) return d.dettaglio;
  return descrizione_stato(d.codice);
}

std::string descrivi(const Diagnostica& d) {
  std::string line = "status " + std::to_string(d.codice);
  const std::string_view text = testo_stato(d);
  if (!text.empty()) line += ": " + std::string(text);
  if (d.cella) line += ", cell " + std::to_string(*d.cella);
  if (d.posizione) line += ", at " + std::to_string(*d.posizione) + " m";
  return line;
}

}  // namespace compila
