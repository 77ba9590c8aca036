/*
 * Holds the open documents and turns compilations into the diagnostics that the server publishes.
 * `diagnose` looks for the partners of a document, takes an open copy before the one on disk,
 * compiles each pair and files every diagnostic under the text it belongs to. With no readable
 * partner, a built-in text completes the pair, and faults placed on that text are not published.
 * The diagnostics and kilometre references are also kept by URI, so later requests can use them
 * without compiling again; until `diagnose` has run, those lists are empty.
 */
#include "driver/lsp_workspace.h"

#include "base/messages.h"
#include "base/text_encoding.h"
#include "driver/lsp_features.h"
#include "driver/lsp_uri.h"
#include "driver/scenario_partners.h"

namespace compila {

namespace {

using nlohmann::json;

// A line text compiles with at most this many train texts beside it.
constexpr size_t kMaxTrainPartners = 8;

// A text named neither X_linea.txt nor X_T-.txt: told by what it holds.
SourceText guess_text(const std::string& path, const std::string& utf8) {
  // The name decides when it can; the content is searched only otherwise, so a new, empty text
  // without a telling name counts as a train text.
  if (const std::optional<SourceText> named = text_named(path)) return *named;
  return utf8.find("lunghezza percorso") != std::string::npos ? SourceText::line
                                                              : SourceText::train;
}

// A message of the compiler quotes the text's bytes (Windows-1252) among words that are UTF-8
// (the Italian ones): each valid UTF-8 character stays, every other byte is read as the code
// page's.
std::string utf8_message(const std::string& message) {
  std::string out;
  for (size_t i = 0; i < message.size();) {
    const size_t at = i;
    // A success moves `i` past the whole character. In "CITT\xC0)" the byte C0 starts no valid
    // sequence and becomes À, while the two bytes of an è in the Italian words pass unchanged.
    if (decode_utf8(message, i)) {
      out.append(message, at, i - at);
    } else {
      out += cp1252_in_utf8(message.substr(at, 1));
      i = at + 1;
    }
  }
  return out;
}

std::string hex_of(char32_t c) {
  char buffer[16];
  // At least four digits and more when needed: U+2192, but U+1F686.
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

OpenDocument& Workspace::open(const std::string& uri, std::string utf8, int version) {
  OpenDocument& doc = documents_[uri];
  doc.uri = uri;
  // A document that is no file, such as an unsaved one, uses its URI as path.
  doc.path = path_of_uri(uri).value_or(uri);
  // Must come before the next line, which moves `utf8` away.
  doc.which = guess_text(doc.path, utf8);
  doc.text = EditorText::from_utf8(std::move(utf8));
  doc.version = version;
  return doc;
}

OpenDocument* Workspace::find(const std::string& uri) {
  const auto it = documents_.find(uri);
  return it == documents_.end() ? nullptr : &it->second;
}

void Workspace::close(const std::string& uri) {
  documents_.erase(uri);
  // Only the entries of this URI go; what `diagnose` stored for its partners stays.
  published_.erase(uri);
  references_.erase(uri);
}

Workspace::Text Workspace::text_at(const std::string& path) {
  for (const auto& [uri, doc] : documents_) {
    // The editor's copy wins over the file, so unsaved edits in a partner are compiled too.
    if (doc.path == path) return {uri, path, doc.text, false};
  }
  try {
    return {uri_of_path(path), path, EditorText::from_cp1252(fs_.read(path)), false};
  } catch (const FileError&) {
    // An unreadable file gives an empty, marked text instead of an exception, and the callers pass
    // over it.
    return {"", path, {}, true};
  }
}

// Gives the bytes and path of the first readable partner; an empty path marks the built-in text.
std::pair<std::string, std::string> Workspace::partner_of(const OpenDocument& doc) {
  for (const std::string& path : partners_of(fs_, doc.path)) {
    Text t = text_at(path);
    if (!t.stand_in) return {t.text.bytes(), path};
  }
  return {stand_in_partner(doc.which), ""};
}

// `own` is the text that the diagnostic stands on, which may be a partner of the document being
// diagnosed.
json Workspace::to_lsp(const EditorDiagnostic& d, const Text& own, const Text& line,
                       const Text& train, PublishedDiagnostic& stored) const {
  json j = {{"range", range_of(own.text, d.place.line, d.place.column, d.place.end_column)},
            {"severity", static_cast<int>(d.severity)},
            {"source", "compila_scenario"},
            {"code", d.code},
            {"message", utf8_message(d.message)}};
  if (!explain_base_.empty()) {
    // A code of digits only is a compiler status: "6" links to "#status-6", "unknown-keyword" to
    // "#unknown-keyword".
    const bool status =
        !d.code.empty() && d.code.find_first_not_of("0123456789") == std::string::npos;
    j["codeDescription"] = {{"href", explain_base_ + (status ? "#status-" : "#") + d.code}};
  }
  stored.line = d.place.line - 1;
  if (d.related) {
    const Text& other = d.related->text == SourceText::line ? line : train;
    // The built-in text has no URI, so a place in it cannot be linked.
    if (!other.stand_in) {
      json location = {{"uri", other.uri}, {"range", range_of(other.text, d.related->line, 0, 0)}};
      j["relatedInformation"] =
          json::array({{{"location", location}, {"message", d.related_message}}});
      stored.related = location;
    }
  }
  if (d.fix) {
    // The replacement is in the compiler's Windows-1252 bytes, while the edit goes to the client
    // as JSON, which needs UTF-8.
    const std::string replacement = EditorText::from_cp1252(d.fix->replacement).utf8();
    json edit = {{"range", range_of(own.text, d.fix->place.line, d.fix->place.column,
                                    d.fix->place.end_column)},
                 {"newText", replacement}};
    stored.fix =
        json{{"title", d.fix->title}, {"edit", {{"changes", {{own.uri, json::array({edit})}}}}}};
    j["data"] = {{"fix", d.fix->title}};
  }
  // Copied last, so that the stored diagnostic equals the published one, with its link, related
  // place and data.
  stored.lsp = j;
  return j;
}

std::vector<json> Workspace::diagnose(const std::string& uri) {
  OpenDocument* doc = find(uri);
  if (doc == nullptr) return {};
  Text own{doc->uri, doc->path, doc->text, false};
  std::vector<Text> partners;
  for (const std::string& path : partners_of(fs_, doc->path)) {
    // Counts only partners that could be read, so unreadable files do not use up the limit.
    if (partners.size() >= kMaxTrainPartners) break;
    Text t = text_at(path);
    if (!t.stand_in) partners.push_back(std::move(t));
  }
  const bool alone = partners.empty();
  if (alone)
    partners.push_back({"", "", EditorText::from_cp1252(stand_in_partner(doc->which)), true});

  std::map<std::string, std::vector<json>> out;  // uri -> diagnostics
  std::map<std::string, std::vector<PublishedDiagnostic>> stored;
  // An entry without diagnostics is still published, and that empty list is what clears mended
  // faults in the editor. The partners get theirs below for the same reason.
  out[uri];
  stored[uri];
  for (const Text& partner : partners) {
    if (!partner.stand_in) out[partner.uri];
  }
  bool first = true;
  for (const Text& partner : partners) {
    // The document keeps its own side of the pair in each round, and only the partner changes.
    const Text& line = doc->which == SourceText::line ? own : partner;
    const Text& train = doc->which == SourceText::line ? partner : own;
    const TextPair pair{line.text.bytes(), train.text.bytes(), line.path, train.path};
    const PairCompilation c = compile_pair(pair);
    // References are kept from the first pair alone, whatever the later partners are.
    if (first) references_[uri] = km_references(c.t.tabella);
    for (const EditorDiagnostic& d : editor_diagnostics(c, pair)) {
      const Text& target = d.place.text == SourceText::line ? line : train;
      if (target.stand_in) continue;
      // The line text's diagnostics are the same with every train: told once.
      if (!first && d.place.text == SourceText::line) continue;
      PublishedDiagnostic p;
      out[target.uri].push_back(to_lsp(d, target, line, train, p));
      stored[target.uri].push_back(std::move(p));
    }
    for (const Text* t : {&line, &train}) {
      // The same rule as for the compiler's diagnostics: the line text speaks in the first round
      // only, and a built-in text not at all.
      if (t->stand_in || (!first && t == &line)) continue;
      for (const Unmappable& u : t->text.unmappable()) {
        EditorDiagnostic d;
        // The '?' takes one byte column, even where the character fills two UTF-16 units in the
        // editor.
        d.place = {t == &line ? SourceText::line : SourceText::train, u.line, u.column,
                   u.column + 1};
        d.code = "not-windows-1252";
        d.message =
            trf("the character {1} is not in Windows-1252: the file cannot hold it and "
                "the compiler reads '?'",
                hex_of(u.character));
        PublishedDiagnostic p;
        out[t->uri].push_back(to_lsp(d, *t, line, train, p));
        stored[t->uri].push_back(std::move(p));
      }
    }
    first = false;
  }
  // A train text alone is compiled against a line that is not its own, so the author is told, as
  // information and not as an error. A line text alone gets no such note.
  if (alone && doc->which == SourceText::train) {
    EditorDiagnostic d;
    d.severity = EditorSeverity::information;
    d.code = "no-line-text";
    d.message =
        tr("no line text X_linea.txt beside this train text: it is compiled with the "
           "built-in line text");
    PublishedDiagnostic p;
    out[uri].push_back(to_lsp(d, own, partners.front(), own, p));
    stored[uri].push_back(std::move(p));
  }
  std::vector<json> params;
  for (auto& [target, list] : out) {
    json p = {{"uri", target}, {"diagnostics", list}};
    // Only an open document has a version; a partner read from disk is published without one.
    if (const OpenDocument* open = find(target)) p["version"] = open->version;
    params.push_back(std::move(p));
    // Replaces the whole earlier list of that text, also with an empty one, so no fix outlives its
    // fault.
    published_[target] = std::move(stored[target]);
  }
  return params;
}

const std::vector<PublishedDiagnostic>& Workspace::diagnostics_of(const std::string& uri) const {
  // A shared empty list lets the method return a reference even for an unknown URI. A reference to
  // a stored list is good only until that URI is closed or diagnosed again.
  static const std::vector<PublishedDiagnostic> none;
  const auto it = published_.find(uri);
  return it == published_.end() ? none : it->second;
}

const std::vector<KmReference>& Workspace::references_of(const std::string& uri) const {
  static const std::vector<KmReference> none;
  const auto it = references_.find(uri);
  return it == references_.end() ? none : it->second;
}

}  // namespace compila
