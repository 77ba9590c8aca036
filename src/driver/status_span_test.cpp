// A status that a record raises stands at the bytes it concerns, a value or the keyword:
// the printer underlines them all and the JSON gives their first and end column, in either
// language.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "testing/cli_test_support.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::scrivi;

// A line text without a fault, for the cases whose fault lies in the train text. Its length of
// 10000 keeps the positions the cases use, up to the signal at 9000, inside the line, since a
// second status would fail the test.
constexpr const char* kLine = "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n[fine]\r\n";
// The train text for the cases whose fault lies in the line text. Its station stands at 1000, a
// multiple of 50, where the first case's 1025 is refused with status 8.
constexpr const char* kTrain =
    "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n"
    "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
    "[fine]\r\n";

// One pair of texts with both renderings of its status. Columns count from 1 and the end column is
// the one after the last character: in "stazione,  1025" the number follows 8 letters, a comma and
// two blanks, so it runs from column 12 to end column 16 and gets the four marks "^~~~".
struct Case {
  const char* name;
  std::string line;
  std::string train;
  std::vector<std::string> lang;  // {"--lang", "it"} or nothing
  // The one diagnostic with a status, "{L}" and "{T}" standing for the two paths.
  std::string json;
  // What the printer tells of it: its line, the source line and the caret.
  std::string text;
};

// Works on its own copy of the expected text and fills in the paths, which are known only once the
// test has its folder. A mark may occur several times: the case of the taken cell has "{L}" three
// times in its text and three times in its JSON.
std::string with_paths(std::string s, const std::string& line, const std::string& train) {
  for (const auto& [mark, path] :
       {std::pair<std::string, std::string>{"{L}", line}, {"{T}", train}}) {
    // The search resumes after the path just put in. Resuming at its start would loop forever on a
    // path that itself contains the mark.
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + path.size())) {
      s.replace(at, mark.size(), path);
    }
  }
  return s;
}

// Built once, at the first call. The numbers sit just past a limit or stop short: 156 is one above
// the highest gradient, 155; 40000 exceeds 32767, the most a signed 16-bit field holds; the last
// text stops after 22, with neither a line ending nor "[fine]", so the status for the absent value
// 4 falls on the last field there is. With two captions at 500 the second is refused at its
// keyword, 19 characters and so end column 20, and the first is told as the related record.
const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"a value off the grid",
       kLine,
       "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n"
       "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
       "[fine]\r\n",
       {},
       R"({"severity":"error","code":"8","status":8,"file":"{T}","line":4,"column":12,)"
       R"("end_column":16,"field":"station value 1, position","position":1025,"cell":null,)"
       R"("message":"1025 is not a multiple of 50","related":[],"notes":[],"fix":null})",
       "{T}:4:12: error: station value 1, position: 1025 is not a multiple of 50 [8] (1025 m)\n"
       "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\n"
       "           ^~~~\n"},
      {"the same in Italian",
       kLine,
       "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n"
       "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
       "[fine]\r\n",
       {"--lang", "it"},
       R"({"severity":"error","code":"8","status":8,"file":"{T}","line":4,"column":12,)"
       R"("end_column":16,"field":"stazione valore 1, posizione","position":1025,"cell":null,)"
       R"("message":"1025 non è un multiplo di 50","related":[],"notes":[],"fix":null})",
       "{T}:4:12: errore: stazione valore 1, posizione: 1025 non è un multiplo di 50 [8] "
       "(1025 m)\n"
       "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\n"
       "           ^~~~\n"},
      {"a cell taken, at the keyword",
       "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\n"
       "cartello_indicatore,   500,   (A)\r\ncartello_indicatore,   500,   (B)\r\n[fine]\r\n",
       kTrain,
       {},
       R"({"severity":"error","code":"6","status":6,"file":"{L}","line":5,"column":1,)"
       R"("end_column":20,"field":null,"position":500,"cell":null,"message":"a sign )"
       R"(caption's cell is already taken by the sign caption at {L}:4","related":)"
       R"([{"file":"{L}","line":4,"column":1,"end_column":20,"message":"the record )"
       R"(that holds the cell"}],"notes":[],"fix":null})",
       "{L}:5:1: error: a sign caption's cell is already taken by the sign caption at "
       "{L}:4 [6] (500 m)\n"
       "cartello_indicatore,   500,   (B)\n"
       "^~~~~~~~~~~~~~~~~~~\n"
       "{L}:4:1: note: the record that holds the cell\n"
       "cartello_indicatore,   500,   (A)\n"
       "^~~~~~~~~~~~~~~~~~~\n"},
      {"a value outside its range",
       "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\npendenza, 0, 156\r\n[fine]\r\n",
       kTrain,
       {},
       R"({"severity":"error","code":"25","status":25,"file":"{L}","line":4,"column":14,)"
       R"("end_column":17,"field":"gradient value 2, gradient","position":null,"cell":null,)"
       R"("message":"156 per mille is outside its range (from -100 to 155 per mille): the )"
       R"(compilation refuses the record with status 25","related":[],"notes":[],"fix":null})",
       "{L}:4:14: error: gradient value 2, gradient: 156 per mille is outside its range (from "
       "-100 to 155 per mille): the compilation refuses the record with status 25 [25]\n"
       "pendenza, 0, 156\n"
       "             ^~~\n"},
      {"a number wider than its field",
       kLine,
       "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\nsabbia,  40000\r\n"
       "[fine]\r\n",
       {"--lang", "it"},
       R"({"severity":"error","code":"25","status":25,"file":"{T}","line":4,"column":10,)"
       R"("end_column":15,"field":"sabbia valore 1, valore","position":null,"cell":null,)"
       R"("message":"il numero 40000 non entra in un campo a 16 bit","related":[],"notes":[],)"
       R"("fix":null})",
       "{T}:4:10: errore: sabbia valore 1, valore: il numero 40000 non entra in un campo a 16 "
       "bit [25]\n"
       "sabbia,  40000\n"
       "         ^~~~~\n"},
      {"a text that ends inside a record, at its last field",
       kLine,
       "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\nsegnale, 9000, 1, 22",
       {},
       R"({"severity":"error","code":"25","status":25,"file":"{T}","line":4,"column":19,)"
       R"("end_column":21,"field":null,"position":null,"cell":null,"message":"the text ends )"
       R"(before signal value 4, s2","related":[],"notes":[],"fix":null})",
       "{T}:4:19: error: the text ends before signal value 4, s2 [25]\n"
       "segnale, 9000, 1, 22\n"
       "                  ^~\n"},
  };
  return all;
}

// Runs "check" twice on the same two files, first for the printed text and then with --json, so
// that both outputs are held against the same fault.
TEST(StatusSpan, AStatusStandsAtTheBytesItConcernsInTextAndJson) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Cartella in;
    // Both names begin with the same line name, X, and carry the endings by which text_named tells
    // a line text from a train text.
    const std::string l = in.file("X_linea.txt");
    const std::string t = in.file("X_T-.txt");
    scrivi(l, c.line);
    scrivi(t, c.train);
    // A copy, because the cases are shared and constant. The language option, if any, comes before
    // the command.
    std::vector<std::string> args = c.lang;
    for (const std::string& a : {std::string("check"), l, t}) args.push_back(a);
    const test::Esito text = esegui(args);
    EXPECT_EQ(text.codice, 1);
    // Looked for as a part of the error output, so other messages around it do not matter.
    EXPECT_NE(text.err.find(with_paths(c.text, l, t)), std::string::npos) << text.err;

    args.push_back("--json");
    const test::Esito json = esegui(args);
    const nlohmann::json listing = nlohmann::json::parse(json.out);
    std::vector<nlohmann::json> with_status;
    for (const nlohmann::json& d : listing["diagnostics"]) {
      // Diagnostics without a status may be listed too; they are left out of the count.
      if (!d["status"].is_null()) with_status.push_back(d);
    }
    // Must stop the test here, because the comparison below reads element 0.
    ASSERT_EQ(with_status.size(), 1u) << json.out;
    // The paths go into the expected JSON as JSON strings do (a Windows path's backslashes).
    const auto in_json = [](const std::string& path) {
      const std::string quoted = nlohmann::json(path).dump();
      // Drops the quotes that dump puts around the path: the marks already stand inside JSON
      // strings, one of them in the middle of a message.
      return quoted.substr(1, quoted.size() - 2);
    };
    // Compares parsed values, so key order and spacing are free, but a missing or additional key
    // fails.
    EXPECT_EQ(with_status[0], nlohmann::json::parse(with_paths(c.json, in_json(l), in_json(t))));
  }
}

}  // namespace
}  // namespace compila
