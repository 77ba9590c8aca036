/*
 * Checks the number format, the escaping and the decoding on their own, then a whole document by
 * parsing it back. The byte-exact expectations guard the promise that one picture always gives the
 * same bytes, while the parsed document shows that escaped values come back as they went in.
 */
#include "inspect/svg_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>

#include "testing/svg_xml.h"

namespace compila {
namespace {

TEST(FormatFixed, FixedDecimalsWithoutNegativeZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {1.0, 2, "1.00"},
      {-0.001, 2, "0.00"},
      {-0.0, 2, "0.00"},
      {-0.006, 2, "-0.01"},
      {1234567.891, 2, "1234567.89"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {-3.5, 0, "-4"},
      {2.5, 0, "2"},
      {1e-9, 8, "0.00000000"},
      {0.0123456789, 8, "0.01234568"},
      {-123456789.0, 1, "-123456789.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_fixed(c.value, c.decimals), c.text) << c.value;
}

// A locale that writes decimal commas must not reach the picture.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits: a stream using this locale would write 12345.5 with two decimals as
  // "12.345,50".
  std::string do_grouping() const override { return "\3"; }
};

TEST(FormatFixed, IgnoresTheGlobalLocale) {
  // The new locale owns the facet, so nothing deletes it here.
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  const std::string text = format_fixed(12345.5, 2);
  // Restored before the check, so that neither the test's own report nor later tests run under the
  // comma locale.
  std::locale::global(before);
  EXPECT_EQ(text, "12345.50");
}

TEST(FormatFixed, RefusesValuesThatAreNotFinite) {
  EXPECT_THROW(format_fixed(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
  EXPECT_THROW(format_fixed(std::numeric_limits<double>::infinity()), std::domain_error);
  EXPECT_THROW(format_fixed(-std::numeric_limits<double>::infinity()), std::domain_error);
  // The largest finite double must still fit the formatter's buffer: 309 digits with no decimals.
  EXPECT_EQ(format_fixed(std::numeric_limits<double>::max(), 0).size(), 309u);
}

TEST(XmlEscape, SpecialAndControlCharacters) {
  EXPECT_EQ(xml_escape("a<b>&\"'z"), "a&lt;b&gt;&amp;&quot;&apos;z");
  EXPECT_EQ(xml_escape("tab\there\r\n"), "tab\there\r\n");
  // The explicit length matters most for the NUL below: built from the bare literal, that string
  // would be empty and test nothing.
  EXPECT_EQ(xml_escape(std::string("x\x01y\x1Fz", 5)), "x\xEF\xBF\xBDy\xEF\xBF\xBDz");
  EXPECT_EQ(xml_escape(std::string("\0", 1)), "\xEF\xBF\xBD");
  EXPECT_EQ(xml_escape("citt\xC3\xA0"), "citt\xC3\xA0");  // UTF-8 passes unchanged
}

TEST(Utf8From1252, LatinHalfSpecialRowAndUndefinedBytes) {
  EXPECT_EQ(utf8_from_1252("Stazione"), "Stazione");
  EXPECT_EQ(utf8_from_1252("citt\xE0"), "citt\xC3\xA0");      // à
  EXPECT_EQ(utf8_from_1252("\xA0\xFF"), "\xC2\xA0\xC3\xBF");  // no-break space, ÿ
  EXPECT_EQ(utf8_from_1252("\x80"), "\xE2\x82\xAC");          // euro sign
  EXPECT_EQ(utf8_from_1252("\x84\x88\x8E"),
            "\xE2\x80\x9E\xCB\x86\xC5\xBD");                      // low quote, circumflex, Z caron
  EXPECT_EQ(utf8_from_1252("\x96\x9F"), "\xE2\x80\x93\xC5\xB8");  // en dash, Ÿ
  // Each of the five bytes without a character in Windows-1252 gives U+FFFD, which is EF BF BD in
  // UTF-8.
  for (const char* undefined : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
    EXPECT_EQ(utf8_from_1252(undefined), "\xEF\xBF\xBD");
  }
}

TEST(SvgWriter, WritesAWellFormedDocumentWhoseValuesReadBackUnchanged) {
  // The checks below need a parser, so the test is skipped where there is none.
  COMPILA_SKIP_WITHOUT_XML_PARSER();
  SvgWriter svg(320, 200.5, {attr("font-family", "sans-serif")});
  svg.open("g", {attr("id", "a&b"), attr("data-x", 1.0 / 3.0, 4)});
  svg.element("rect", {attr("x", -0.0001), attr("width", 10.0)});
  const std::string tricky = "<Alpha> & \"Beta\" 'gamma' \xC3\xA8";
  svg.text_element("text", {attr("title", tricky)}, tricky);
  // 2.555 has no exact binary form; the nearest double lies slightly above it, hence 2.56 below
  // and not a tie.
  svg.element("polyline", {attr("points", svg_points({{0.0, 1.0}, {2.555, -3.0}}))});
  svg.open("g");  // left open: finish closes it
  const std::string document = svg.finish();

  const auto root = xml_test::parse(document);
  EXPECT_EQ(root->name, "svg");
  EXPECT_EQ(root->attr("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_EQ(root->attr("width"), "320.00");
  EXPECT_EQ(root->attr("height"), "200.50");
  EXPECT_EQ(root->attr("viewBox"), "0 0 320.00 200.50");
  EXPECT_EQ(root->attr("font-family"), "sans-serif");
  const xml_test::Node* g = root->by_id("a&b");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->attr("data-x"), "0.3333");
  // The rectangle, the text, the polyline and the inner group that finish() closed. Had that group
  // swallowed its siblings or been lost, the count would differ.
  ASSERT_EQ(g->children.size(), 4u);
  EXPECT_EQ(g->children[0]->attr("x"), "0.00");
  EXPECT_EQ(g->children[1]->text, tricky);
  EXPECT_EQ(g->children[1]->attr("title"), tricky);
  EXPECT_EQ(g->children[2]->attr("points"), "0.00,1.00 2.56,-3.00");
  // The root's end tag and its line break are 7 bytes, so this proves that nothing follows them.
  EXPECT_EQ(document.rfind("</svg>\n"), document.size() - 7);
}

TEST(SvgWriter, ClosingMoreThanWasOpenedIsAFault) {
  SvgWriter svg(10, 10);
  // The constructor has already opened the root, so one close is allowed before the stack is
  // empty.
  svg.close();  // the root
  EXPECT_THROW(svg.close(), std::logic_error);
}

}  // namespace
}  // namespace compila
