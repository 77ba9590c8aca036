#include "driver/text_guards.h"

#include <optional>
#include <vector>

#include "base/messages.h"
#include "driver/cli_shared.h"
#include "inspect/dump.h"
#include "scenario/text_refusals.h"

namespace compila {

namespace {

// Each message written out for both texts, so that a translation may word them apart.
struct TextWords {
  const char* binary;    // "'{1}' is a binary file, not a line text"
  const char* compiled;  // "'{1}' is a compiled file of the simulator, not a line text; ..."
  const char* other;     // "'{1}' is a train text, not a line text; ..."
};
constexpr TextWords kLineWords{
    N_("'{1}' is a binary file, not a line text"),
    N_("'{1}' is a compiled file of the simulator, not a line text: give the line text "
       "(LINE_linea.txt) it was compiled from"),
    N_("'{1}' is a train text, not a line text: give the line text first, then the train "
       "text")};
constexpr TextWords kTrainWords{
    N_("'{1}' is a binary file, not a train text"),
    N_("'{1}' is a compiled file of the simulator, not a train text: give the train text "
       "(LINE_TRAIN-.txt) it was compiled from"),
    N_("'{1}' is a line text, not a train text: give the line text first, then the train "
       "text")};

std::string refusal_message(const RefusedText& r, const std::string& path, const TextWords& words) {
  switch (r.why) {
    case TextRefusal::byte_order_mark:
      return trf(
          "'{1}' begins with a byte-order mark (UTF-8): save it as Windows-1252, "
          "without one",
          path);
    case TextRefusal::utf16:
      return trf("'{1}' is saved as UTF-16: save it as Windows-1252", path);
    case TextRefusal::binary:
      return trf(binary_file_kind(path) ? words.compiled : words.binary, path);
    case TextRefusal::separators:
      return trf(r.separator == '\t'
                     ? N_("the records of '{1}' separate their values with tabs: the reader "
                          "separates fields with commas only; put a comma between the values")
                     : N_("the records of '{1}' separate their values with `{2}`: the reader "
                          "separates fields with commas only; put a comma where each `{2}` is"),
                 path, std::string(1, r.separator));
    case TextRefusal::other_kind:
      break;
  }
  return trf(words.other, path);
}

// The file a missing path likely meant: the train text's trailing `-` added or dropped, or
// the `.txt` the path lacks.
std::optional<std::string> near_name(const FileSystem& fs, const std::string& path) {
  std::vector<std::string> candidates;
  if (path.ends_with("-.txt")) {
    candidates.push_back(path.substr(0, path.size() - 5) + ".txt");
  } else if (path.ends_with(".txt")) {
    candidates.push_back(path.substr(0, path.size() - 4) + "-.txt");
  } else {
    candidates.push_back(path + ".txt");
    candidates.push_back(path + "-.txt");
  }
  for (const std::string& candidate : candidates) {
    if (fs.exists(candidate) && !fs.is_folder(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

void require_text(const FileSystem& fs, const std::string& path) {
  // The folder first, whether the text is there or not: it may hold a replacement a stopped
  // run left unfinished.
  refuse_pending_folder(fs, path);
  if (!fs.exists(path)) {
    if (const std::optional<std::string> meant = near_name(fs, path)) {
      throw Refusal(
          trf("cannot read '{1}': {2}; did you mean '{3}'?", path, tr("no such file"), *meant))
          .about(path);
    }
  }
  require_file(fs, path);
}

void refuse_unreadable_texts(const FileSystem& fs, const std::string& linea_txt,
                             const std::string& treno_txt) {
  std::optional<RefusedText> line;
  std::optional<RefusedText> train;
  try {
    line = refused_text(fs.read(linea_txt), SourceText::line);
    // The same file twice is a fault of its own, told by the strict reading.
    if (!fs.same_file(linea_txt, treno_txt))
      train = refused_text(fs.read(treno_txt), SourceText::train);
  } catch (const FileError&) {
    return;  // the compilation tells a text it cannot read
  }
  const auto other = [](const std::optional<RefusedText>& r) {
    return r && r->why == TextRefusal::other_kind;
  };
  if (other(line) && other(train)) {
    throw Refusal(trf("the two texts are swapped: '{1}' is the train text and '{2}' the line "
                      "text; give the line text first, then the train text",
                      linea_txt, treno_txt))
        .about(linea_txt);
  }
  if (line) throw Refusal(refusal_message(*line, linea_txt, kLineWords)).about(linea_txt);
  if (train) throw Refusal(refusal_message(*train, treno_txt, kTrainWords)).about(treno_txt);
}

}  // namespace compila
