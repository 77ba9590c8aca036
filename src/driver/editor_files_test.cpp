// The editors' files name every record of the one table: the VS Code grammar looks for a
// keyword word of each record, the Notepad++ language lists a keyword that each canonical keyword
// begins with, and the extension's manifest names the language and the server command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

#include "scenario/record_kinds.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

const std::string kEditors = std::string(COMPILA_SOURCE_DIR) + "/editors/";

TEST(EditorFiles, TheGrammarLooksForEveryRecordsWords) {
  const nlohmann::json grammar = nlohmann::json::parse(
      test::read_file(kEditors + "vscode/syntaxes/compila-scenario.tmLanguage.json"));
  const std::string begin = grammar["repository"]["record"]["begin"];
  const size_t open = begin.find("(?:");
  const std::string words = begin.substr(open + 3, begin.find(')', open) - open - 3);
  std::vector<std::string> listed;
  std::stringstream in(words);
  for (std::string w; std::getline(in, w, '|');) listed.push_back(w);
  // A field that holds any listed word is shown as a keyword: one word of each record will do.
  const auto has = [&](std::string_view w) {
    return !w.empty() && std::find(listed.begin(), listed.end(), std::string(w)) != listed.end();
  };
  for (const RecordKind& kind : record_kinds()) {
    EXPECT_TRUE(has(kind.word_1) || has(kind.word_2)) << kind.name;
  }
}

TEST(EditorFiles, NotepadPlusPlusListsAKeywordForEveryRecord) {
  const std::string udl = test::read_file(kEditors + "notepad++/compila_scenario.xml");
  const std::smatch m = [&] {
    std::smatch found;
    std::regex_search(udl, found, std::regex("<Keywords name=\"Keywords1\">([^<]*)</Keywords>"));
    return found;
  }();
  ASSERT_EQ(m.size(), 2u);
  // Quoted keywords of several words, and single words.
  const std::string list = std::regex_replace(m[1].str(), std::regex("&quot;"), "\"");
  std::vector<std::string> keywords;
  const std::regex token("\"([^\"]*)\"|(\\S+)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), token);
       it != std::sregex_iterator(); ++it) {
    keywords.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  for (const RecordKind& kind : record_kinds()) {
    const bool found = std::any_of(keywords.begin(), keywords.end(), [&](const std::string& k) {
      return std::string_view(kind.keyword).starts_with(k);
    });
    EXPECT_TRUE(found) << kind.keyword;
  }
}

TEST(EditorFiles, TheExtensionNamesTheLanguageAndStartsTheServer) {
  const nlohmann::json manifest =
      nlohmann::json::parse(test::read_file(kEditors + "vscode/package.json"));
  const nlohmann::json& language = manifest["contributes"]["languages"][0];
  EXPECT_EQ(language["id"], "compila-scenario");
  EXPECT_EQ(language["filenamePatterns"], nlohmann::json({"*_linea.txt", "*-.txt"}));
  EXPECT_EQ(
      manifest["contributes"]["configuration"]["properties"]["compila.server.path"]["default"],
      "compila_scenario");
  EXPECT_EQ(
      manifest["contributes"]["configuration"]["properties"]["compila.server.arguments"]["default"],
      nlohmann::json({"lsp"}));
}

}  // namespace
}  // namespace compila
