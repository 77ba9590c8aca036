// Files that are no source texts of the kind they are given as are refused before a field is
// read, with one short message that says what the file is and what to give instead.
#include "driver/text_guards.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "testing/cli_test_support.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

using test::Folder;
using test::run_program;
using test::write_file;

// One refusal: the bytes of the two files, and the text the program must print for them. The
// contents are std::string because some rows hold NUL bytes; `name` serves the trace of a failing
// row.
struct Refused {
  const char* name;
  std::string line;
  std::string train;
  const char* message;  // the one line on standard error, {L} and {T} for the two paths
};

// The search goes on after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty text is found at every place, and the loop would not
// end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// These two stay above `kRefused`, which is built from them: namespace-scope objects of one file
// are initialized in the order they are defined.
const std::string kLinea = test::kLinea;
const std::string kTreno = test::kTreno;

// The binary and UTF-16 rows pass a length, since a string built from the bare literal would stop
// at its first NUL. The six bytes of the UTF-16 row are the mark FF FE, then `[` and `g` at two
// bytes each.
const Refused kRefused[] = {
    {"swapped", kTreno, kLinea,
     "compila_scenario: error: the two texts are swapped: '{L}' is the train text and '{T}' the "
     "line text; give the line text first, then the train text\n"},
    {"train_given_as_line", kTreno, kTreno,
     "compila_scenario: error: '{L}' is a train text, not a line text: give the line text first, "
     "then the train text\n"},
    {"line_given_as_train", kLinea, kLinea + " ",
     "compila_scenario: error: '{T}' is a line text, not a train text: give the line text first, "
     "then the train text\n"},
    {"binary", std::string("\x01\x02\0\x03", 4), kTreno,
     "compila_scenario: error: '{L}' is a binary file, not a line text\n"},
    {"semicolons", replaced(kLinea, ",", ";"), kTreno,
     "compila_scenario: error: the records of '{L}' separate their values with `;`: the reader "
     "separates fields with commas only; put a comma where each `;` is\n"},
    {"tabs", kLinea, replaced(kTreno, ",", "\t"),
     "compila_scenario: error: the records of '{T}' separate their values with tabs: the reader "
     "separates fields with commas only; put a comma between the values\n"},
    {"byte_order_mark", "\xEF\xBB\xBF" + kLinea, kTreno,
     "compila_scenario: error: '{L}' begins with a byte-order mark (UTF-8): save it as "
     "Windows-1252, without one\n"},
    {"utf16", kLinea, std::string("\xFF\xFE[\0g\0", 6),
     "compila_scenario: error: '{T}' is saved as UTF-16: save it as Windows-1252\n"},
};

// Each row goes through three commands that must refuse it in the same words, then through `check
// --json`.
TEST(TextGuards, FilesThatAreNoTextsOfTheirKindAreRefusedWithOneMessage) {
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.name);
    // A new folder for each row, so that the file list checked below speaks of this row alone.
    Folder in;
    const std::string line = in.file("X_linea.txt");
    const std::string train = in.file("X_T-.txt");
    write_file(line, r.line);
    write_file(train, r.train);
    // The paths exist only once the folder does, which is why the table holds {L} and {T} in their
    // place.
    const std::string message = replaced(replaced(r.message, "{L}", line), "{T}", train);
    for (const char* command : {"check", "compile", "plot"}) {
      SCOPED_TRACE(command);
      // The names given, so that no name rule speaks first.
      std::vector<std::string> args{command, line, train, "--linea", "X", "--treno", "T"};
      // `check` runs without an output. The names given to the other two, `out` and `p.svg`, must
      // not turn up in the folder afterwards.
      if (std::string(command) != "check") {
        args.push_back("-o");
        args.push_back(in.file(std::string(command) == "plot" ? "p.svg" : "out"));
      }
      const test::Outcome e = run_program(args);
      EXPECT_EQ(e.code, 1);
      // The whole stream is compared, so a diagnostic added before or after the message fails the
      // test.
      EXPECT_EQ(e.err, message);
      EXPECT_EQ(e.out, "");
    }
    // A refused run leaves nothing behind: after the three commands the folder holds the two
    // inputs and no output. The list is compared in order, `T` before `l` as in byte order.
    EXPECT_EQ(in.files(), (std::vector<std::string>{"X_T-.txt", "X_linea.txt"}));
    const test::Outcome json = run_program({"check", line, train, "--json"});
    EXPECT_EQ(json.code, 1);
    const nlohmann::json j = nlohmann::json::parse(json.out);
    // This has to stop the test on failure: `j` is const, and indexing a const json array past its
    // end is undefined.
    ASSERT_EQ(j["diagnostics"].size(), 1u);
    EXPECT_EQ(j["diagnostics"][0]["severity"], "error");
  }
}

// The compiled files come from a real compilation into the folder of the texts. Each then stands
// in for one text while the other stays good, so the message must name the kind expected in that
// place.
TEST(TextGuards, ACompiledFileGivenAsATextIsNamedAndNeverEchoed) {
  Folder in;
  const std::string line = in.file("X_linea.txt");
  const std::string train = in.file("X_T-.txt");
  write_file(line, kLinea);
  write_file(train, kTreno);
  ASSERT_EQ(run_program({"compile", line, train, "-o", in.path()}).code, 0);
  const test::Outcome geometry =
      run_program({"check", in.file("X_linea.dat"), train, "--linea", "X"});
  EXPECT_EQ(geometry.code, 1);
  // Equality over the whole stream is also the proof that no byte of the compiled file is echoed.
  EXPECT_EQ(geometry.err, "compila_scenario: error: '" + in.file("X_linea.dat") +
                              "' is a compiled file of the simulator, not a line text: give the "
                              "line text (LINE_linea.txt) it was compiled from\n");
  const test::Outcome cells = run_program({"check", line, in.file("X_T.dat"), "--treno", "T"});
  EXPECT_EQ(cells.err, "compila_scenario: error: '" + in.file("X_T.dat") +
                           "' is a compiled file of the simulator, not a train text: give the "
                           "train text (LINE_TRAIN-.txt) it was compiled from\n");
}

// Three cases: the dash is lost (`X_T.txt` for `X_T-.txt`), the extension is lost (`X_linea` for
// `X_linea.txt`), and no file is near enough to suggest.
TEST(TextGuards, AMissingTextSuggestsTheNameTheAuthorMeant) {
  Folder in;
  write_file(in.file("X_linea.txt"), kLinea);
  write_file(in.file("X_T-.txt"), kTreno);
  const test::Outcome dash = run_program({"check", in.file("X_linea.txt"), in.file("X_T.txt")});
  EXPECT_EQ(dash.code, 1);
  EXPECT_EQ(dash.err, "compila_scenario: error: cannot read '" + in.file("X_T.txt") +
                          "': no such file; did you mean '" + in.file("X_T-.txt") + "'?\n");
  const test::Outcome extension = run_program({"check", in.file("X_linea"), in.file("X_T-.txt")});
  EXPECT_EQ(extension.err, "compila_scenario: error: cannot read '" + in.file("X_linea") +
                               "': no such file; did you mean '" + in.file("X_linea.txt") + "'?\n");
  // `X_linea.txt` is there and differs by one letter, yet it must not be offered: another line's
  // name is not a near name.
  const test::Outcome none = run_program({"check", in.file("Y_linea.txt"), in.file("X_T-.txt")});
  EXPECT_EQ(none.err, "compila_scenario: error: cannot read '" + in.file("Y_linea.txt") +
                          "': no such file\n");
}

// A line longer than anyone reads is echoed cut to its first 160 bytes, whatever the
// diagnostic.
TEST(TextGuards, EveryEchoedLineIsCutTo160Bytes) {
  Folder in;
  const std::string line = in.file("X_linea.txt");
  const std::string train = in.file("X_T-.txt");
  write_file(line, kLinea);
  // The misspelled `stazone` makes the reader report the record and echo its line, which is 9 +
  // 5000 bytes long.
  write_file(train, "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n" +
                        std::string(test::kStazione) + "stazone, " + std::string(5000, '7') +
                        "\r\n");
  const test::Outcome e = run_program({"check", line, train});
  EXPECT_EQ(e.code, 1);
  // The newline in front finds the echoed line itself, not a mention of the word inside the
  // message.
  const size_t echoed = e.err.find("\nstazone, ");
  ASSERT_NE(echoed, std::string::npos) << e.err;
  const size_t end = e.err.find('\n', echoed + 1);
  // `stazone, ` takes 9 bytes, so 151 sevens fill the 160; the dots come on top of them.
  EXPECT_EQ(e.err.substr(echoed + 1, end - echoed - 1),
            "stazone, " + std::string(151, '7') + "...");
  // The bound on the whole output shows that no other part of it repeats the 5009 bytes.
  EXPECT_LT(e.err.size(), 1000u);
}

}  // namespace
}  // namespace compila
