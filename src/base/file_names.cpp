#include "base/file_names.h"

#include "platform/file_system.h"

namespace compila {

std::string FileNames::di_linea(const std::string& piece) const {
  return join_path(folder, nome_linea + piece);
}

std::string FileNames::di_treno(const std::string& piece) const {
  return join_path(folder, nome_linea + "_" + nome_treno + piece);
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
