/*
 * Builds the text front to back in one string, header first and [fine] last. The result depends on
 * the length alone, so equal lengths give equal texts and repeated runs measure the same input.
 */
#include "generated_line.h"

namespace compila {

std::string generated_line(int32_t length) {
  std::string text = "[generale]\r\nlunghezza percorso,    " + std::to_string(length) +
                     "\r\nprogressiva chilometrica uno,    0,    0,    0\r\n"
                     "sfondo uno,  1\r\nsfondo due,  2\r\nsfondo tre,  3\r\n[curve]\r\n";
  for (int32_t p = 2000; p + 1000 < length; p += 2000) {
    text += std::string(p % 4000 == 0 ? "curvas4" : "curvad3") + ",  " + std::to_string(p) +
            ",  400\r\n";
  }
  for (int32_t p = 0; p + 100 < length; p += 5000) {
    // The gradient value cycles through seven steps from -3 to 3: p = 0 gives -3, 30000 gives 3
    // and 35000 is back at -3.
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

}  // namespace compila
