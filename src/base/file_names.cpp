/*
 * Builds each path of a run from one of two stems, so files tied to the line alone are shared by
 * all its trains, while the others also carry the train name. The refusal check is separate: the
 * name functions join text without calling it.
 */
#include "base/file_names.h"

#include "base/messages.h"
#include "platform/file_system.h"
#include "platform/name_limits.h"

namespace compila {

std::string FileNames::di_linea(const std::string& piece) const {
  return join_path(folder, nome_linea + piece);
}

std::string FileNames::di_treno(const std::string& piece) const {
  return join_path(folder, nome_linea + "_" + nome_treno + piece);
}

// The reason is translated and filled first, then placed as {2} in the outer message, so both
// halves are in the current language.
std::optional<std::string> rifiuto_percorso(const std::string& path) {
  const std::optional<FileMessage> why = name_refusal(path);
  if (!why) return std::nullopt;
  std::vector<std::string> values;
  for (const std::string& v : why->values) values.push_back(v);
  return trf("cannot write '{1}': {2}", path, fill_placeholders(tr(why->pattern), values));
}

std::string FileNames::linea_txt() const {
  return di_linea("_linea.txt");
}
std::string FileNames::treno_txt() const {
  return di_treno("-.txt");
}
std::string FileNames::note() const {
  return di_treno("_note.txt");
}
std::string FileNames::rallentamenti() const {
  return di_treno("_rallentamenti.txt");
}
std::string FileNames::scheda() const {
  return di_treno("_scheda_treno.txt");
}
std::string FileNames::linea_dat() const {
  return di_linea("_linea.dat");
}
std::string FileNames::sim() const {
  return di_treno(".sim");
}
std::string FileNames::dat() const {
  return di_treno(".dat");
}

}  // namespace compila
