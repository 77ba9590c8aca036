#include "documents/abbreviation.h"

#include <vector>

namespace compila {

namespace {

constexpr std::string_view kStretchSeparator = " - ";

// The name as its words, each with the blanks that follow it, so that shortening a word keeps
// the name's own spacing.
struct Words {
  std::vector<std::string> words;
  std::vector<std::string> gaps;

  explicit Words(std::string_view name) {
    size_t i = 0;
    while (i < name.size()) {
      size_t end = name.find(' ', i);
      if (end == std::string_view::npos) end = name.size();
      size_t next = name.find_first_not_of(' ', end);
      if (next == std::string_view::npos) next = name.size();
      words.emplace_back(name.substr(i, end - i));
      gaps.emplace_back(name.substr(end, next - end));
      i = next;
    }
  }

  std::string text() const {
    std::string s;
    for (size_t k = 0; k < words.size(); ++k) s += words[k] + gaps[k];
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  // Shortens the last word that can be; false when none can.
  bool shorten_one() {
    for (size_t k = words.size(); k-- > 1;) {
      std::string& w = words[k];
      if (w.size() > 2 && w.back() != '.') {
        w = w.substr(0, 1) + ".";
        return true;
      }
    }
    return false;
  }
};

// Cut at the width, without the blanks that the cut leaves at the end.
std::string cut(std::string s, size_t width) {
  if (s.size() <= width) return s;
  s.resize(width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string fit_name(std::string_view name, size_t width) {
  Words w(name);
  std::string s = w.text();
  while (s.size() > width && w.shorten_one()) s = w.text();
  return cut(s, width);
}

std::string fit_stretch(std::string_view first, std::string_view second, size_t width) {
  Words a(first);
  Words b(second);
  auto joined = [&] { return a.text() + std::string(kStretchSeparator) + b.text(); };
  std::string s = joined();
  while (s.size() > width) {
    Words& longer = a.text().size() >= b.text().size() ? a : b;
    Words& shorter = &longer == &a ? b : a;
    if (!longer.shorten_one() && !shorter.shorten_one()) break;
    s = joined();
  }
  return cut(s, width);
}

}  // namespace compila
