// The texts the editor has open, and the compilations that give their diagnostics: each text
// with its partner (the line text with the train texts beside it, a train text with its line
// text), the open ones as the editor holds them, the others as they are on disk.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/lsp_diagnostics.h"
#include "driver/lsp_text.h"
#include "inspect/kilometre_references.h"
#include "platform/file_system.h"
#include "scenario/record_kinds.h"

namespace compila {

struct OpenDocument {
  std::string uri;
  std::string path;
  SourceText which = SourceText::line;
  EditorText text;
  int version = 0;
};

// A diagnostic as published: the protocol's JSON, and what code actions and the definition
// of a record need of it.
struct PublishedDiagnostic {
  nlohmann::json lsp;
  int line = 0;                           // 0-based line in its text
  std::optional<nlohmann::json> related;  // a Location
  std::optional<nlohmann::json> fix;      // {title, edit: WorkspaceEdit}
};

class Workspace {
 public:
  Workspace(FileSystem& fs, std::string explain_base)
      : fs_(fs), explain_base_(std::move(explain_base)) {}

  OpenDocument& open(const std::string& uri, std::string utf8, int version);
  OpenDocument* find(const std::string& uri);
  void close(const std::string& uri);

  // Compiles the texts `uri` belongs with; gives the params of one publishDiagnostics for
  // each text concerned (the partners beside it included).
  std::vector<nlohmann::json> diagnose(const std::string& uri);

  const std::vector<PublishedDiagnostic>& diagnostics_of(const std::string& uri) const;
  const std::vector<KmReference>& references_of(const std::string& uri) const;
  const std::map<std::string, std::vector<PublishedDiagnostic>>& all_published() const {
    return published_;
  }

  // The text `uri` compiles with: its partner's bytes and path ("" for the stand-in).
  std::pair<std::string, std::string> partner_of(const OpenDocument& doc);

 private:
  struct Text {
    std::string uri;
    std::string path;
    EditorText text;
    bool stand_in = false;
  };
  Text text_at(const std::string& path);
  nlohmann::json to_lsp(const EditorDiagnostic& d, const Text& own, const Text& line,
                        const Text& train, PublishedDiagnostic& stored) const;

  FileSystem& fs_;
  std::string explain_base_;
  std::map<std::string, OpenDocument> documents_;
  std::map<std::string, std::vector<PublishedDiagnostic>> published_;
  std::map<std::string, std::vector<KmReference>> references_;
};

}  // namespace compila
