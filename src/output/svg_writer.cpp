/*
 * Builds an SVG document as text in memory. SvgWriter appends to out_ and keeps the names of
 * unclosed elements on the stack open_, so close needs no argument and finish can end whatever is
 * left. Attribute values and text pass through xml_escape on the way in, which expects UTF-8;
 * Windows-1252 bytes go through utf8_from_1252 first.
 */
#include "output/svg_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace compila {

std::string format_fixed(double value, int decimals) {
  if (!std::isfinite(value)) throw std::domain_error("a picture coordinate is not a finite number");
  // The largest double has 309 digits before the point, so with sign and point there is room for
  // 89 decimals; beyond that to_chars reports an error.
  std::array<char, 400> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
  if (ec != std::errc()) throw std::domain_error("a picture coordinate is too large to format");
  std::string text(buffer.data(), end);
  // A small negative value can round to zero: -0.001 with 2 decimals comes out as "-0.00" and is
  // cut to "0.00". "-0.50" keeps its sign because of the 5.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

namespace {

// Handles code points up to U+FFFF, enough for the values used here. 0x20AC takes the last branch
// and gives E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

constexpr char32_t kSostituto = 0xFFFD;

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the upper half is Latin-1.
constexpr char32_t kU = kSostituto;  // undefined in Windows-1252
// Indexed by the byte minus 0x80.
constexpr std::array<char32_t, 32> kAlto1252 = {
    0x20AC, kU,     0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kU,     0x017D, kU,       // 88-8F
    kU,     0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kU,     0x017E, 0x0178};  // 98-9F

}  // namespace

std::string utf8_from_1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // char may be signed, and a byte such as 0x80 would then be negative and miss the range test.
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b < 0xA0) {
      append_utf8(out, kAlto1252[b - 0x80]);
    } else {
      // Outside that range the byte is its own code point: 0xE0 becomes U+00E0, written as C3 A0.
      append_utf8(out, b);
    }
  }
  return out;
}

// Works byte by byte, since the bytes of a multi-byte UTF-8 character are all 0x80 or above and
// pass unchanged. Text that is already escaped is escaped again: "&amp;" becomes "&amp;amp;".
std::string xml_escape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char ch : utf8) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // XML 1.0 allows no control characters below 0x20 but these three, not even as references.
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
          append_utf8(out, kSostituto);
        } else {
          out.push_back(ch);
        }
    }
  }
  return out;
}

std::string svg_points(const std::vector<SvgPoint>& points, int decimals) {
  std::string out;
  out.reserve(points.size() * 16);
  for (const SvgPoint& p : points) {
    if (!out.empty()) out.push_back(' ');
    out += format_fixed(p.x, decimals);
    out.push_back(',');
    out += format_fixed(p.y, decimals);
  }
  return out;
}

SvgWriter::SvgWriter(double width, double height, const SvgAttrs& root_attrs) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  SvgAttrs attrs = {attr("xmlns", "http://www.w3.org/2000/svg"), attr("version", "1.1"),
                    attr("width", width), attr("height", height),
                    attr("viewBox", "0 0 " + format_fixed(width) + " " + format_fixed(height))};
  // XML forbids a repeated attribute name, so root_attrs must not carry one of those set above.
  attrs.insert(attrs.end(), root_attrs.begin(), root_attrs.end());
  open("svg", attrs);
}

// Leaves the tag without its closing bracket, because the callers end it differently. Names are
// written as given; only values are escaped.
void SvgWriter::start_tag(std::string_view tag, const SvgAttrs& attrs) {
  out_.push_back('<');
  out_ += tag;
  for (const SvgAttr& a : attrs) {
    out_.push_back(' ');
    out_ += a.name;
    out_ += "=\"";
    out_ += xml_escape(a.value);
    out_.push_back('"');
  }
}

void SvgWriter::open(std::string_view tag, const SvgAttrs& attrs) {
  start_tag(tag, attrs);
  out_ += ">\n";
  open_.emplace_back(tag);
}

void SvgWriter::close() {
  if (open_.empty()) throw std::logic_error("no SVG element is open");
  out_ += "</";
  out_ += open_.back();
  out_ += ">\n";
  open_.pop_back();
}

void SvgWriter::element(std::string_view tag, const SvgAttrs& attrs) {
  start_tag(tag, attrs);
  out_ += "/>\n";
}

// No line break goes around the text, as it would become part of the content.
void SvgWriter::text_element(std::string_view tag, const SvgAttrs& attrs, std::string_view utf8) {
  start_tag(tag, attrs);
  out_.push_back('>');
  out_ += xml_escape(utf8);
  out_ += "</";
  out_ += tag;
  out_ += ">\n";
}

std::string SvgWriter::finish() {
  while (!open_.empty()) close();
  // The text is moved out, so this must be the last call on the writer.
  return std::move(out_);
}

}  // namespace compila
