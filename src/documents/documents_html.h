// The three driver documents as one printable HTML page: A4 pages, the train sheet's and the
// slowdown order's tables as tables, so that an author can print them or save them as PDF
// from a browser. The page loads nothing and runs no script.
#pragma once

#include <string>

#include "documents/document_data.h"

namespace compila {

// `title` names the scenario ("Torvellanza_Marsega KT 730"), UTF-8.
std::string driver_documents_html(const DriverDocumentsData& data, const std::string& title);

}  // namespace compila
