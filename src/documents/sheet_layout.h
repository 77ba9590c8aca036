// The train sheet of any scenario, in the layout of the built-in one: pages of at most 32
// table rows under a header of boxes, each page after the first starting with the row on
// which the page before ended, the last row of every page but the last drawn as the table's
// bottom edge, the last page closed by a rule.
#pragma once

#include <string>
#include <vector>

#include "documents/document_data.h"

namespace compila {

inline constexpr size_t kSheetRowsPerPage = 32;
inline constexpr size_t kSheetPlaceWidth = 28;        // the place cell of a row
inline constexpr size_t kSheetHeaderPlaceWidth = 22;  // the place after "da:" and "a:"

// The pages' table rows: the rows of `data`, split into pages, each later page starting with
// a repeat of the row before it with the speeds in force.
std::vector<std::vector<SheetRow>> sheet_pages(const TrainSheetData& data);

// One table row as the sheet draws it (83 characters); `bottom_edge` draws its blanks as
// underscores.
std::string sheet_row_text(const SheetRow& row, bool bottom_edge);

// Every line of the sheet, without line ends.
std::vector<std::string> train_sheet_lines(const TrainSheetData& data);

}  // namespace compila
