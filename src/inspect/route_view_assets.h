// The route viewer page's own template, style and script, and the JavaScript libraries it
// embeds, each after its licence. They are taken from web/ at build time (the libraries from
// the npm packages that web/package-lock.json pins), so the program needs nothing at run time.
#pragma once

#include <string_view>

namespace compila {

// The page, with the places @TITLE@, @POLICY@, @STYLE@, @DATA@, @CELLS@, @TABLE@, @SOURCES@,
// @LIVE@, @LIBRARIES@ and @SCRIPT@ for the pieces.
std::string_view route_view_template();
std::string_view route_view_style();
std::string_view route_view_script();
std::string_view route_view_libraries();

}  // namespace compila
