/*
 * Checks verified_format against a compilation done here separately, on the built-in texts, on
 * generated ones and on a text with an error.
 */
#include "driver/format_check.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler/compilation.h"
#include "compiler/memory_source_texts.h"
#include "output/binary_writers.h"
#include "scenario/line_source.h"
#include "scenario/text_format.h"
#include "scenario/text_writer.h"
#include "scenario/train_source.h"
#include "testing/byte_strings.h"
#include "testing/scenario_generator.h"

namespace compila {
namespace {

// The three files the texts compile to, and the status, compiled here on their own.
std::string compiled(const std::string& linea, const std::string& treno) {
  RouteTables t;
  t.nome_linea = "Valle";
  t.nome_treno = "R 1";
  MemorySourceTexts sources(linea, treno);
  compila_scenario(t, 1, sources);
  test::StringSink sink;
  write_track(sink, t);
  write_table(sink, t);
  write_route(sink, t);
  // The status leads the bytes, so one comparison of strings covers both.
  return std::to_string(t.codice_errore) + ":" + sink.bytes;
}

// Formats both texts, checks that the files compiled before and after are the same bytes,
// and that the layout is its own fixed point.
void keeps_every_byte(const std::string& linea, const std::string& treno) {
  // Each text is formatted beside its unformatted partner; the comparison below then compiles the
  // two formatted texts together.
  const FormatResult l =
      verified_format(linea, SourceText::line, "V_linea.txt", treno, "V_R 1-.txt");
  const FormatResult t =
      verified_format(treno, SourceText::train, "V_R 1-.txt", linea, "V_linea.txt");
  ASSERT_FALSE(l.refused) << l.reason;
  ASSERT_FALSE(t.refused) << t.reason;
  // Both inputs must really change, or the comparison of bytes would prove nothing.
  EXPECT_NE(l.text, linea);
  EXPECT_NE(t.text, treno);
  const std::string before = compiled(linea, treno);
  // Without this, two compilations that failed alike would pass as equal.
  EXPECT_EQ(before.substr(0, 2), "0:");
  EXPECT_EQ(compiled(l.text, t.text), before);
  EXPECT_EQ(format_text(l.text, SourceText::line), l.text);
  EXPECT_EQ(format_text(t.text, SourceText::train), t.text);
}

TEST(FormatCheck, TheBuiltInTextsKeepEveryCompiledByte) {
  keeps_every_byte(text_in_bytes(linea_text()), text_in_bytes(treno_text()));
}

TEST(FormatCheck, GeneratedTextsKeepEveryCompiledByte) {
  // Fixed seeds give the same scenarios in each run, and the trace names the seed that failed.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const test::GeneratedScenario s = test::Generator(seed).scenario();
    keeps_every_byte(s.linea, s.treno);
  }
}

TEST(FormatCheck, ATextWithAnErrorIsNotFormatted) {
  std::string treno = text_in_bytes(treno_text());
  const size_t at = treno.find("stazione,    8700");
  ASSERT_NE(at, std::string::npos);
  // Both strings are 17 bytes, so nothing else in the text moves. 8725 is 25 past 8700, a multiple
  // of 50, which makes the position invalid.
  treno.replace(at, 17, "stazione,    8725");
  const FormatResult r = verified_format(treno, SourceText::train, "V_R 1-.txt",
                                         text_in_bytes(linea_text()), "V_linea.txt");
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.text, treno);
  EXPECT_EQ(r.reason,
            "not formatted: V_R 1-.txt:63 has an error to mend first: station value 1, position: "
            "8725 is not a multiple of 50");
}

}  // namespace
}  // namespace compila
