// Under --lang it every message of ours is Italian: texts with one fault of every kind (every
// kind of warning and the statuses a text can raise) are checked, compiled and told with no
// English word of the program's own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "testing/cli_test_support.h"
#include "testing/english_words.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::scrivi;

constexpr const char* kGenerale = "[generale]\r\nlunghezza percorso,    10000\r\n";
constexpr const char* kAlfa =
    "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n";
constexpr const char* kTreno0 = "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n";

// Pieces joined by appending: GCC 12 warns falsely about literal-plus-string chains.
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (const std::string_view p : pieces) out.append(p);
  return out;
}
std::string line(std::string_view route) {
  return cat({kGenerale, "[curve]\r\n", route, "[fine]\r\n"});
}
std::string train(std::string_view body) {
  return cat({kTreno0, kAlfa, body, "[fine]\r\n"});
}

std::string many_spans_and_captions() {
  std::string text = cat({kGenerale, "[curve]\r\n"});
  for (int k = 1; k <= 81; ++k) {
    const std::string at = std::to_string(100 * k);
    text += cat({"montagna, ", at, ", ", std::to_string(100 * k + 50), ", 1\r\n"});
    text += cat({"cartello_indicatore, ", at, ", (A)\r\n"});
  }
  return text + "[fine]\r\n";
}

std::string many_stations() {
  std::string text = kTreno0;
  for (int k = 0; k < 80; ++k) {
    text += cat({"stazione, ", std::to_string(1000 + 500 * k),
                 ", 2, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 41, 0, S\r\n"});
  }
  return text + "[fine]\r\n";
}

struct Case {
  const char* name;
  std::string line;
  std::string train;
  std::vector<const char*> codes;  // what standard error must show, "[code]"
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"warnings",
       cat({kGenerale,
            "lunghezza percorso,    10000\r\n"
            "pendenza, 0, 0\r\n"
            "[curve]\r\n"
            "sfondo due, 3\r\n"
            "velocita, 0, 100\r\n"
            "pendenzza, 200, 3\r\n"
            "pendenza, 300, 300\r\n"
            "pendenza, 200, 2\r\n"
            "curvad4, 1000, 100, 5\r\n"
            "curvad4, 2000, 5.5\r\n"
            "montagna, 3000, 2900, 11\r\n"
            "cartello_indicatore,   500,   (A\tB)\r\n"
            "cartello_indicatore,   1500,   (\x01"
            "B)\r\n"
            "cartello_indicatore,   2500,   (\x81"
            "B)\r\n"
            "cartello_indicatore,   3500,   (CITT\xc3\x80)\r\n"
            "[fine]\r\n"}),
       cat({"[generale]\r\nvelocita,    100,   100\r\naderenza,    0,   30\r\n"
            "segnale, 3000, 1,1,1,1,1,1,1,1,1, 300\r\n",
            kAlfa,
            "stazione,  900,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "BETA\r\n"
            "orologio, 13, 40, 30\r\norologio, 13, 40, 30\r\n[fine]\r\n"}),
       {"[repeated-record]", "[misplaced-record]", "[other-text]", "[unknown-keyword]",
        "[narrowed-value]", "[order]", "[value-count]", "[number-format]", "[tab]",
        "[control-byte]", "[not-windows-1252]", "[utf8]", "[25]", "[22]"}},
      {"empty", "", train(""), {"[empty-text]"}},
      // A binary text is refused before it is read, and the refusal has no code.
      {"binary",
       line(""),
       std::string("[generale]\r\n\0\0", 14),
       {"è un file binario, non un testo del treno"}},
      {"no station", line(""), "[generale]\r\nvelocita,    0,   100\r\n", {"[no-station]"}},
      {"route too long",
       "[generale]\r\nlunghezza percorso,    2000000\r\n[curve]\r\n",
       train(""),
       {"[1]"}},
      {"repetition from",
       cat({kGenerale, "ripetizione segnali 4 codici, 25, 0\r\n[curve]\r\n"}),
       train(""),
       {"[3]"}},
      {"repetition to",
       cat({kGenerale, "ripetizione segnali 4 codici, 0, 25\r\n[curve]\r\n"}),
       train(""),
       {"[4]"}},
      {"repetition codes, reference, curve",
       cat({kGenerale,
            "ripetizione segnali codici, 0, 50\r\nprogressiva chilometrica uno, 25, 0, 0\r\n"
            "[curve]\r\ncurvad, 100, 100\r\n"}),
       train(""),
       {"[5]", "[2]", "[103]"}},
      {"cells taken",
       line("indicatori_vmax, 500, 1,1,1,1,1,1,1,1\r\nindicatori_vmax, 500, 1,1,1,1,1,1,1,1\r\n"
            "cartello_indicatore,   600,   (A)\r\ncartello_indicatore,   600,   (B)\r\n"),
       train("abbattimento, 1350, 5\r\nsegnale, 3000, 1,1,1,1,1,1,1,1,1, 0\r\n"
             "segnale, 3000, 1,1,1,1,1,1,1,1,1, 0\r\n"
             "rallentamento, 5000, 50, 300, 0, 0, 0\r\nrallentamento, 5000, 50, 300, 0, 0, 0\r\n"
             "rallentamento, 1400, 50, 300, 0, 0, 0\r\nrallentamento, 1400, 50, 300, 0, 0, 0\r\n"),
       {"[21]", "[6]", "[7]", "[16]", "[17]", "[18]"}},
      {"station position",
       line(""),
       cat({kTreno0,
            "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "ALFA\r\n"}),
       {"[8]"}},
      {"station length",
       line(""),
       cat({kTreno0,
            "stazione,  1000,  2,  850,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "ALFA\r\n"}),
       {"[9]"}},
      {"stop cell and beyond the route",
       line(""),
       cat({kTreno0,
            "stazione,  0,  2,  100,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "ALFA\r\nvelocita, 20000, 100\r\n"}),
       {"[24]", "[15]"}},
      {"numbers out of their fields and a text cut short",
       line(""),
       cat({kTreno0, kAlfa, "orologio, 70000, 0, 0\r\nsabbia, 40000\r\n",
            "stazione,  3000,  300,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "BETA\r\nsegnale, 9000, 1, 2"}),
       {"[25]"}},
      {"no general part", "lunghezza percorso,    10000\r\n[curve]\r\n", train(""), {"[102]"}},
      {"cell 1",
       line("indicatori_vmax,   0,   0,   1,   0,   0,   0,   0,   0,   0\r\n"),
       train(""),
       {"[1251]"}},
      {"cell 1 marker", line(""), train("rallentamento, 0, 50, 100, 0, 0, 0\r\n"), {"[1250]"}},
      {"slowdown end and approach",
       line(""),
       train("segnale, 6000, 1,1,1,1,1,1,1,1,1, 0\r\nrallentamento, 5500, 50, 500, 0, 0, 0\r\n"
             "segnale, 6650, 1,1,1,1,1,1,1,1,1, 0\r\nrallentamento, 8000, 50, 100, 0, 1, 0\r\n"),
       {"[19]", "[20]"}},
      {"finishing pass",
       "[generale]\r\nlunghezza percorso,    30000\r\n[curve]\r\n[fine]\r\n",
       cat({kTreno0, kAlfa,
            "segnale, 18350, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 18400, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 18450, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 19650, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 19700, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 19750, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 20350, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 20400, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 20450, 1,1,1,1,1,1,1,1,1, 0\r\nrallentamento, 20000, 50, 1000, 0, 0, 0\r\n"
            "[fine]\r\n"}),
       {"[11]", "[12]", "[13]"}},
      {"too many spans and captions", many_spans_and_captions(), train(""), {"[26]", "[27]"}},
      {"letter case, beyond the end, short slowdown, unusual values, station names",
       cat({kGenerale, "Progressiva Chilometrica Uno,  0,  91000,  0\r\n[curve]\r\n",
            "curvas2,  12000,  300\r\n[fine]\r\n"}),
       train("velocita, 1000,  127\r\nvelocita, 2000,  400\r\nsabbia,  \r\n"
             "stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  45,  0,  "
             "ALFA\r\n"
             "stazione,  5000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  50,  0,  "
             "\r\n"
             "rallentamento,   6000,    50,  20, 0,  1,  50\r\n"),
       {"[letter-case]", "[beyond-route-end]", "[slowdown-length]", "[rounded-value]",
        "[unusual-value]", "[empty-value]", "[station-name]"}},
      {"no general part in the train text", line(""), "velocita, 0, 100\r\n", {"[missing-record]"}},
      {"too many stations",
       "[generale]\r\nlunghezza percorso,    60000\r\n[curve]\r\n[fine]\r\n",
       many_stations(),
       {"[10]"}},
  };
  return all;
}

// The English words of ours in `text`, once the paths of the two texts are taken out.
std::vector<std::string> english(std::string text, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, from)) {
      out.append(text, from, at - from);
      out += 'F';
      from = at + path.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
  }
  return test::english_words_in(text);
}

TEST(ItalianRun, EveryFaultIsToldWithNoEnglishWordOfOurs) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Cartella in;
    const std::string l = in.file("X_linea.txt");
    const std::string t = in.file("X_T-.txt");
    scrivi(l, c.line);
    scrivi(t, c.train);
    const test::Esito check = esegui({"--lang", "it", "check", l, t});
    for (const char* code : c.codes) {
      EXPECT_NE(check.err.find(code), std::string::npos) << code << "\n" << check.err;
    }
    EXPECT_EQ(english(check.err + check.out, {l, t, in.path()}), std::vector<std::string>{})
        << check.err;
    Cartella out;
    const test::Esito compile =
        esegui({"--lang", "it", "compile", l, t, "-o", out.path(), "--keep-going"});
    EXPECT_EQ(english(compile.err + compile.out, {l, t, in.path(), out.path()}),
              std::vector<std::string>{})
        << compile.err;
  }
}

}  // namespace
}  // namespace compila
