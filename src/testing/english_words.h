// The test of an Italian run: the English words of the program's own messages that no Italian
// message or meaning uses, and which of them a text holds.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/translation_table.h"
#include "inspect/railway_checks.h"
#include "scenario/diagnostic_codes.h"
#include "scenario/record_meanings.h"

namespace compila::test {

inline void add_words(std::set<std::string>& words, std::string_view text) {
  std::string word;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      continue;
    }
    // A word joined to a neighbour by an underscore or a digit is a name (`valore_1`, `s1`).
    const bool joined = c == '_' || (c >= '0' && c <= '9');
    if (joined) {
      while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '`') ++i;
      word.clear();
      continue;
    }
    if (word.size() >= 2) words.insert(word);
    word.clear();
  }
}

// The words of the English messages and meanings that no Italian one holds.
inline const std::set<std::string>& english_only_words() {
  static const std::set<std::string> words = [] {
    std::set<std::string> english;
    std::set<std::string> italian;
    for (const Translation& t : italian_translations()) {
      add_words(english, t.english);
      add_words(italian, t.translated);
    }
    for (const RecordMeaning& m : record_meanings()) {
      add_words(english, m.meaning.en);
      add_words(italian, m.meaning.it);
      add_words(italian, m.name_it);
      for (const ValueMeaning& v : m.values) {
        add_words(english, v.meaning.en);
        add_words(english, v.encoding.en);
        add_words(italian, v.meaning.it);
        add_words(italian, v.encoding.it);
        add_words(italian, v.name_it);
      }
    }
    std::set<std::string> only;
    for (const std::string& w : english) {
      if (italian.count(w) == 0) only.insert(w);
    }
    return only;
  }();
  return words;
}

// The English words of ours that `text` holds, each once.
// The names of the diagnostic codes and of the railway checks are codes, as the status numbers
// are, and stay as they are.
inline std::vector<std::string> english_words_in(std::string_view text) {
  std::string without_codes(text);
  // Longest first, so that no code is cut by a shorter one it holds.
  std::vector<std::string_view> codes;
  for (const DiagnosticCode& c : diagnostic_codes()) codes.push_back(c.name);
  for (const RailwayCheck& c : railway_checks()) codes.push_back(c.name);
  std::sort(codes.begin(), codes.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  for (const std::string_view code : codes) {
    for (size_t at = without_codes.find(code); at != std::string::npos;
         at = without_codes.find(code, at)) {
      without_codes.replace(at, code.size(), code.size(), ' ');
    }
  }
  std::set<std::string> found;
  add_words(found, without_codes);
  std::vector<std::string> out;
  for (const std::string& w : found) {
    if (english_only_words().count(w) > 0) out.push_back(w);
  }
  return out;
}

}  // namespace compila::test
