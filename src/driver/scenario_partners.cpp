#include "driver/scenario_partners.h"

#include "base/scenario_names.h"
#include "platform/temporary_files.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"

namespace compila {

namespace {

constexpr std::string_view kLineEnding = "_linea.txt";
constexpr std::string_view kTrainEnding = "-.txt";

#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

}  // namespace

std::optional<SourceText> text_named(const std::string& path) {
  const std::string name = name_of(path);
  if (name.size() > kLineEnding.size() && name.ends_with(kLineEnding)) return SourceText::line;
  if (name.size() > kTrainEnding.size() && name.ends_with(kTrainEnding)) return SourceText::train;
  return std::nullopt;
}

std::string name_of(const std::string& path) {
  const size_t cut = path.find_last_of(kSeparators);
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::vector<std::string> partners_of(const FileSystem& fs, const std::string& path) {
  const std::optional<SourceText> which = text_named(path);
  if (!which) return {};
  const std::string folder = folder_of(path);
  std::vector<std::string> names;
  try {
    names = fs.list_folder(folder.empty() ? "." : folder);
  } catch (const FileError&) {
    return {};  // a folder that cannot be listed has no partner to offer
  }
  // The partner is spelt as the text is, up to its name and the separator before it (a path
  // from an editor's URI has "/" on Windows too), so that both name one folder alike.
  const std::string prefix = path.substr(0, path.size() - name_of(path).size());
  const auto full = [&](const std::string& name) { return prefix + name; };
  const std::string own = name_of(path);
  std::vector<std::string> out;
  if (*which == SourceText::line) {
    const std::optional<std::string> linea = line_name_from_file(own);
    if (!linea) return {};
    for (const std::string& name : names) {
      if (name != own && text_named(name) == SourceText::train &&
          train_name_from_file(name, *linea))
        out.push_back(full(name));
    }
    return out;
  }
  std::string best;
  for (const std::string& name : names) {
    if (text_named(name) != SourceText::line) continue;
    const std::optional<std::string> linea = line_name_from_file(name);
    if (linea && train_name_from_file(own, *linea) && linea->size() > best.size()) {
      best = *linea;
      out = {full(name)};
    }
  }
  return out;
}

std::string stand_in_partner(SourceText which) {
  if (which == SourceText::line) return "[generale]\r\n[fine]\r\n";
  return text_in_bytes(linea_text());
}

}  // namespace compila
