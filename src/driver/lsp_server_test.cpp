/*
 * Drives the language server in memory, one client message at a time, and checks the JSON it
 * writes back. A message goes in as a ready-made frame, the server writes framed answers to a
 * string stream, and these are parsed into JSON again before the call returns. Diagnostics come
 * when a test asks for the compilation itself, so neither the reading thread nor the debounce
 * takes part. The fixture puts a line text and a train text in one folder and performs the
 * initialize handshake; a test then opens the line text. Expected positions count lines from 0,
 * while the quoted messages count them from 1.
 */
#include "driver/lsp_server.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/lsp_uri.h"
#include "platform/native_file_system.h"
#include "testing/cli_test_support.h"

namespace compila {
namespace {

using nlohmann::json;

// Two sign captions in one cell (line 6 and 7) and a line of 10000 m with its kilometres
// counted from 91000 m; a train with a station far beyond the line's end (line 4).
constexpr const char* kLinea =
    "[generale]\r\nlunghezza percorso,    10000\r\n"
    "progressiva chilometrica uno,    0,    91000,    0\r\n[curve]\r\n"
    "curvad4,   2000,   500\r\n"
    "cartello_indicatore,  5000,   (PONTE)\r\n"
    "cartello_indicatore,  5000,   (FIUME)\r\n[fine]\r\n";
constexpr const char* kTreno =
    "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n"
    "stazione,  20000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
    "[fine]\r\n";

// One client session on the server, message by message.
class Session {
 public:
  // The empty second option makes the debounce zero, which changes nothing here because `compile`
  // calls the server directly.
  explicit Session(const std::string& folder)
      : server_(native_file_system(), out_, {"file:///ref.md", {}}) {
    (void)folder;
  }
  // Sends a message; gives every message the server wrote in answer.
  std::vector<json> send(json message) {
    message["jsonrpc"] = "2.0";
    // The body skips the reading of headers on its way in; framing is exercised only on what the
    // server writes, in `written`.
    server_.on_frame({FrameStatus::message, message.dump(), ""});
    return written();
  }
  std::vector<json> compile() {
    server_.compile_pending();
    return written();
  }
  // Ids count up from 1, and the answer is picked by its id because the server may write other
  // messages in the same go. Those others are dropped, and a request without an answer gives null.
  json request(const std::string& method, json params) {
    for (json& m : send({{"id", ++id_}, {"method", method}, {"params", std::move(params)}})) {
      if (m.contains("id") && m["id"] == id_) return m;
    }
    return nullptr;
  }
  // Whatever the server writes in answer is discarded, so diagnostics must be fetched with
  // `compile` afterwards.
  void notify(const std::string& method, json params) {
    send({{"method", method}, {"params", std::move(params)}});
  }
  LspServer& server() { return server_; }

 private:
  std::vector<json> written() {
    std::istringstream in(out_.str());
    // Emptied after the copy is taken, so that the next call sees only messages written since this
    // one.
    out_.str("");
    std::vector<json> out;
    // The loop stops at the first frame that is not a message, which is normally the end of the
    // copied output.
    for (Frame f = read_frame(in); f.status == FrameStatus::message; f = read_frame(in))
      out.push_back(json::parse(f.body));
    return out;
  }
  // Must stay above `server_`: members are built in the order of declaration, and the server holds
  // a reference to this stream.
  std::ostringstream out_;
  LspServer server_;
  int id_ = 0;
};

// The diagnostics published for `uri`, the last time.
json published(const std::vector<json>& messages, const std::string& uri) {
  // Stays null when nothing was published for `uri`, and becomes an empty array when an empty list
  // was. Both have size 0, so a size check alone does not tell them apart.
  json found;
  for (const json& m : messages) {
    if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri)
      found = m["params"]["diagnostics"];
  }
  return found;
}

// Both numbers count from 0: at(6, 0) is the start of the text's seventh line.
json at(int line, int character) {
  return {{"line", line}, {"character", character}};
}

class LspServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both texts are on disk before the server starts work, because it looks for a text's partners
    // in the folder. Only the line text is opened later; the train text is read from its file.
    test::write_file(dir_.file("Valle_linea.txt"), kLinea);
    test::write_file(dir_.file("Valle_R 1-.txt"), kTreno);
    line_uri_ = uri_of_path(dir_.file("Valle_linea.txt"));
    train_uri_ = uri_of_path(dir_.file("Valle_R 1-.txt"));
    // Has to come first: a request sent before initialize is refused with -32002.
    ASSERT_TRUE(s_.request("initialize", json::object()).contains("result"));
    s_.notify("initialized", json::object());
  }
  // Opens the line text, by default with the same content as its file, and gives the messages of
  // the first compilation.
  std::vector<json> open_line(const std::string& text = kLinea) {
    s_.notify("textDocument/didOpen", {{"textDocument",
                                        {{"uri", line_uri_},
                                         {"languageId", "compila-scenario"},
                                         {"version", 1},
                                         {"text", text}}}});
    return s_.compile();
  }
  json doc() const { return {{"uri", line_uri_}}; }

  test::Folder dir_;
  Session s_{""};
  std::string line_uri_;
  std::string train_uri_;
};

TEST_F(LspServerTest, TellsEachFaultOnItsOwnTextWithTheConflictingRecord) {
  const std::vector<json> messages = open_line();
  const json line = published(messages, line_uri_);
  ASSERT_EQ(line.size(), 1u) << line.dump();
  EXPECT_EQ(line[0]["code"], "6");
  EXPECT_EQ(line[0]["severity"], 1);
  // Only the keyword is underlined: `cartello_indicatore` has 19 characters, so the range ends at
  // 19.
  EXPECT_EQ(line[0]["range"], json({{"start", at(6, 0)}, {"end", at(6, 19)}}));
  EXPECT_EQ(line[0]["codeDescription"]["href"], "file:///ref.md#status-6");
  EXPECT_EQ(line[0]["relatedInformation"][0]["location"]["uri"], line_uri_);
  // The related place is the first caption, which took the cell, one line above the faulty one.
  EXPECT_EQ(line[0]["relatedInformation"][0]["location"]["range"]["start"], at(5, 0));
  // The station beyond the line's end only shows with both texts: told on the train text.
  const json train = published(messages, train_uri_);
  ASSERT_EQ(train.size(), 1u) << train.dump();
  EXPECT_EQ(train[0]["code"], "15");
  EXPECT_EQ(train[0]["range"]["start"]["line"], 3);

  // Go to definition from the second caption reaches the first; references come back.
  const json definition =
      s_.request("textDocument/definition", {{"textDocument", doc()}, {"position", at(6, 3)}});
  EXPECT_EQ(definition["result"][0]["range"]["start"], at(5, 0));
  const json references =
      s_.request("textDocument/references", {{"textDocument", doc()},
                                             {"position", at(5, 3)},
                                             {"context", {{"includeDeclaration", true}}}});
  EXPECT_EQ(references["result"][0]["range"]["start"], at(6, 0));

  // Formatting waits until the error is mended.
  const json refused =
      s_.request("textDocument/formatting", {{"textDocument", doc()}, {"options", json::object()}});
  // The protocol's RequestFailed: the request was well formed but could not be carried out.
  EXPECT_EQ(refused["error"]["code"], -32803);
  EXPECT_EQ(refused["error"]["message"],
            "not formatted: Valle_linea.txt:7 has an error to mend first: a sign caption's cell is "
            "already taken by the sign caption at Valle_linea.txt:6");
}

TEST_F(LspServerTest, IncrementalEditsAreCompiledAndFixesOfferedAsCodeActions) {
  open_line();
  // "5000" of line 7 becomes "5500", and "curvad4" becomes the misspelt "cruvad4".
  s_.notify(
      "textDocument/didChange",
      {{"textDocument", {{"uri", line_uri_}, {"version", 2}}},
       {"contentChanges",
        json::array({{{"range", {{"start", at(6, 23)}, {"end", at(6, 24)}}}, {"text", "5"}},
                     {{"range", {{"start", at(4, 1)}, {"end", at(4, 3)}}}, {"text", "ru"}}})}});
  // The edit replaces character 23, the first zero of 5000, which starts at 22. With that caption
  // at 5500 the two no longer share a cell, so fault 6 is gone and only the misspelt keyword is
  // left.
  const json line = published(s_.compile(), line_uri_);
  ASSERT_EQ(line.size(), 1u) << line.dump();
  EXPECT_EQ(line[0]["code"], "unknown-keyword");
  // The list of diagnostics in the context is empty on purpose: the fix must come from what the
  // server kept when it published, not from what the client sends back.
  const json actions =
      s_.request("textDocument/codeAction", {{"textDocument", doc()},
                                             {"range", {{"start", at(4, 0)}, {"end", at(4, 0)}}},
                                             {"context", {{"diagnostics", json::array()}}}});
  ASSERT_GE(actions["result"].size(), 2u);
  const json fix = actions["result"][0];
  EXPECT_EQ(fix["title"], "write `curvad4`");
  // The edit replaces the whole word, characters 0 to 7, rather than the two swapped letters.
  EXPECT_EQ(fix["edit"]["changes"][line_uri_][0],
            json({{"range", {{"start", at(4, 0)}, {"end", at(4, 7)}}}, {"newText", "curvad4"}}));
  EXPECT_EQ(actions["result"][1]["command"]["command"], "compila.showInViewer");

  // A whole new text (full sync) replaces the edited one.
  s_.notify("textDocument/didChange", {{"textDocument", {{"uri", line_uri_}, {"version", 3}}},
                                       {"contentChanges", json::array({{{"text", kLinea}}})}});
  // The full text brings back both captions at 5000 and the right keyword, so fault 6 returns.
  const std::vector<json> again = s_.compile();
  EXPECT_EQ(published(again, line_uri_)[0]["code"], "6");
  for (const json& m : again) {
    if (m["params"]["uri"] == line_uri_) {
      // The version lets the client match diagnostics to the text it holds; the train text was
      // never opened, so it is left out of this check.
      EXPECT_EQ(m["params"]["version"], 3);
    }
  }
}

TEST_F(LspServerTest, HoverCompletionOutlineAndFormattingComeFromTheRecordTable) {
  std::string text = kLinea;
  // Eight characters before the bracket, `5000,` and three blanks, lies the second caption's
  // position. Moving it to 5500 clears the conflict, since formatting is refused while an error
  // stands.
  text.replace(text.find("(FIUME)") - 8, 4, "5500");
  open_line(text);
  // Character 12 is inside `2000`, which runs from 11 to 15. The kilometre follows from the line's
  // data: 91000 m at the start plus 2000 m is km 93+000.
  const json hover =
      s_.request("textDocument/hover", {{"textDocument", doc()}, {"position", at(4, 12)}});
  EXPECT_EQ(hover["result"]["contents"]["value"],
            "**curve value 1, start** (m)\n\n- 32-bit, from 0 to 1000000 m\n"
            "- the reader takes 2000; the file holds 2000\n- route cell 41, km 93+000\n");
  EXPECT_EQ(hover["result"]["range"], json({{"start", at(4, 11)}, {"end", at(4, 15)}}));

  // The cursor stands after `cu`, yet `pendenza` must be in the list: the server does not narrow
  // it by what is already typed.
  const json completion =
      s_.request("textDocument/completion", {{"textDocument", doc()}, {"position", at(4, 2)}});
  bool gradient = false;
  for (const json& item : completion["result"]["items"]) {
    if (item["label"] == "pendenza") {
      gradient = true;
      EXPECT_EQ(item["insertText"], "pendenza, ${1:position}, ${2:gradient}");
    }
    EXPECT_NE(item["label"], "stazione");  // a train record: not offered in a line text
  }
  EXPECT_TRUE(gradient);

  const json symbols = s_.request("textDocument/documentSymbol", {{"textDocument", doc()}});
  // One symbol only, though the text also holds two sign captions: these do not appear in the
  // outline.
  ASSERT_EQ(symbols["result"].size(), 1u);
  EXPECT_EQ(symbols["result"][0]["name"], "curvad4 500 m");
  EXPECT_EQ(symbols["result"][0]["detail"], "2000 m, route cell 41, km 93+000");

  const json edits =
      s_.request("textDocument/formatting", {{"textDocument", doc()}, {"options", json::object()}});
  ASSERT_TRUE(edits.contains("result")) << edits.dump();
  // The text has five records, and the edits come in text order: the first is the length, the last
  // the second caption.
  ASSERT_EQ(edits["result"].size(), 5u);
  EXPECT_EQ(edits["result"][0]["newText"], "lunghezza percorso,           10000");
  EXPECT_EQ(edits["result"][4]["newText"], "cartello_indicatore, 5500, (FIUME)");
}

TEST_F(LspServerTest, CharactersOutsideWindows1252AreToldWhereTheAuthorTypedThem) {
  std::string text = kLinea;
  text.replace(text.find("(FIUME)"), 7, "(CITTÀ \xE2\x86\x92 \xF0\x9F\x9A\x86)");
  // The bracket and the C in the search text single out the second caption, as the first one also
  // stands at 5000. Moved to 5500, it leaves only the two character faults to be told.
  text.replace(text.find("5000,   (C"), 4, "5500");
  const json line = published(open_line(text), line_uri_);
  ASSERT_EQ(line.size(), 2u) << line.dump();
  EXPECT_EQ(line[0]["code"], "not-windows-1252");
  EXPECT_EQ(line[0]["message"],
            "the character U+2192 is not in Windows-1252: the file cannot hold it and the "
            "compiler reads '?'");
  // The bracket stands at 30, so the arrow is at 37. The accented letter before it counts as one
  // although it takes two bytes in UTF-8.
  EXPECT_EQ(line[0]["range"], json({{"start", at(6, 37)}, {"end", at(6, 38)}}));
  // The train is one '?' for the compiler but two UTF-16 units for the editor, hence 39 to 41.
  EXPECT_EQ(line[1]["range"], json({{"start", at(6, 39)}, {"end", at(6, 41)}}));
  const json refused =
      s_.request("textDocument/formatting", {{"textDocument", doc()}, {"options", json::object()}});
  EXPECT_EQ(refused["error"]["message"],
            "not formatted: the text holds characters that Windows-1252 lacks");
}

TEST_F(LspServerTest, ShowInViewerAsksTheHookAndTellsItsAnswer) {
  open_line();
  const json r =
      s_.request("workspace/executeCommand",
                 {{"command", "compila.showInViewer"}, {"arguments", json::array({line_uri_, 4})}});
  // Without a viewer the command still succeeds; the refusal is told inside the result, not as a
  // protocol error.
  EXPECT_EQ(r["result"], json({{"shown", false},
                               {"message", "no viewer: this program serves no route viewer"}}));
  const json lens = s_.request("textDocument/codeLens", {{"textDocument", doc()}});
  EXPECT_EQ(lens["result"][0]["command"]["command"], "compila.showInViewer");
}

TEST(LspServer, RefusesWhatItCannotTakeWithAClearError) {
  Session s("");
  // The same empty params give -32602 after initialize, so the server checks its state before it
  // looks at the params.
  EXPECT_EQ(s.request("textDocument/hover", json::object())["error"]["code"], -32002);
  s.request("initialize", json::object());
  const json unknown = s.request("compila/nothing", json::object());
  EXPECT_EQ(unknown["error"],
            json({{"code", -32601}, {"message", "unknown method `compila/nothing`"}}));
  const json lacking = s.request("textDocument/hover", json::object());
  EXPECT_EQ(lacking["error"],
            json({{"code", -32602}, {"message", "the params lack `textDocument`"}}));
  // These params are complete, so the request gets as far as the search for the document, which no
  // didOpen has announced.
  const json closed = s.request("textDocument/hover",
                                {{"textDocument", {{"uri", "file:///x"}}}, {"position", at(0, 0)}});
  EXPECT_EQ(closed["error"]["message"], "the document file:///x is not open");
  EXPECT_EQ(s.request("shutdown", nullptr)["result"], nullptr);
  // After shutdown a request is an invalid one, whatever its params.
  EXPECT_EQ(s.request("textDocument/hover", json::object())["error"]["code"], -32600);
  s.notify("exit", nullptr);
  EXPECT_TRUE(s.server().finished());
  // Zero because shutdown came before exit; an exit alone would give 1.
  EXPECT_EQ(s.server().exit_code(), 0);
}

}  // namespace
}  // namespace compila
