#include "compiler/status_messages.h"

#include "base/messages.h"

namespace compila {

Message messaggio_stato(const Diagnostica& d) {
  if (!d.dettaglio.empty()) return d.dettaglio;
  return Message{std::string(descrizione_stato(d.codice)), {}};
}

std::string testo_stato(const Diagnostica& d) {
  if (d.dettaglio.empty()) return tr(descrizione_stato(d.codice));
  std::string text;
  if (!d.campo.empty()) {
    text += d.campo;
    text += ": ";
  }
  text += d.dettaglio.text();
  return text;
}

std::string descrivi(const Diagnostica& d) {
  std::string line = trf("status {1}", d.codice);
  const std::string text = testo_stato(d);
  if (!text.empty()) line += ": " + text;
  if (d.cella) line += trf(", cell {1}", *d.cella);
  if (d.posizione) line += trf(", at {1} m", *d.posizione);
  return line;
}

}  // namespace compila
