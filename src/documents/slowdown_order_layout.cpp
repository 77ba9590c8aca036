/*
 * Writes the slowdown order as forms of a fixed 46 lines, however many slowdowns there are. One
 * running index picks the slowdown for each table row, gives the row its number and decides
 * whether another form follows. Rows beyond the data are drawn empty, and each form repeats the
 * head and the legend.
 */
#include "documents/slowdown_order_layout.h"

#include "documents/abbreviation.h"

namespace compila {

namespace {

constexpr std::string_view kEmptyRow =
    " |   |                            |            |          |         |            |";
// Closes both the table head and the table itself, so its columns must match kEmptyRow and
// row_text: 3, 28, 12, 10, 9 and 12 characters.
constexpr std::string_view kEdge =
    " |___|____________________________|____________|__________|_________|____________|";
constexpr std::string_view kTableHead[] = {
    "  _______________________________________________________________________________",
    " |   |                            |Inizio dopo |          |         |            |",
    " | N.|      FRA LE STAZIONI       | il cippo   | Velocita'|Lunghezza|Prescrizioni|",
    " |   |   (o nelle Stazioni di)    |chilometrico|          |   metri | specifiche |",
    kEdge,
};
constexpr std::string_view kLegend[] = {
    "",
    "              Prescrizioni specifiche",
    " A - Da rispettare con tutto il treno (per i treni viaggiatori)",
    " B - Interessa anche la stazione di.......",
    " D - Rallentamneto N. ... e N. ...  sono contigui",
    " C - Da rispettare dalle ore ....  alle ore ..... di tutti",
    "     i giorni esclusi i seguenti:.........",
};

// Also cuts: a text longer than `width` loses its end, so a long stretch cannot push the bars to
// the right.
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string row_text(size_t number, const SlowdownRow& r) {
  const std::string n = std::to_string(number);
  // A single digit gets a blank before it, so 1 and 10 end in the same place. After the indents,
  // 10 characters are left for the post and 6 each for speed and length.
  return " |" + padded(std::string(n.size() < 2 ? 1 : 0, ' ') + n, 3) + "|" +
         padded(r.stretch, kSlowdownStretchWidth) + "|" + padded("  " + r.post, 12) + "|" +
         padded("    " + std::to_string(r.speed), 10) + "|" +
         padded("   " + std::to_string(r.length), 9) + "|" + std::string(12, ' ') + "|";
}

}  // namespace

std::vector<std::string> slowdown_order_lines(const SlowdownOrderData& data) {
  std::vector<std::string> lines;
  size_t next = 0;
  // The body runs once even without slowdowns, which gives a single form of empty rows.
  do {
    lines.insert(
        lines.end(),
        {"", "                               Modulo M. 3",
         "                           ORDINE DI RALLENTAMENTO",
         " ________________________________________________________________________________",
         "  Linea  " + data.line, "",
         "  Si ordina al macchinista del treno " + data.train_number +
             " di effettuare i seguenti rallentamenti"});
    for (std::string_view l : kTableHead) lines.emplace_back(l);
    // `next` also moves on over empty rows and can end beyond the data: 27 slowdowns leave it at
    // 52. That is why the loop tests with `<`. Exactly 26 leave it at 26, and no second form
    // starts.
    for (size_t r = 0; r < kSlowdownRowsPerForm; ++r, ++next) {
      lines.push_back(next < data.rows.size() ? row_text(next + 1, data.rows[next])
                                              : std::string(kEmptyRow));
    }
    lines.emplace_back(kEdge);
    for (std::string_view l : kLegend) lines.emplace_back(l);
  } while (next < data.rows.size());
  return lines;
}

}  // namespace compila
