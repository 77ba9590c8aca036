/*
 * Turns the rows of a train sheet into lines of fixed-width text. The rows are cut into pages
 * first, because each page header shows the total page count, and then each page gets its header,
 * table head and rows. Small helpers build cells of an exact width, and the header boxes and table
 * columns line up only because of that. No state is kept here between calls.
 */
#include "documents/sheet_layout.h"

#include <algorithm>

#include "documents/abbreviation.h"

namespace compila {

namespace {

constexpr std::string_view kTableTop =
    "  ________________________________________________________________________________";
constexpr std::string_view kTableHead[] = {
    " | Vel.| Vel.| Progr Km |  No |   Localita' di  Servizio   |     Orario     | Rec |",
    " | Lim.|Marc.|          |  Rs |                            |                |     |",
    " |_____|_____|__________|_____|____________________________|________________|_____|",
};
// The same text as the third head line, so the closing rule keeps the column bars of the head.
constexpr std::string_view kClosingRule = kTableHead[2];

// Text padded with blanks, or cut, to exactly `width` characters.
std::string padded(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, ' ');
  return s;
}

std::string right_aligned(std::string_view text, size_t width) {
  // Too long a text loses its end, not its start: a speed of 12345 would show as 1234 in a cell of
  // four. Returning here also keeps the unsigned subtraction below from wrapping.
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string centred(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  // An odd blank goes to the right: three characters in a cell of 14 get 5 blanks before and 6
  // after.
  const size_t left = (width - text.size()) / 2;
  return padded(std::string(left, ' ') + std::string(text), width);
}

// A speed cell: the number's last digit in the fourth place, then a blank.
std::string speed_cell(const std::optional<int>& v) {
  // No value gives five blanks, while a speed of 0 is drawn as a digit, so the two stay apart.
  return right_aligned(v ? std::to_string(*v) : "", 4) + " ";
}

std::string time_cell(TimeForm form, const std::string& t) {
  // The form picks the place where the time starts, counted from 0: 1 for an arrival, 5 for a
  // passing, 10 for a departure or a stop. From 10 only six characters fit, so 13.41 leaves one
  // blank before the bar.
  switch (form) {
    case TimeForm::none:
      return std::string(16, ' ');
    case TimeForm::departure:
    case TimeForm::stop:
      return padded(std::string(10, ' ') + t, 16);
    case TimeForm::passing:
      return padded(std::string(5, ' ') + t, 16);
    case TimeForm::arrival:
      return padded(" " + t, 16);
  }
  // Reached only for a form the switch does not list; without it the function would end with no
  // result.
  return std::string(16, ' ');
}

// The blanks of a cell as underscores; in the place cell only the padding after the name.
std::string edge(std::string cell, bool is_place) {
  size_t from = 0;
  if (is_place) {
    const size_t last = cell.find_last_not_of(' ');
    // A cell of blanks alone has no last character to start after, so it is underscored from its
    // beginning.
    from = last == std::string::npos ? 0 : last + 1;
  }
  std::replace(cell.begin() + static_cast<std::ptrdiff_t>(from), cell.end(), ' ', '_');
  return cell;
}

std::vector<std::string> page_header(const std::vector<SheetRow>& rows, size_t page, size_t pages,
                                     const SheetHeader& h) {
  // An empty page has no first or last row to read, so both places stay blank. On a later page the
  // first row is the repeated one, so "da:" names the place where the page before ended.
  const std::string from = rows.empty() ? "" : rows.front().place;
  const std::string to = rows.empty() ? "" : rows.back().place;
  const std::string title = "SCHEDA " + std::to_string(page) + "/" + std::to_string(pages);
  // `lead` may have at most 23 characters, as the subtraction is unsigned. Both leads used have 4,
  // so 19 blanks come first, and 23 + 22 fills the 45 characters between the bars.
  auto middle = [](std::string_view lead, std::string_view place) {
    // Columns 22 to 66: "da:" at 41, "a:" at 42, the place from 45.
    return padded(
        padded("", 23 - lead.size()) + std::string(lead) + fit_name(place, kSheetHeaderPlaceWidth),
        45);
  };
  return {
      "  ___________________                                               ______________",
      " |                   |" + padded(std::string(20, ' ') + title, 45) + "|              |",
      " |" + padded("   TRENO n." + h.train_number, 19) + "|" + middle("da: ", from) + "|" +
          centred("", 14) + "|",
      " |___________________|" + middle(" a: ", to) + "|" + centred(h.braked_mass, 14) + "|",
      "                                                                   |______________|",
      "  ___________________                ___________________",
      " |  CLASSIFICAZIONE  |              |  MASSA BLOCCATA   |       ",
      " |" + padded(std::string(8, ' ') + h.category, 19) + "|              |" +
          std::string(19, ' ') + "|",
      " |___________________|              |___________________|",
  };
}

}  // namespace

std::string sheet_row_text(const SheetRow& row, bool bottom_edge) {
  const std::string cells[] = {
      speed_cell(row.shown.limit),
      speed_cell(row.shown.running),
      right_aligned(row.progressive, 9) + " ",
      speed_cell(row.shown.third),
      padded(fit_name(row.place, kSheetPlaceWidth), kSheetPlaceWidth),
      time_cell(row.time_form, row.time),
      std::string(5, ' '),  // the recovery margin: the texts do not give it
  };
  std::string s = " |";
  // Index 4 is the place cell, so reordering the cells means changing it too. The bars are added
  // after the underscores and are not touched by them.
  for (size_t k = 0; k < std::size(cells); ++k) {
    s += bottom_edge ? edge(cells[k], k == 4) : cells[k];
    s += "|";
  }
  return s;
}

std::vector<std::vector<SheetRow>> sheet_pages(const TrainSheetData& data) {
  std::vector<std::vector<SheetRow>> pages;
  size_t next = 0;
  // Runs at least once, so a sheet without rows still gets a page, and with it a header and a
  // closing rule.
  do {
    std::vector<SheetRow> page;
    if (!pages.empty()) {
      // A further page starts only while rows remain, so the page before is full and has a last
      // row. The change is made on a copy, and the earlier page keeps the speeds it showed.
      SheetRow repeat = pages.back().back();
      repeat.shown = repeat.in_force;
      page.push_back(repeat);
    }
    // The repeat counts towards the limit: 33 rows give pages of 32 and 2. With a limit of 1, a
    // later page would hold only its repeat and `next` would never advance.
    while (page.size() < kSheetRowsPerPage && next < data.rows.size()) {
      page.push_back(data.rows[next++]);
    }
    pages.push_back(std::move(page));
  } while (next < data.rows.size());
  return pages;
}

std::vector<std::string> train_sheet_lines(const TrainSheetData& data) {
  const std::vector<std::vector<SheetRow>> pages = sheet_pages(data);
  std::vector<std::string> lines = {"", ""};
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<SheetRow>& rows = pages[p];
    const bool last = p + 1 == pages.size();
    for (std::string& l : page_header(rows, p + 1, pages.size(), data.header)) {
      lines.push_back(std::move(l));
    }
    lines.emplace_back("");
    lines.emplace_back(kTableTop);
    for (std::string_view l : kTableHead) lines.emplace_back(l);
    for (size_t r = 0; r < rows.size(); ++r) {
      lines.push_back(sheet_row_text(rows[r], !last && r + 1 == rows.size()));
    }
    if (last) {
      lines.emplace_back(kClosingRule);
      lines.emplace_back("");
    } else if (p == 0) {
      // The first break takes five lines and later ones four, which shifts the line positions from
      // the third page on.
      lines.insert(lines.end(), {"", "", std::string(81, '.'), "", ""});
    } else {
      lines.insert(lines.end(), {"", "", std::string(72, '.'), ""});
    }
  }
  return lines;
}

}  // namespace compila
