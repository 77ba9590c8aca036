/*
 * Builds an SVG document as text in one buffer while a stack of open tag names supplies the
 * matching end tags. Each writing method adds its whole piece of markup and then offers the buffer
 * to the optional sink, which receives it once it has grown large enough. finish() must come last:
 * it closes the remaining elements and delivers what is still buffered.
 */
#include "inspect/svg_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "base/text_encoding.h"

namespace compila {

std::string format_fixed(double value, int decimals) {
  if (!std::isfinite(value)) throw std::domain_error("a picture coordinate is not a finite number");
  // The largest double has 309 digits before the point, so with sign, point and two decimals it
  // needs 313 characters. Only a very large count of decimals can overrun the buffer, and to_chars
  // then reports an error.
  std::array<char, 400> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
  if (ec != std::errc()) throw std::domain_error("a picture coordinate is too large to format");
  std::string text(buffer.data(), end);
  // A small negative value can round to zero and keep its sign: -0.004 gives "-0.00", which holds
  // nothing but '-', '0' and '.', and loses the '-'. "-0.01" contains a 1 and stays.
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

namespace {

// What a picture shows for a byte or character it cannot show.
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::string utf8_from_1252(std::string_view bytes) {
  return cp1252_in_utf8(bytes);  // the one decoding, as the terminal and the JSON show it
}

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
        // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would
        // be negative, count as below 0x20 and be replaced.
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
          append_utf8(out, kReplacement);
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

SvgWriter::SvgWriter(double width, double height, const SvgAttrs& root_attrs, ByteSink* sink)
    : sink_(sink) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  SvgAttrs attrs = {attr("xmlns", "http://www.w3.org/2000/svg"), attr("version", "1.1"),
                    attr("width", width), attr("height", height),
                    attr("viewBox", "0 0 " + format_fixed(width) + " " + format_fixed(height))};
  // These follow the five standard attributes without a check for repeats, so a root attribute
  // must not reuse one of those names; XML forbids duplicates.
  attrs.insert(attrs.end(), root_attrs.begin(), root_attrs.end());
  open("svg", attrs);
}

// Leaves the tag unfinished, so that the caller can end it with ">" or "/>". Only the values are
// escaped; tag and attribute names go out as given and must be valid XML names.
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
  pass_on();
}

void SvgWriter::pass_on() {
  // Without a sink the buffer just grows into the whole document. With one, 16384 is the least
  // size of a piece, not the greatest, since a single long element is never split.
  if (sink_ == nullptr || out_.size() < 16384) return;
  sink_->write(out_);
  out_.clear();
}

void SvgWriter::close() {
  if (open_.empty()) throw std::logic_error("no SVG element is open");
  out_ += "</";
  out_ += open_.back();
  out_ += ">\n";
  open_.pop_back();
  pass_on();
}

void SvgWriter::element(std::string_view tag, const SvgAttrs& attrs) {
  start_tag(tag, attrs);
  out_ += "/>\n";
  pass_on();
}

void SvgWriter::text_element(std::string_view tag, const SvgAttrs& attrs, std::string_view utf8) {
  start_tag(tag, attrs);
  out_.push_back('>');
  out_ += xml_escape(utf8);
  out_ += "</";
  out_ += tag;
  out_ += ">\n";
  pass_on();
}

std::string SvgWriter::finish() {
  while (!open_.empty()) close();
  if (sink_ != nullptr) {
    sink_->write(out_);
    out_.clear();
  }
  // A member is not moved implicitly on return, so without std::move the whole document would be
  // copied. After a sink has taken the rest, this is the emptied buffer.
  return std::move(out_);
}

}  // namespace compila
