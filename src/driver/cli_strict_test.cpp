// Warnings on the command line: one small text per kind, printed with their place and a
// caret; --strict turns each into exit 1 with nothing written; without it the files written
// are those of the compilation alone.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/file_names.h"
#include "compiler/memory_source_texts.h"
#include "platform/native_file_system.h"
#include "testing/cli_test_support.h"
#include "testing/compile_and_write.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

using test::kLinea;
using test::kStazione;

std::string treno(const std::string& extra) {
  return std::string("[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n") +
         kStazione + extra + "[fine]\r\n";
}

struct Case {
  const char* name;
  std::string line;
  std::string train;
  const char* message;  // the first lines on standard error, {L} and {T} for the two paths
};

// One text per kind of warning that a compilation goes through without a status.
const Case kCases[] = {
    {"unknown_keyword", kLinea, treno("stazone,  3000\r\n"),
     "{T}:5:1: warning: keyword: `stazone` matches no record: the reader skips it and the values "
     "after it; did you mean `stazione`? [unknown-keyword]\n"
     "stazone,  3000\n"
     "^~~~~~~\n"},
    {"other_text", "[generale]\r\nlunghezza percorso,    10000\r\n[curve]\r\nvelocita, 0, 100\r\n",
     treno(""),
     "{L}:4:1: warning: keyword: `velocita` is a record of the train text; the line text reader "
     "skips it [other-text]\n"
     "velocita, 0, 100\n"
     "^~~~~~~~\n"},
    {"value_count", kLinea, treno("velocita,  500,  100,  7\r\n"),
     "{T}:5:24: warning: extra value: a speed limit record has 2 values; this line holds 3: the "
     "reader takes `7` as the next keyword [value-count]\n"
     "velocita,  500,  100,  7\n"
     "                       ^\n"},
    {"number_format", kLinea, treno("velocita,  500,  5.7\r\n"),
     "{T}:5:18: warning: speed limit value 2, speed: `5.7` is not a whole number: the reader "
     "takes 5 [number-format]\n"
     "velocita,  500,  5.7\n"
     "                 ^~~\n"},
    {"narrowed_value", kLinea, treno("aderenza,  500,  300\r\n"),
     "{T}:5:18: warning: adhesion value 2, adhesion: 300 does not fit the file (from 0 to 255): "
     "it is stored as 44 [narrowed-value]\n"
     "aderenza,  500,  300\n"
     "                 ^~~\n"},
    {"tab", "[generale]\r\nlunghezza percorso,  10000\t\r\n[curve]\r\n", treno(""),
     "{L}:2:27: warning: a tab is not a blank: the reader takes it as part of the field [tab]\n"
     "lunghezza percorso,  10000\\x09\n"
     "                          ^~~~\n"},
    {"utf8", kLinea, treno("sabbia, 0, CITT\xc3\x80\r\n"),
     "{T}:5:12: warning: extra value: a sand record has 1 value; this line holds 2: the reader "
     "takes `CITT\xc3\x80` as the next keyword [value-count]\n"
     "sabbia, 0, CITT\\xC3\\x80\n"
     "           ^~~~~~~~~~~~\n"
     "{T}:5:16: warning: the text looks like UTF-8; save it as Windows-1252 [utf8]\n"},
    {"no_station", kLinea, "[generale]\r\nvelocita,    0,   100\r\n",
     "{T}: warning: the train text holds no station [missing-record]\n"},
};

std::string with_paths(std::string text, const std::string& line, const std::string& train) {
  for (const auto& [mark, path] : {std::pair{std::string("{L}"), line}, {"{T}", train}}) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
      text.replace(at, mark.size(), path);
      at += path.size();
    }
  }
  return text;
}

TEST(StrictCommandLine, EachWarningIsShownAndStrictRefusesIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Cartella in;
    Cartella out;
    const std::string line = in.file("X_linea.txt");
    const std::string train = in.file("X_T-.txt");
    scrivi(line, c.line);
    scrivi(train, c.train);

    const test::Esito check = esegui({"check", line, train});
    EXPECT_EQ(check.codice, 0);
    EXPECT_EQ(check.err.substr(0, with_paths(c.message, line, train).size()),
              with_paths(c.message, line, train));
    EXPECT_TRUE(check.out.starts_with("ok: ")) << check.out;

    const test::Esito strict = esegui({"compile", line, train, "-o", out.path(), "--strict"});
    EXPECT_EQ(strict.codice, 1);
    EXPECT_TRUE(out.files().empty());
    EXPECT_EQ(strict.out, "");
    EXPECT_NE(strict.err.find(": error: "), std::string::npos) << strict.err;
    EXPECT_EQ(strict.err.find(": warning: "), std::string::npos) << strict.err;

    // Without --strict the files are those of the compilation alone, byte for byte.
    const test::Esito lenient = esegui({"compile", line, train, "-o", out.path()});
    EXPECT_EQ(lenient.codice, 0) << lenient.err;
    Cartella ref;
    RouteTables t;
    t.nome_linea = "X";
    t.nome_treno = "T";
    MemorySourceTexts sources(c.line, c.train);
    test::compile_and_write(t, 1, sources, native_file_system(), FileNames{ref.path(), "X", "T"});
    ASSERT_EQ(out.files(), (std::vector<std::string>{"X_T.dat", "X_T.sim", "X_linea.dat"}));
    for (const char* name : {"X_T.dat", "X_T.sim", "X_linea.dat"}) {
      EXPECT_EQ(leggi(out.file(name)), leggi(ref.file(name))) << name;
    }
  }
}

TEST(StrictCommandLine, JsonGivesEveryDiagnosticItsSeverityAndPlace) {
  Cartella in;
  const std::string line = in.file("X_linea.txt");
  const std::string train = in.file("X_T-.txt");
  // A misspelt keyword (a warning) and a station off the 50 m grid (status 8).
  scrivi(line, kLinea);
  scrivi(train, treno("pendnza, 0, 1\r\nstazione,  3025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  "
                      "0,  0,  0,  13,  41,  0,  BETA\r\n"));
  for (const bool strict : {false, true}) {
    std::vector<std::string> args{"check", line, train, "--json"};
    if (strict) args.push_back("--strict");
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 1);
    const nlohmann::json j = nlohmann::json::parse(e.out);
    EXPECT_EQ(j["warnings"], 1);
    ASSERT_EQ(j["diagnostics"].size(), 2u);
    const nlohmann::json& w = j["diagnostics"][0];
    EXPECT_EQ(w["severity"], strict ? "error" : "warning");
    EXPECT_EQ(w["code"], "unknown-keyword");
    EXPECT_TRUE(w["status"].is_null());
    EXPECT_EQ(w["file"], train);
    EXPECT_EQ(w["line"], 5);
    EXPECT_EQ(w["column"], 1);
    EXPECT_EQ(w["end_column"], 8);
    EXPECT_EQ(w["field"], "keyword");
    EXPECT_EQ(w["message"],
              "`pendnza` matches no record: the reader skips it and the values after it");
    EXPECT_TRUE(w["fix"].is_null());
    const nlohmann::json& s = j["diagnostics"][1];
    EXPECT_EQ(s["severity"], "error");
    EXPECT_EQ(s["status"], 8);
    EXPECT_EQ(s["line"], 6);
    EXPECT_TRUE(s["end_column"].is_null());
    EXPECT_EQ(s["code"], "8");
    EXPECT_EQ(s["field"], "station value 1, position");
    EXPECT_EQ(s["message"], "3025 is not a multiple of 50");
    EXPECT_EQ(j["summary"]["stations"], 2);
    EXPECT_EQ(j["summary"]["route_length"], 10000);
  }
}

// A value outside its range is one fault, told once, saying what the compilation does with it:
// a gradient the compilation refuses is its error alone; an adhesion it narrows is a warning
// alone.
TEST(StrictCommandLine, AValueOutsideItsRangeIsToldOnceWithWhatTheCompilationDoes) {
  Cartella in;
  const std::string line = in.file("X_linea.txt");
  const std::string train = in.file("X_T-.txt");
  scrivi(line, "[generale]\r\nlunghezza percorso,    20000\r\n[curve]\r\npendenza, 12000, 300\r\n");
  scrivi(train, treno(""));
  const test::Esito refused = esegui({"check", line, train});
  EXPECT_EQ(refused.codice, 1);
  EXPECT_EQ(refused.err, line +
                             ":4:18: error: gradient value 2, gradient: 300 per mille is outside "
                             "its range (from -100 to 155 per mille): the compilation refuses the "
                             "record with status 25 [25]\n"
                             "pendenza, 12000, 300\n"
                             "                 ^\n");

  scrivi(line, kLinea);
  scrivi(train, treno("aderenza,  500,  300\r\n"));
  const std::string told =
      ":5:18: {}: adhesion value 2, adhesion: 300 does not fit the file (from 0 to 255): it is "
      "stored as 44 [narrowed-value]\n"
      "aderenza,  500,  300\n"
      "                 ^~~\n";
  const auto with = [&](const char* severity) {
    std::string text = train + told;
    text.replace(text.find("{}"), 2, severity);
    return text;
  };
  const test::Esito narrowed = esegui({"check", line, train});
  EXPECT_EQ(narrowed.codice, 0);
  EXPECT_EQ(narrowed.err, with("warning"));
  // The same fault under --strict reads the same, but for its severity, in text and in JSON.
  const test::Esito strict = esegui({"check", line, train, "--strict"});
  EXPECT_EQ(strict.codice, 1);
  EXPECT_EQ(strict.err, with("error"));
  nlohmann::json as_warning =
      nlohmann::json::parse(esegui({"check", line, train, "--json"}).out)["diagnostics"];
  nlohmann::json as_error = nlohmann::json::parse(
      esegui({"check", line, train, "--json", "--strict"}).out)["diagnostics"];
  ASSERT_EQ(as_warning.size(), 1u);
  ASSERT_EQ(as_error.size(), 1u);
  EXPECT_EQ(as_warning[0]["severity"], "warning");
  EXPECT_EQ(as_error[0]["severity"], "error");
  EXPECT_EQ(as_warning[0]["field"], "adhesion value 2, adhesion");
  EXPECT_EQ(as_warning[0]["message"],
            "300 does not fit the file (from 0 to 255): it is stored as 44");
  as_warning[0].erase("severity");
  as_error[0].erase("severity");
  EXPECT_EQ(as_warning, as_error);
}

TEST(StrictCommandLine, TheSameFileAsBothTextsIsTold) {
  Cartella in;
  const std::string line = in.file("X_linea.txt");
  scrivi(line, kLinea);
  const test::Esito e = esegui({"check", line, line, "--treno", "T"});
  EXPECT_NE(e.err.find(line + ": warning: the line text is given as the train text too "
                              "[same-file]\n"),
            std::string::npos)
      << e.err;
  EXPECT_EQ(esegui({"check", line, line, "--treno", "T", "--strict"}).codice, 1);
}

TEST(StrictCommandLine, TheBuiltInTextsGiveNoWarning) {
  Cartella in;
  ASSERT_EQ(esegui({"sources", "-o", in.path()}).codice, 0);
  const test::Esito e = esegui({"check", in.file("Torvellanza_Marsega_linea.txt"),
                                in.file("Torvellanza_Marsega_KT 730-.txt"), "--strict"});
  EXPECT_EQ(e.codice, 0);
  EXPECT_EQ(e.err, "");
  EXPECT_EQ(e.out, "ok: 310000 m of route, 65 stations, 141 signals, 2 slowdowns; 0 warnings\n");
}

}  // namespace
}  // namespace compila
