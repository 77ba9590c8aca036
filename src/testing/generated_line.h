// Line source texts of any route length, for measuring how the compiler grows with it and for
// pinning the files of long routes in the tests.
#pragma once

#include <cstdint>
#include <string>

namespace compila {

// A line of `length` metres with a curve every 2 km, a gradient every 5 km, a montagna span,
// a speed-limit board and a sign caption every 20 km. Every curve ends 600 m or more before
// the route's end, so even the longest route (1000000 m) compiles with status 0.
inline std::string generated_line(int32_t length) {
  std::string text = "[generale]\r\nlunghezza percorso,    " + std::to_string(length) +
                     "\r\nprogressiva chilometrica uno,    0,    0,    0\r\n"
                     "sfondo uno,  1\r\nsfondo due,  2\r\nsfondo tre,  3\r\n[curve]\r\n";
  for (int32_t p = 2000; p + 1000 < length; p += 2000) {
    text += std::string(p % 4000 == 0 ? "curvas4" : "curvad3") + ",  " + std::to_string(p) +
            ",  400\r\n";
  }
  for (int32_t p = 0; p + 100 < length; p += 5000) {
    text +=
        "pendenza,  " + std::to_string(p) + ",   " + std::to_string((p / 5000) % 7 - 3) + "\r\n";
  }
  int captions = 0;
  for (int32_t p = 10000; p + 1000 < length; p += 20000) {
    const std::string at = std::to_string(p);
    text += "montagna,  " + at + ",  " + std::to_string(p + 1500) + ",  11\r\n";
    text +=
        "indicatori_vmax,  " + std::to_string(p + 5000) + ",  140,  160,  160,  0,  ,  ,  ,  0\r\n";
    if (captions < 70) {
      text += "cartello_indicatore,  " + std::to_string(p + 7000) + ",  (Km " + at + ")\r\n";
      ++captions;
    }
  }
  text += "[fine]\r\n";
  return text;
}

// A train text with no records: the line alone is compiled.
inline const char* const kEmptyTreno = "[generale]\r\n[fine]\r\n";

}  // namespace compila
