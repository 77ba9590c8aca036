// The command line in Italian: chosen by --lang, or by the user's locale for the program
// itself; the diagnostics of a broken text and the help are pinned word for word.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/messages.h"
#include "testing/cli_test_support.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

struct BackToEnglish {
  ~BackToEnglish() { set_language(Language::english); }
};

// Line 4 holds a keyword that matches nothing; line 6 a caption in the cell of the one before.
constexpr const char* kBrokenLinea =
    "[generale]\r\n"
    "lunghezza percorso,    10000\r\n"
    "[curve]\r\n"
    "pendenzza,   200,   3\r\n"
    "cartello_indicatore,   500,   (A)\r\n"
    "cartello_indicatore,   500,   (B)\r\n"
    "[fine]\r\n";

using test::kTreno;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(linea(), kBrokenLinea);
    write_file(treno(), kTreno);
  }
  std::string linea() const { return in_.file("X_linea.txt"); }
  std::string treno() const { return in_.file("X_T-.txt"); }
  Folder in_;
  BackToEnglish back_;
};

constexpr const char* kItalianDiagnostics =
    ":4:1: errore: parola chiave: `pendenzza` non corrisponde ad alcun record: la lettura lo "
    "salta insieme ai valori che lo seguono; forse si intendeva `pendenza`? [unknown-keyword]\n"
    "pendenzza,   200,   3\n"
    "^~~~~~~~~\n";

TEST_F(LanguageTest, ABrokenTextIsToldInItalianWithLangIt) {
  const test::Outcome e = run_program({"--lang", "it", "check", linea(), treno()});
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.err, linea() + kItalianDiagnostics + linea() +
                       ":6:1: errore: la cella di una didascalia di cartello è già occupata: vi si "
                       "trova la didascalia di cartello (" +
                       linea() +
                       ":5) [6] (500 m)\n"
                       "cartello_indicatore,   500,   (B)\n^~~~~~~~~~~~~~~~~~~\n" +
                       linea() +
                       ":5:1: nota: il record che occupa la cella\n"
                       "cartello_indicatore,   500,   (A)\n^~~~~~~~~~~~~~~~~~~\n");
  // The same run in English, and --lang=en after an Italian run.
  const test::Outcome en = run_program({"--lang=en", "check", linea(), treno()});
  EXPECT_NE(
      en.err.find(":6:1: error: a sign caption's cell is already taken by the sign caption at " +
                  linea() + ":5 [6] (500 m)\n"),
      std::string::npos)
      << en.err;
}

TEST_F(LanguageTest, RefusalsAndSummariesInItalian) {
  write_file(linea(), "[generale]\r\nlunghezza percorso,    10000\r\n[fine]\r\n");
  const test::Outcome ok = run_program({"--lang", "it", "check", linea(), treno()});
  EXPECT_EQ(ok.code, 0) << ok.err;
  EXPECT_EQ(ok.out, "ok: 10000 m di percorso, 1 stazione, 0 segnali, 0 rallentamenti; 0 avvisi\n");
  const test::Outcome missing = run_program({"check", "--lang", "it", in_.file("no.txt"), treno()});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "compila_scenario: errore: impossibile leggere '" + in_.file("no.txt") +
                             "': file inesistente\n");
  Folder empty_one;
  EXPECT_EQ(run_program({"--lang", "it", "sources", "-o", empty_one.path()}).out,
            "scritto " + empty_one.file("Torvellanza_Marsega_linea.txt") + "\nscritto " +
                empty_one.file("Torvellanza_Marsega_KT 730-.txt") + "\n");
  const test::Outcome again = run_program({"--lang", "it", "sources", "-o", empty_one.path()});
  EXPECT_EQ(again.err, "compila_scenario: errore: '" +
                           empty_one.file("Torvellanza_Marsega_linea.txt") +
                           "' esiste già; usare --force per sostituirlo\n"
                           "compila_scenario: errore: '" +
                           empty_one.file("Torvellanza_Marsega_KT 730-.txt") +
                           "' esiste già; usare --force per sostituirlo\n");
}

TEST_F(LanguageTest, HelpInItalian) {
  const test::Outcome e = run_program({"--lang", "it", "--help"});
  EXPECT_EQ(e.code, 0);
  EXPECT_EQ(e.out.substr(0, e.out.find("\n\n") + 2),
            "Compila gli scenari di guida ferroviaria nei file binari del simulatore.\n"
            "Uso: compila_scenario [OPZIONI] [COMANDO]\n\n");
  for (const char* line :
       {"Opzioni:\n", "  -h,--help                   stampa questo aiuto ed esce\n", "Comandi:\n",
        "  check                       compila i due testi senza scrivere nulla\n",
        "Senza argomenti il programma compila il suo scenario incorporato nella cartella "
        "dell'eseguibile.\n"}) {
    EXPECT_NE(e.out.find(line), std::string::npos) << line << "\n--- in ---\n" << e.out;
  }
  const test::Outcome check = run_program({"--lang", "it", "check", "--help"});
  for (const char* line :
       {"Argomenti:\n", "il testo sorgente della linea (X_linea.txt dà il nome X alla linea)",
        "tratta ogni avviso della lettura come un errore: esce con 1 e non scrive nulla"}) {
    EXPECT_NE(check.out.find(line), std::string::npos) << line << "\n--- in ---\n" << check.out;
  }
  // Any other word for --lang is refused as a command line that cannot be understood.
  EXPECT_EQ(run_program({"--lang", "de", "--help"}).code, 2);
  EXPECT_EQ(run_program({"--lang", "de", "check", linea(), treno()}).code, 2);
}

#ifndef _WIN32
// The program itself, with the user's locale: LANG, unless LC_MESSAGES or LC_ALL says more.
TEST_F(LanguageTest, TheUserLocaleChoosesTheLanguageOfTheProgram) {
  // Built by appending: GCC 12 warns falsely about literal-plus-string chains here.
  std::string run = "'";
  run += COMPILA_EXECUTABLE;
  run += "' check '";
  run += linea();
  run += "' '";
  run += treno();
  run += "' 2>'";
  run += in_.file("err.txt");
  run += "'";
  struct Case {
    const char* env;
    bool italian;
  };
  const Case cases[] = {
      {"env -u LC_ALL -u LC_MESSAGES LANG=it_IT.UTF-8", true},
      {"env -u LC_ALL LANG=it_IT.UTF-8 LC_MESSAGES=C", false},
      {"env -u LC_MESSAGES LANG=C LC_ALL=it_CH.UTF-8", true},
      {"env -u LC_ALL -u LC_MESSAGES LANG=it_IT.UTF-8", true},
      {"env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8", false},
  };
  for (const Case& c : cases) {
    ASSERT_NE(std::system((std::string(c.env) + " " + run).c_str()), 0) << c.env;
    const std::string err = read_file(in_.file("err.txt"));
    EXPECT_EQ(err.find(kItalianDiagnostics) != std::string::npos, c.italian) << c.env << err;
  }
  // --lang goes before the locale.
  std::string english = "env -u LC_ALL -u LC_MESSAGES LANG=it_IT.UTF-8 ";
  english += run;
  english.replace(english.find("' check"), 7, "' --lang en check");
  ASSERT_NE(std::system(english.c_str()), 0);
  EXPECT_NE(read_file(in_.file("err.txt")).find(": error: a sign caption's cell is already taken"),
            std::string::npos);
}
#else
TEST_F(LanguageTest, TheUserLocaleChoosesTheLanguageOfTheProgram) {
  GTEST_SKIP() << "Windows takes the language of the user's interface, which a test cannot "
                  "change; --lang is tested above";
}
#endif

}  // namespace
}  // namespace compila
