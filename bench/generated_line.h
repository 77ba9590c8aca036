// Line source texts of any route length, for measuring how the compiler grows with it.
#pragma once

#include <cstdint>
#include <string>

namespace compila {

// A line of `length` metres with a curve every 2 km, a gradient every 5 km, a montagna span,
// a speed-limit board and a sign caption every 20 km. Every curve ends 600 m or more before
// the route's end, so even the longest route (1000000 m) compiles with status 0.
std::string generated_line(int32_t length);

// A train text with no records: the line alone is compiled.
inline const char* const kTrenoVuoto = "[generale]\r\n[fine]\r\n";

}  // namespace compila
