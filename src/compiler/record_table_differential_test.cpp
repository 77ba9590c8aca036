// The record table against the compilation and the strict reading: for every value of every
// record, a text holding that value one past each end of its range is refused, narrowed or
// kept exactly as the table says, by both readers alike.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_state.h"
#include "compiler/memorizza_dati.h"
#include "compiler/memory_source_texts.h"
#include "compiler/status_messages.h"
#include "scenario/field_reader.h"
#include "scenario/record_kinds.h"
#include "scenario/record_meanings.h"
#include "scenario/strict_reading.h"

namespace compila {
namespace {

// The raw values of a kind's example line, as the reader delimits them.
std::vector<std::string> example_values(const RecordKind& kind) {
  FieldReader r{std::string(kind.example) + "\r\n"};
  r.next(FieldShape::text);  // the keyword
  std::vector<std::string> values;
  for (const ValueSpec& v : kind.values) {
    values.emplace_back(
        r.next(v.width == ValueWidth::text ? FieldShape::text : FieldShape::number).raw);
  }
  return values;
}

std::string record_line(const RecordKind& kind, std::vector<std::string> values, size_t i,
                        int64_t value) {
  values[i] = std::to_string(value);
  std::string line(kind.keyword);
  for (const std::string& v : values) line += ",  " + v;
  return line + "\r\n";
}

struct Texts {
  std::string line;
  std::string train;
};

// The smallest scenario around one record: the record stands in its own part, after the
// records that the train text needs first.
Texts around(const RecordKind& kind, const std::string& record) {
  Texts t;
  t.line = "[generale]\r\n";
  if (kind.keyword != "lunghezza percorso") t.line += "lunghezza percorso,  310000\r\n";
  if (kind.text == SourceText::line && kind.part == TextPart::general) t.line += record;
  t.line += "[curve]\r\n";
  if (kind.text == SourceText::line && kind.part == TextPart::route) t.line += record;
  t.line += "[fine]\r\n";
  t.train = "[generale]\r\nvelocita,  0,  100\r\n";
  if (kind.keyword != "aderenza") t.train += "aderenza,  0,  30\r\n";
  if (kind.text == SourceText::train) t.train += record;
  t.train +=
      "stazione,  300000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
      "OMEGA\r\n[fine]\r\n";
  return t;
}

// Where the compilation stores the values that the table narrows, read back from the tables:
// the adhesion of every cell, the signal's or the mark's own cell.
std::optional<int64_t> stored(const CompileState& t, const RecordKind& kind) {
  const auto object = [&](uint8_t tipo) -> std::optional<CellaPercorso> {
    for (const CellaPercorso& c : t.percorso) {
      if (c.tipo == tipo) return c;
    }
    return std::nullopt;
  };
  if (kind.keyword == "aderenza") return t.percorso.at(100).aderenza;
  if (kind.keyword == "segnale") return object(cell_kind::segnale).value().tempo;
  if (kind.keyword == "abbattimento") return object(cell_kind::abbattimento).value().valore_1;
  return std::nullopt;
}

bool fits_width(ValueWidth width, int64_t v) {
  switch (width) {
    case ValueWidth::int32:
      return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    case ValueWidth::int16:
      return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
    case ValueWidth::uint8:
      return v >= 0 && v <= 255;
    case ValueWidth::text:
      break;
  }
  return true;
}

TEST(RecordTable, EveryValueOnePastItsRangeIsTreatedAsTheTableSays) {
  int narrowed = 0;
  int refused = 0;
  int beyond_width = 0;
  for (const RecordKind& kind : record_kinds()) {
    const std::vector<std::string> values = example_values(kind);
    for (size_t i = 0; i < kind.values.size(); ++i) {
      const ValueSpec& spec = kind.values[i];
      if (spec.width == ValueWidth::text) continue;
      const std::string field = field_name(kind, i);
      for (const int64_t value : {spec.lowest - 1, spec.highest + 1}) {
        const std::string record = record_line(kind, values, i, value);
        SCOPED_TRACE(record);
        const Texts texts = around(kind, record);

        CompileState listed;
        listed.crea_tracciato = 1;
        MemorySourceTexts sources(texts.line, texts.train);
        compile_sources(listed, sources, ReadingMode::every_fault);
        std::vector<const RecordedStatus*> about_it;
        for (const RecordedStatus& d : listed.diagnostics) {
          if (d.field == field) about_it.push_back(&d);
        }
        const StrictReport strict = strict_reading(texts.line, texts.train, false);
        std::vector<const Diagnostic*> warned;
        for (const Diagnostic& w : strict.warnings) {
          if (w.field == field && w.code == "narrowed-value") warned.push_back(&w);
        }

        SCOPED_TRACE(listed.diagnostics.empty() ? std::string("no status")
                                                : status_text(listed.diagnostics[0]));
        if (!fits_width(spec.width, value)) {
          // Past what its field holds: the reader refuses it (status 25), the strict reading
          // leaves it to the compilation.
          ++beyond_width;
          ASSERT_EQ(about_it.size(), 1u);
          EXPECT_EQ(about_it[0]->code, 25);
          EXPECT_TRUE(warned.empty());
        } else if (spec.refused_with != 0) {
          ++refused;
          ASSERT_EQ(about_it.size(), 1u);
          EXPECT_EQ(about_it[0]->code, spec.refused_with);
          EXPECT_EQ(status_text(*about_it[0]),
                    field + ": " + out_of_range_message(spec, value).text());
          EXPECT_TRUE(warned.empty());
          // The specified compilation stops there with the same status.
          CompileState specified;
          specified.crea_tracciato = 1;
          MemorySourceTexts again(texts.line, texts.train);
          memorizza_dati(specified, again);
          EXPECT_EQ(specified.codice_errore, spec.refused_with);
        } else if (spec.narrowing != Narrowing::none) {
          ++narrowed;
          EXPECT_TRUE(about_it.empty());
          ASSERT_EQ(warned.size(), 1u);
          EXPECT_EQ(warned[0]->message.text(), out_of_range_message(spec, value).text());
          EXPECT_EQ(stored(listed, kind), stored_value(spec.narrowing, value));
        } else {
          // Kept whole: nothing refuses or narrows it for its range (a rule of its own, a
          // position off the 50 m grid for one, may still refuse it).
          for (const RecordedStatus* d : about_it) {
            EXPECT_EQ(status_text(*d).find("outside its range"), std::string::npos);
          }
          EXPECT_TRUE(warned.empty());
        }
      }
    }
  }
  // Every kind of treatment was met: the table is not trivially obeyed.
  EXPECT_EQ(refused, 6);
  EXPECT_EQ(narrowed, 5);
  EXPECT_GT(beyond_width, 40);
}

}  // namespace
}  // namespace compila
