// The one rule by which a place name is shortened to fit its cell in a driver document.
//
// While the name is too long, its last word that is not yet shortened (the first word
// excepted) becomes its initial and a full stop: "VALMERSINO TERME" -> "VALMERSINO T.". A
// name that is still too long once every such word is shortened is cut at the cell's width.
// Words are separated by blanks; a word of one or two characters, or one that already ends in
// a full stop, is left as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace compila {

// `name` shortened by the rule to at most `width` bytes.
std::string fit_name(std::string_view name, size_t width);

// "FIRST - SECOND" in at most `width` bytes: the longer of the two names is shortened first,
// one word at a time, then the other; cut at the width when neither can be shortened further.
std::string fit_stretch(std::string_view first, std::string_view second, size_t width);

}  // namespace compila
