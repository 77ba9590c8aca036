// A small SVG writer for the route pictures. Every number goes through one formatter with a
// fixed count of decimals, independent of the locale, so the same picture is always the same
// bytes; every text and attribute value is XML-escaped.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"

namespace compila {

// Fixed-point text of `value`, '.' as the decimal point whatever the locale; "-0.00" becomes
// "0.00". A value that is not finite is a fault of the caller: std::domain_error.
std::string format_fixed(double value, int decimals = 2);

// Escapes the five XML special characters. Characters that XML 1.0 cannot hold at all (the
// control characters other than tab, line feed and carriage return) become U+FFFD.
std::string xml_escape(std::string_view utf8);

// Windows-1252 bytes, as the tables hold them, to UTF-8. The five undefined bytes become
// U+FFFD.
std::string utf8_from_1252(std::string_view bytes);

struct SvgAttr {
  std::string name;
  std::string value;  // raw text: the writer escapes it
};
using SvgAttrs = std::vector<SvgAttr>;

inline SvgAttr attr(std::string name, std::string value) {
  return {std::move(name), std::move(value)};
}
inline SvgAttr attr(std::string name, double value, int decimals = 2) {
  return {std::move(name), format_fixed(value, decimals)};
}

struct SvgPoint {
  double x = 0.0;
  double y = 0.0;
};

// "x,y x,y ..." for a polyline's points or a path's coordinates.
std::string svg_points(const std::vector<SvgPoint>& points, int decimals = 2);

class SvgWriter {
 public:
  // Starts the document: the root element with its size in pixels and its view box. With a
  // sink, the document goes to it in pieces as it is written, and finish() hands over "".
  SvgWriter(double width, double height, const SvgAttrs& root_attrs = {}, ByteSink* sink = nullptr);

  void open(std::string_view tag, const SvgAttrs& attrs = {});
  void close();  // closes the element opened last
  void element(std::string_view tag, const SvgAttrs& attrs = {});
  // An element whose only content is text, such as <text> or <title>.
  void text_element(std::string_view tag, const SvgAttrs& attrs, std::string_view utf8);
  // Closes whatever is open and hands over the document.
  std::string finish();

 private:
  void start_tag(std::string_view tag, const SvgAttrs& attrs);
  void pass_on();  // hands what is written to the sink, by pieces of some kilobytes
  std::string out_;
  ByteSink* sink_ = nullptr;
  std::vector<std::string> open_;
};

}  // namespace compila
