// What the generated driver documents show, taken from a scenario: the train sheet's header
// and rows, the slowdown order's rows and the notes. The layouts draw only from this, so the
// documents of two texts and those of the three binary files they compile to are the same.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace compila {

// The three speeds of a sheet row, km/h: the speed limit, the running speed and the third
// speed ("No Rs"); a speed that is not known or not shown is empty.
struct SheetSpeeds {
  std::optional<int> limit;
  std::optional<int> running;
  std::optional<int> third;

  bool operator==(const SheetSpeeds&) const = default;
};

// How the time cell of a row reads.
enum class TimeForm {
  none,       // not a station, or a station without a time
  departure,  // the first station: its departure
  passing,    // one time at a station where the train does not stop
  stop,       // a stop: the texts give its departure
  arrival,    // the last station: its arrival
};

struct SheetRow {
  SheetSpeeds shown;        // the speeds that take effect at this row; empty cells stay blank
  SheetSpeeds in_force;     // the speeds in force here, shown where a page starts with this row
  std::string progressive;  // "117+800"
  std::string place;        // Windows-1252, as the texts write it; abbreviated to fit
  TimeForm time_form = TimeForm::none;
  std::string time;  // "13.41", "15.33+"
};

struct SheetHeader {
  std::string train_number;  // "730": what follows the category in the train's name
  std::string category;      // "KT": the first word of the train's name
  std::string braked_mass;   // "125%", empty when the texts do not give it
};

struct TrainSheetData {
  SheetHeader header;
  std::vector<SheetRow> rows;  // in route order
};

struct SlowdownRow {
  std::string stretch;  // "VESCA DORLINA - TRAVOSENA", Windows-1252
  std::string post;     // "144.900": the kilometre post after which it begins
  int speed = 0;        // km/h
  int length = 0;       // metres
};

struct SlowdownOrderData {
  std::string line;               // "TORVELLANZA MARSEGA"
  std::string train_number;       // "730"
  std::vector<SlowdownRow> rows;  // in route order
};

struct DriverDocumentsData {
  TrainSheetData sheet;
  SlowdownOrderData slowdowns;
  std::vector<std::string> notes;  // lines, Windows-1252
};

}  // namespace compila
