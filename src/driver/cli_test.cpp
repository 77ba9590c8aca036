#include "driver/cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "testing/cli_test_support.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"

namespace compila {
namespace {

using test::Cartella;
using test::esegui;
using test::leggi;
using test::scrivi;

bool contiene_testo(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST(Cli, CommandLinesThatCannotBeUnderstoodGiveTheUsageAndExitCode2) {
  const std::vector<std::vector<std::string>> cases{
      {"--bogus"},
      {"frobnicate"},
      {"compile"},
      {"compile", "only_one.txt"},
      {"compile", "a.txt", "b.txt", "--bogus"},
      {"compile", "a.txt", "b.txt", "extra.txt"},
      {"check", "a.txt", "b.txt", "-o", "dir"},  // check writes nothing, so takes no folder
      {"dump"},
      {"sources", "--keep-going"},
      {"--json"},
  };
  for (const auto& args : cases) {
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 2) << args[0];
    EXPECT_TRUE(contiene_testo(e.err, "Usage: compila_scenario")) << e.err;
    EXPECT_EQ(e.out, "");
  }
}

TEST(Cli, HelpAndVersionGoToStandardOutput) {
  const test::Esito help = esegui({"--help"});
  EXPECT_EQ(help.codice, 0);
  for (const char* sub : {"compile", "check", "sources", "dump"}) {
    EXPECT_TRUE(contiene_testo(help.out, sub)) << sub;
  }
  const test::Esito compile_help = esegui({"compile", "--help"});
  EXPECT_EQ(compile_help.codice, 0);
  EXPECT_TRUE(contiene_testo(compile_help.out, "--keep-going"));
  EXPECT_TRUE(contiene_testo(compile_help.out, "--no-geometry"));
  const test::Esito version = esegui({"--version"});
  EXPECT_EQ(version.codice, 0);
  EXPECT_TRUE(contiene_testo(version.out, "compila_scenario 1.")) << version.out;
  EXPECT_EQ(help.err + compile_help.err + version.err, "");
}

TEST(Cli, SourcesWritesTheBuiltInTextsAndRefusesToOverwrite) {
  Cartella dir;
  const std::string linea = dir.file("Torvellanza_Marsega_linea.txt");
  const std::string treno = dir.file("Torvellanza_Marsega_KT 730-.txt");
  const test::Esito first = esegui({"sources", "-o", dir.path()});
  ASSERT_EQ(first.codice, 0) << first.err;
  EXPECT_EQ(leggi(linea), testo_in_byte(testo_linea()));
  EXPECT_EQ(leggi(treno), testo_in_byte(testo_treno()));
  EXPECT_EQ(dir.files().size(), 2u);

  scrivi(treno, "mine");
  const test::Esito again = esegui({"sources", "-o", dir.path()});
  EXPECT_EQ(again.codice, 1);
  // Both texts in the way are named.
  EXPECT_EQ(again.err, "compila_scenario: error: '" + linea +
                           "' exists; give --force to replace it\ncompila_scenario: error: '" +
                           treno + "' exists; give --force to replace it\n");
  EXPECT_EQ(again.out, "");
  EXPECT_EQ(leggi(treno), "mine");

  const test::Esito forced = esegui({"sources", "-o", dir.path(), "--force"});
  EXPECT_EQ(forced.codice, 0) << forced.err;
  EXPECT_EQ(leggi(treno), testo_in_byte(testo_treno()));
}

TEST(Cli, SourcesCreatesAMissingFolder) {
  Cartella dir;
  const std::string nested = dir.file("a/b");
  ASSERT_EQ(esegui({"sources", "-o", nested}).codice, 0);
  EXPECT_EQ(leggi(nested + "/Torvellanza_Marsega_linea.txt"), testo_in_byte(testo_linea()));
}

TEST(Cli, DumpShowsEachKindAndRefusesADamagedFile) {
  Cartella dir;
  std::string cella(15, '\0');
  cella[0] = 14;   // a sign
  cella[12] = 32;  // 160 km/h
  scrivi(dir.file("X_T.dat"), std::string(15, '\0') + cella);
  const test::Esito text = esegui({"dump", dir.file("X_T.dat")});
  ASSERT_EQ(text.codice, 0) << text.err;
  EXPECT_TRUE(contiene_testo(text.out, "cell 1  tipo 14 sign")) << text.out;
  EXPECT_TRUE(contiene_testo(text.out, "velocita 32 (160 km/h)")) << text.out;

  const test::Esito json = esegui({"dump", dir.file("X_T.dat"), "--json"});
  ASSERT_EQ(json.codice, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out)["cells"][1]["kind"], "sign");

  // The same bytes named as geometry: a tag of 0 then 0 then 14... is not a geometry file.
  scrivi(dir.file("X_linea.dat"), std::string(15, '\0') + cella);
  const test::Esito geometry = esegui({"dump", dir.file("X_linea.dat")});
  EXPECT_EQ(geometry.codice, 1);
  EXPECT_TRUE(contiene_testo(geometry.err, "is not a geometry (_linea.dat) file")) << geometry.err;
  EXPECT_EQ(geometry.out, "");

  scrivi(dir.file("X_T.sim"), cella);
  const test::Esito sim = esegui({"dump", dir.file("X_T.sim")});
  EXPECT_EQ(sim.codice, 1);
  EXPECT_TRUE(contiene_testo(sim.err, "is not a table (.sim) file")) << sim.err;

  scrivi(dir.file("cut.dat"), cella + "abc");
  EXPECT_EQ(esegui({"dump", dir.file("cut.dat")}).codice, 1);
  const test::Esito other = esegui({"dump", dir.file("X_linea.txt")});
  EXPECT_EQ(other.codice, 1);
  EXPECT_TRUE(contiene_testo(other.err, "cannot tell the kind")) << other.err;
  const test::Esito missing = esegui({"dump", dir.file("none.sim")});
  EXPECT_EQ(missing.codice, 1);
  EXPECT_TRUE(contiene_testo(missing.err, "no such file")) << missing.err;
}

TEST(Cli, CompileRefusesNamesThatCouldSteerAFile) {
  Cartella dir;
  scrivi(dir.file("L_linea.txt"), "[generale]\r\n");
  scrivi(dir.file("L_T-.txt"), "[generale]\r\n");
  scrivi(dir.file("line.txt"), "[generale]\r\n");
  struct Caso {
    std::vector<std::string> args;
    std::string reason;
  };
  const std::vector<Caso> cases{
      {{"--treno", "../up"}, "path separator"},
      {{"--treno", "a\\b"}, "path separator"},
      {{"--linea", ".."}, "is \"..\""},
      {{"--treno", ""}, "is empty"},
      {{"--treno", "T:1"}, "Windows forbids"},
      {{"--treno", "T "}, "ends with a blank"},
      {{"--linea", "L."}, "ends with a full stop"},
      {{"--treno", "\xE4\xB8\xAD"}, "Windows-1252 cannot represent"},
      {{"--treno", "a\x01"}, "control character"},
      // Shown escaped, so that the message stays one line.
      {{"--treno", "a\nb"}, "name \"a\\nb\" holds a control character"},
      // The route cells would be written over the geometry (Windows ignores letter case).
      {{"--treno", "linea"}, "the name of the geometry file"},
      {{"--treno", "Linea"}, "the name of the geometry file"},
  };
  for (const Caso& c : cases) {
    std::vector<std::string> args{"compile", dir.file("L_linea.txt"), dir.file("L_T-.txt"), "-o",
                                  dir.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::Esito e = esegui(args);
    EXPECT_EQ(e.codice, 1) << c.reason;
    EXPECT_TRUE(contiene_testo(e.err, c.reason)) << e.err;
  }
  // Without a name that the file name implies, it must be given.
  const test::Esito unnamed = esegui({"check", dir.file("line.txt"), dir.file("L_T-.txt")});
  EXPECT_EQ(unnamed.codice, 1);
  EXPECT_TRUE(contiene_testo(unnamed.err, "give it with --linea")) << unnamed.err;
  const test::Esito other_line =
      esegui({"check", dir.file("line.txt"), dir.file("L_T-.txt"), "--linea", "M"});
  EXPECT_EQ(other_line.codice, 1);
  EXPECT_TRUE(contiene_testo(other_line.err, "give it with --treno")) << other_line.err;
  // Nothing was written by any refused compile.
  EXPECT_EQ(dir.files(), (std::vector<std::string>{"L_T-.txt", "L_linea.txt", "line.txt"}));
}

TEST(Cli, CompileRefusesMissingTextsAndOutputsOverInputs) {
  Cartella dir;
  const test::Esito missing = esegui({"compile", dir.file("X_linea.txt"), dir.file("X_T-.txt")});
  EXPECT_EQ(missing.codice, 1);
  EXPECT_TRUE(contiene_testo(missing.err, "no such file")) << missing.err;

  // A line text that is itself named like the route-cell output.
  const std::string text = "[generale]\r\n";
  scrivi(dir.file("X_T.dat"), text);
  scrivi(dir.file("X_T-.txt"), text);
  const test::Esito over = esegui(
      {"compile", dir.file("X_T.dat"), dir.file("X_T-.txt"), "--linea", "X", "-o", dir.path()});
  EXPECT_EQ(over.codice, 1);
  EXPECT_TRUE(contiene_testo(over.err, "would replace the input text")) << over.err;
  EXPECT_EQ(leggi(dir.file("X_T.dat")), text);

  // The train text under another name in another folder, linked to where the table goes.
  Cartella out;
  std::filesystem::create_hard_link(dir.file("X_T-.txt"), out.file("X_T.sim"));
  const test::Esito linked = esegui(
      {"compile", dir.file("X_T.dat"), dir.file("X_T-.txt"), "--linea", "X", "-o", out.path()});
  EXPECT_EQ(linked.codice, 1);
  EXPECT_EQ(linked.err, "compila_scenario: error: the output file '" + out.file("X_T.sim") +
                            "' would replace the input text '" + dir.file("X_T-.txt") + "'\n");
  EXPECT_EQ(leggi(dir.file("X_T-.txt")), text);
}

}  // namespace
}  // namespace compila
