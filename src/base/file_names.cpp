/*
 * Builds the paths of a run's files and words the refusal of a path. Each path method adds its own
 * ending through line_file or train_file, so trains on one line share the line's files.
 * path_refusal turns what name_refusal reports into one translated sentence.
 */
#include "base/file_names.h"

#include "base/messages.h"
#include "platform/file_system.h"
#include "platform/name_limits.h"

namespace compila {

std::string FileNames::line_file(const std::string& piece) const {
  return join_path(folder, nome_linea + piece);
}

std::string FileNames::train_file(const std::string& piece) const {
  // Line X and train T with the ending "-.txt" give "X_T-.txt", the form that train_name_from_file
  // takes apart.
  return join_path(folder, nome_linea + "_" + nome_treno + piece);
}

std::optional<std::string> path_refusal(const std::string& path) {
  const std::optional<FileMessage> why = name_refusal(path);
  if (!why) return std::nullopt;
  std::vector<std::string> values;
  for (const std::string& v : why->values) values.push_back(v);
  // The reason is translated and filled first, then becomes {2} of the outer sentence; its values
  // go in untranslated.
  return trf("cannot write '{1}': {2}", path, fill_placeholders(tr(why->pattern), values));
}

std::string FileNames::linea_txt() const {
  return line_file("_linea.txt");
}
std::string FileNames::treno_txt() const {
  return train_file("-.txt");
}
std::string FileNames::note() const {
  return train_file("_note.txt");
}
std::string FileNames::rallentamenti() const {
  return train_file("_rallentamenti.txt");
}
std::string FileNames::scheda() const {
  return train_file("_scheda_treno.txt");
}
std::string FileNames::linea_dat() const {
  return line_file("_linea.dat");
}
std::string FileNames::sim() const {
  return train_file(".sim");
}
std::string FileNames::dat() const {
  return train_file(".dat");
}

}  // namespace compila
