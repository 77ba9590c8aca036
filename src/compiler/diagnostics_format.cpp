#include "compiler/diagnostics_format.h"

#include <algorithm>

#include "base/messages.h"
#include "base/short_text.h"
#include "compiler/status_messages.h"

namespace compila {

std::string messaggio_diagnostica(const Diagnostica& d) {
  std::string text = testo_stato(d);
  if (text.empty()) return trf("status {1}", d.codice);
  return text;
}

std::string luogo_diagnostica(const Diagnostica& d) {
  // Built by appending: GCC 12 warns falsely about literal-plus-string chains here.
  std::string luogo;
  if (!d.cella && !d.posizione) return luogo;
  luogo += " (";
  if (d.cella) {
    luogo += trf("cell {1}", *d.cella);
    if (d.posizione) luogo += ", ";
  }
  if (d.posizione) {
    luogo += trf("{1} m", *d.posizione);
  }
  luogo += ")";
  return luogo;
}

std::string riga_diagnostica(const Diagnostica& d, const std::string& file) {
  std::string line = file;
  if (d.riga > 0) {
    line += ":";
    line += std::to_string(d.riga);
    if (d.colonna > 0) {
      line += ":";
      line += std::to_string(d.colonna);
    }
  }
  line += ": ";
  line += trf("error: {1} [{2}]", messaggio_diagnostica(d), d.codice);
  line += luogo_diagnostica(d);
  return line;
}

std::string contesto_diagnostica(const Diagnostica& d, std::string_view testo) {
  if (d.riga <= 0) return "";
  // Lines end as the reader takes them: CR LF, a lone LF or a lone CR.
  size_t inizio = 0;
  for (int riga = 1; riga < d.riga; ++riga) {
    const size_t fine = testo.find_first_of("\r\n", inizio);
    if (fine == std::string_view::npos) return "";
    inizio = fine +
             ((testo[fine] == '\r' && fine + 1 < testo.size() && testo[fine + 1] == '\n') ? 2 : 1);
  }
  if (inizio >= testo.size()) return "";
  const size_t fine = std::min(testo.find_first_of("\r\n", inizio), testo.size());
  const std::string riga = accorcia(testo.substr(inizio, fine - inizio), kEchoedLine);
  // A control byte or a byte above 0x7F is shown as \xHH, so that the line reads the same
  // on any terminal and the caret stays under its column.
  std::string contesto;
  size_t larghezza_caret = 0;
  const size_t prima_del_caret = d.colonna > 0 ? static_cast<size_t>(d.colonna - 1) : 0;
  const size_t mostrati = std::min(fine - inizio, kEchoedLine);
  for (size_t i = 0; i < riga.size(); ++i) {
    const auto byte = static_cast<unsigned char>(riga[i]);
    std::string mostrato;
    if (byte < 0x20 || byte >= 0x7F) {
      constexpr char kCifre[] = "0123456789ABCDEF";
      mostrato = {'\\', 'x', kCifre[byte >> 4], kCifre[byte & 0xF]};
    } else {
      mostrato = std::string(1, static_cast<char>(byte));
    }
    if (i < prima_del_caret) larghezza_caret += mostrato.size();
    contesto += mostrato;
  }
  contesto += '\n';
  if (d.colonna > 0 && static_cast<size_t>(d.colonna) <= mostrati + 1) {
    contesto += std::string(larghezza_caret, ' ');
    contesto += "^\n";
  }
  return contesto;
}

}  // namespace compila
