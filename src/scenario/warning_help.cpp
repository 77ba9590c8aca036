/*
 * Holds the explanations of the warning kinds in one constant table and gives access to it in two
 * ways: as a whole, in table order, or through a kind's printed name. The texts stay in English
 * here and serve as keys for their translation, so whoever prints them has to look up the Italian
 * words. Nothing is built or changed at run time, so the functions can be called in any order.
 */
#include "scenario/warning_help.h"

#include <array>

#include "platform/placeholders.h"  // N_

namespace compila {

namespace {

using enum WarningKind;

// The entries follow the order of WarningKind, so that an entry's index equals its kind's number;
// a new entry must go in at the matching place. The size is written out and has to grow with the
// table: too many entries do not compile, but too few would leave blank ones at the end. Rewording
// a text also changes its translation key, so the Italian table needs the same edit.
constexpr std::array<WarningHelp, 16> kHelp{{
    {unknown_keyword,
     N_("A keyword field matches no record of its text: the reader skips it, and the values "
        "after it are read as keyword fields in turn."),
     N_("Spell the keyword as the record kind has it (`explain KEYWORD` lists them); the "
        "warning names the nearest one.")},
    {other_text,
     N_("A record of the other text: the reader of this text does not know it and skips it."),
     N_("Move the record into the text it belongs to: the line text or the train text.")},
    {misplaced_record,
     N_("A record of the line text's general part stands in its route part, or a route record "
        "in the general part: the reader tests only the records of the part it is in."),
     N_("Put the general records before the first bracketed header (`[curve]`) and the route "
        "records after it.")},
    {repeated_record,
     N_("A general value is given twice: the later record replaces the earlier one."),
     N_("Keep one record of the kind and drop the others.")},
    {value_count,
     N_("A line holds fewer or more values than its record has: the reader counts fields, not "
        "lines, so every later field shifts."),
     N_("Give the record exactly its number of values (`explain KEYWORD` lists them); an "
        "empty value between two commas reads as 0.")},
    {number_format,
     N_("A number field is not an optional minus sign followed by digits: the reader takes "
        "the digits it starts with, or 0."),
     N_("Write the value as a whole number in digits, with no unit or decimal point.")},
    {narrowed_value,
     N_("A value that the file cannot hold as written: the compilation keeps only part of it, "
        "or refuses it."),
     N_("Keep the value within its range (`explain KEYWORD.N` tells it).")},
    {order,
     N_("Positions out of their order, overlapping curves, or a span that ends before it "
        "starts: the compilation relies on the order and reads something else."),
     N_("Sort the records by position, and keep each curve after the end of the one before.")},
    {tab, N_("A tab: the reader does not take it as a blank, so a number after it reads as 0."),
     N_("Replace the tabs with blanks.")},
    {control_byte, N_("A control byte other than the line ends: it is read as part of a field."),
     N_("Remove the byte.")},
    {not_windows_1252, N_("A byte that Windows-1252 lacks: the simulator's files cannot show it."),
     N_("Replace the character with one of Windows-1252.")},
    {utf8,
     N_("A UTF-8 sequence: the texts are read in Windows-1252, so it becomes two or more other "
        "characters."),
     N_("Save the text in Windows-1252, or replace the character.")},
    {empty_text, N_("The text is empty: the compilation reads no record from it."),
     N_("Give the path of the right text, or write its records.")},
    {binary_text, N_("The text holds NUL bytes: it is most likely not a source text."),
     N_("Give the path of the source text, not of a compiled file.")},
    {missing_record,
     N_("A record the compilation needs is missing: the `[generale]` field, the route length, "
        "or every station."),
     N_("Add the record the warning names.")},
    {same_file,
     N_("The same file is given as both texts: it is read as the line text and as the train "
        "text."),
     N_("Give the line text first and the train text second.")},
}};

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it and the texts it leads to.
std::span<const WarningHelp> warning_help() {
  return kHelp;
}

// Compares with the names that warning_kind_name gives, exactly and with case, so `value-count` is
// found and `value_count` is not. Only kinds that have an entry in the table can be found.
std::optional<WarningKind> warning_kind_named(std::string_view name) {
  for (const WarningHelp& h : kHelp) {
    if (warning_kind_name(h.kind) == name) return h.kind;
  }
  return std::nullopt;
}

}  // namespace compila
