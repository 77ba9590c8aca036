/*
 * Renders the driver documents as one HTML text with its style sheet inside. driver_documents_html
 * writes the head, then the helpers append to the same string in reading order: train sheet pages,
 * slowdown forms and, when there are any, the notes. Sheet rows arrive already split by
 * sheet_pages, while slowdown rows are split here, kSlowdownRowsPerForm to a form. Text from the
 * data is Windows-1252 and goes through `escaped` on its way in; the title takes its own path.
 */
#include "documents/documents_html.h"

#include "base/text_encoding.h"
#include "documents/sheet_layout.h"
#include "documents/slowdown_order_layout.h"

namespace compila {

namespace {


// Tables have a fixed layout, so the colgroup widths in the markup decide the columns, not the
// cell text. `white-space: pre` keeps the blanks inside names, and also means that a long text
// does not wrap. Each page but the last forces a break after it, and printing drops the grey
// surround and the padding, leaving the margins to @page.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 14mm 12mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 9.5pt; color: #000;
       margin: 0; background: #888; }
.page { background: #fff; width: 186mm; min-height: 269mm; margin: 8mm auto; padding: 14mm 12mm;
        box-sizing: content-box; page-break-after: always; break-after: page; }
.page:last-child { page-break-after: auto; break-after: auto; }
@media print { body { background: none; } .page { margin: 0; padding: 0; width: auto;
               min-height: 0; } }
.boxes { display: grid; grid-template-columns: 48mm 1fr 36mm; gap: 4mm; align-items: stretch;
         margin-bottom: 4mm; }
.box { border: 1px solid #000; padding: 2mm; text-align: center; }
.box .label { font-size: 7.5pt; text-transform: uppercase; letter-spacing: 0.05em; }
.box .value { font-size: 12pt; font-weight: bold; min-height: 1.2em; }
.stretch { text-align: left; border: none; }
.stretch .title { font-weight: bold; font-size: 12pt; margin-bottom: 1mm; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
th, td { border: 1px solid #000; padding: 0.6mm 1.2mm; white-space: pre; }
th { font-weight: normal; font-size: 8pt; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
td.t { text-align: center; font-variant-numeric: tabular-nums; }
td.t span { display: inline-block; width: 48%; text-align: center; }
tbody tr:nth-child(even) td { background: #f2f2f2; }
h1 { font-size: 13pt; text-align: center; margin: 0 0 1mm; }
h2 { font-size: 11pt; text-align: center; margin: 0 0 4mm; }
.legend { margin-top: 4mm; }
.notes p { margin: 0 0 1.5mm; white-space: pre-wrap; }
)";

// Converts first and escapes afterwards. Bytes of a multi-byte UTF-8 character are all above the
// ASCII range, so the byte-by-byte switch cannot split or mistake one. The output is not scanned
// again: "A<B" becomes "A&lt;B", and its ampersand stays single.
std::string escaped(std::string_view cp1252) {
  const std::string utf8 = cp1252_in_utf8(cp1252);
  std::string s;
  for (char c : utf8) {
    switch (c) {
      case '&':
        s += "&amp;";
        break;
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '"':
        s += "&quot;";
        break;
      default:
        s += c;
    }
  }
  return s;
}

// An unknown speed gives a blank cell, while a known 0 is printed as "0".
std::string speed(const std::optional<int>& v) {
  return v ? std::to_string(*v) : "";
}

// Arrival and departure stand in two halves of the cell, a passing time across it.
std::string time_text(const SheetRow& r) {
  const std::string t = escaped(r.time);
  switch (r.time_form) {
    case TimeForm::none:
      // The form decides, not the text: a time present in a row of form `none` is not shown.
      return "";
    case TimeForm::departure:
    case TimeForm::stop:
      // The empty first span holds the left half open and pushes the time to the right; the style
      // gives spans in this cell 48% of its width.
      return "<span></span><span>" + t + "</span>";
    case TimeForm::passing:
      return t;
    case TimeForm::arrival:
      return "<span>" + t + "</span><span></span>";
  }
  return "";
}

// Appends one sheet page to `h`. `rows` holds this page's rows alone, and `page` counts from 1.
void sheet_page(std::string& h, const std::vector<SheetRow>& rows, size_t page, size_t pages,
                const SheetHeader& head) {
  h += "<section class=\"page\">\n<div class=\"boxes\">\n";
  h += "<div class=\"box\"><div class=\"label\">Treno</div><div class=\"value\">n." +
       escaped(head.train_number) +
       "</div><div class=\"label\">Classificazione</div>"
       "<div class=\"value\">" +
       escaped(head.category) + "</div></div>\n";
  // "da" and "a" name the first and last place of this page, not of the whole journey. The checks
  // for an empty page are needed because front() and back() are undefined on an empty vector.
  h += "<div class=\"box stretch\"><div class=\"title\">SCHEDA " + std::to_string(page) + "/" +
       std::to_string(pages) + "</div><div>da: " + escaped(rows.empty() ? "" : rows.front().place) +
       "</div><div>a: " + escaped(rows.empty() ? "" : rows.back().place) + "</div></div>\n";
  h += "<div class=\"box\"><div class=\"label\">Massa frenata</div><div class=\"value\">" +
       escaped(head.braked_mass) +
       "</div><div class=\"label\">Massa bloccata</div>"
       "<div class=\"value\"></div></div>\n</div>\n";
  // The seven widths add up to 100% and follow the order of the headings and of the cells written
  // in the loop, so a change to one column touches all three.
  h += "<table>\n<colgroup><col style=\"width:8%\"><col style=\"width:8%\">"
       "<col style=\"width:13%\"><col style=\"width:7%\"><col style=\"width:40%\">"
       "<col style=\"width:17%\"><col style=\"width:7%\"></colgroup>\n"
       "<thead><tr><th>Vel.<br>Lim.</th><th>Vel.<br>Marc.</th><th>Progr Km</th>"
       "<th>No<br>Rs</th><th>Localit&agrave; di Servizio</th><th>Orario</th><th>Rec</th></tr>"
       "</thead>\n<tbody>\n";
  for (const SheetRow& r : rows) {
    // Speeds come from `shown` and never from `in_force`, so a speed carried over to the top of a
    // page appears only if the rows passed in already have it there.
    h += "<tr><td class=\"n\">" + speed(r.shown.limit) + "</td><td class=\"n\">" +
         speed(r.shown.running) + "</td><td class=\"n\">" + escaped(r.progressive) +
         "</td><td class=\"n\">" + speed(r.shown.third) + "</td><td>" + escaped(r.place) +
         "</td><td class=\"t\">" + time_text(r) + "</td><td></td></tr>\n";
  }
  h += "</tbody>\n</table>\n</section>\n";
}

// Appends one form that starts at row index `from`, counted from 0.
void order_page(std::string& h, const SlowdownOrderData& d, size_t from) {
  h += "<section class=\"page\">\n<h1>Modulo M. 3</h1>\n<h2>ORDINE DI RALLENTAMENTO</h2>\n";
  h += "<p>Linea " + escaped(d.line) + "</p>\n<p>Si ordina al macchinista del treno " +
       escaped(d.train_number) + " di effettuare i seguenti rallentamenti</p>\n";
  h += "<table>\n<colgroup><col style=\"width:6%\"><col style=\"width:40%\">"
       "<col style=\"width:14%\"><col style=\"width:12%\"><col style=\"width:12%\">"
       "<col style=\"width:16%\"></colgroup>\n"
       "<thead><tr><th>N.</th><th>FRA LE STAZIONI<br>(o nelle Stazioni di)</th>"
       "<th>Inizio dopo<br>il cippo<br>chilometrico</th><th>Velocit&agrave;</th>"
       "<th>Lunghezza<br>metri</th><th>Prescrizioni<br>specifiche</th></tr></thead>\n<tbody>\n";
  // Runs the full form length even past the last row, so that all forms have the same number of
  // lines. Numbering uses the index in the whole order, so a second form continues from the first
  // instead of restarting at 1.
  for (size_t k = from; k < from + kSlowdownRowsPerForm; ++k) {
    if (k < d.rows.size()) {
      const SlowdownRow& r = d.rows[k];
      h += "<tr><td class=\"n\">" + std::to_string(k + 1) + "</td><td>" + escaped(r.stretch) +
           "</td><td class=\"n\">" + escaped(r.post) + "</td><td class=\"n\">" +
           std::to_string(r.speed) + "</td><td class=\"n\">" + std::to_string(r.length) +
           "</td><td></td></tr>\n";
    } else {
      // A zero-width space gives the blank row a line of text, and so its height; with all cells
      // empty it would collapse to the padding.
      h += "<tr><td>&#8203;</td><td></td><td></td><td></td><td></td><td></td></tr>\n";
    }
  }
  h += "</tbody>\n</table>\n<div class=\"legend\"><p><b>Prescrizioni specifiche</b></p>"
       "<p>A - Da rispettare con tutto il treno (per i treni viaggiatori)</p>"
       "<p>B - Interessa anche la stazione di.......</p>"
       "<p>D - Rallentamneto N. ... e N. ...  sono contigui</p>"
       "<p>C - Da rispettare dalle ore ....  alle ore ..... di tutti i giorni esclusi i "
       "seguenti:.........</p></div>\n</section>\n";
}

}  // namespace

std::string driver_documents_html(const DriverDocumentsData& data, const std::string& title) {
  std::string t;
  for (char c : title) {
    // The title is not converted from Windows-1252 as the data is: its bytes go in unchanged, so
    // they must already suit the declared UTF-8. Inside a title element, these two characters are
    // the ones that could be read as markup.
    t += c == '<' ? std::string("&lt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
  }
  // The policy blocks scripts and any outside resource but admits inline styles, which both the
  // style element and the column widths depend on.
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'\">\n<title>" +
      t + "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  const std::vector<std::vector<SheetRow>> pages = sheet_pages(data.sheet);
  for (size_t p = 0; p < pages.size(); ++p) {
    sheet_page(h, pages[p], p + 1, pages.size(), data.sheet.header);
  }
  size_t from = 0;
  // The body runs once before the test, so an order without rows still yields one blank form. When
  // the rows fill the last form exactly, `from` equals the row count and no extra form follows.
  do {
    order_page(h, data.slowdowns, from);
    from += kSlowdownRowsPerForm;
  } while (from < data.slowdowns.rows.size());
  if (!data.notes.empty()) {
    h += "<section class=\"page notes\">\n<h1>Note</h1>\n";
    for (const std::string& line : data.notes) h += "<p>" + escaped(line) + "</p>\n";
    h += "</section>\n";
  }
  h += "</body>\n</html>\n";
  return h;
}

}  // namespace compila
