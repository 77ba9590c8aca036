// The driver documents against the line and train texts: every place, speed and time that the
// sheet and the slowdown order show must be the one that the compiled scenario holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "documents/rallentamenti.h"
#include "documents/scheda_treno.h"
#include "scenario/line_source.h"
#include "scenario/train_source.h"
#include "testing/source_records.h"

namespace compila {
namespace {

using records::text_lines;

// Splits at whitespace, so a run of blanks counts once and a blank text gives an empty vector.
// SetUp relies on both to read a time cell that holds no time, one time or two.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string upper(std::string s) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char may hold for letters outside ASCII.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// Whether `shown` is `full` or an abbreviation of it, word for word: "C.le" stands for
// "CENTRALE", "T." for "TERME", "S." for "SAN".
bool abbreviates(const std::string& shown, const std::string& full) {
  // Both sides go to upper case first, so that the small letters of "C.le" can match the end of
  // "CENTRALE".
  const auto a = words(upper(shown)), f = words(upper(full));
  // Different word counts settle the answer: "VALMERSINO T." is no short form of "VALMERSINO".
  // Equal counts also let one index serve both vectors below.
  if (a.size() != f.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == f[i]) continue;
    const size_t dot = a[i].find('.');
    if (dot == std::string::npos) return false;
    // The first dot splits the word into a head that must begin the full word and a tail that must
    // end it. "C.LE" gives "C" and "LE"; "T." gives "T" and an empty tail, which fits any ending.
    const std::string head = a[i].substr(0, dot), tail = a[i].substr(dot + 1);
    // The dot must stand for at least one letter, so "C.LE" needs a word of 1 + 2 + 1 = 4 letters
    // or more and "SUD" fails here. The test also keeps the unsigned subtraction two lines below
    // from wrapping around.
    if (f[i].size() < head.size() + tail.size() + 1) return false;
    if (f[i].compare(0, head.size(), head) != 0) return false;
    if (f[i].compare(f[i].size() - tail.size(), tail.size(), tail) != 0) return false;
  }
  return true;
}

// Route position to kilometric progressive, with the three references of the line.
int32_t progressiva(int32_t p) {
  // The route position rises over the whole run, while the printed progressive starts again at
  // 75000 and 236000. Position 74999 gives 165999, 75000 gives 0 and 250200 gives 14200. SetUp
  // applies the inverse, so the two must change together.
  if (p < 75000) return p + 91000;
  if (p < 236000) return p - 75000;
  return p - 236000;
}

// A station whose area holds the start of a line section shows that start.
int32_t progressiva_stazione(const records::Stazione& s) {
  // Both ends of the station area count as inside. Without this step a station around 75000 whose
  // own position is 74900 would be expected to show 165+900 instead of 0+000.
  for (auto [start, shown] : {std::pair{0, 91000}, std::pair{75000, 0}, std::pair{236000, 0}}) {
    if (s.inizio() <= start && start <= s.fine()) return shown;
  }
  return progressiva(s.posizione());
}

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  // A text of blanks alone must leave here, because substr would throw on npos as its start.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// An empty cell means that the row states no new speed. It gives no value rather than zero, and
// must be caught before std::stoi, which would throw on it.
std::optional<int> speed(const std::string& cell) {
  const std::string t = trim(cell);
  if (t.empty()) return std::nullopt;
  return std::stoi(t);
}

// Minutes of a sheet time "15.33" or "15.33+" (the plus is half a minute).
double minutes(const std::string& t) {
  // The digits are read at fixed offsets, so the time must come without blanks around it, as
  // words() delivers it. "15.33+" gives 15 * 60 + 33 + 0.5 = 933.5; it is the sixth character's
  // presence that adds the half.
  return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2)) + (t.size() > 5 ? 0.5 : 0);
}

enum class Kind { station, board, exit, entry, protection, post, tunnel_in, tunnel_out, bridge };

// One table row of the sheet. `row` keeps the raw text for failure messages, while the cells are
// cut from a copy without underscores.
struct Place {
  size_t line = 0;
  std::string row;
  Kind kind = Kind::station;
  std::string text;
  // Metres as printed, so "18+600" is 18600. The value falls back to 0 at a new section, which is
  // why comparisons along the route use `pos`.
  int32_t prog = 0;
  int32_t pos = 0;  // route position
  // Empty where the cell is blank. A test that needs the speed in force has to carry the last
  // shown value forward itself.
  std::optional<int> lim, run, third;
  std::vector<double> times;  // the one, or arrival and departure
  std::string time_cell;
  bool recovery = false;
};

Kind kind_of(const std::string& text) {
  if (text == "Cartello Indicatore") return Kind::board;
  if (text == "Deviatoio di Uscita") return Kind::exit;
  if (text == "Deviatoio di Ingresso") return Kind::entry;
  // Searching backwards from position 0 can match only at the start, so these are prefix tests.
  // The rest of the text holds a name or number that the tests cut off at the prefix length.
  if (text.rfind("Seg.Prot.", 0) == 0) return Kind::protection;
  if (text.rfind("Cippo Km ", 0) == 0) return Kind::post;
  if (text.rfind("Imbocco G.", 0) == 0) return Kind::tunnel_in;
  if (text.rfind("Sbocco G.", 0) == 0) return Kind::tunnel_out;
  if (text.rfind("Ponte sul Fiume ", 0) == 0) return Kind::bridge;
  // Anything unrecognised counts as a station. A misspelt caption therefore shows up as a wrong
  // count per kind and as a name that fits no station record.
  return Kind::station;
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet = text_lines(train_sheet_text());
    order = text_lines(slowdown_order_text());
    // Table rows of the four pages; the first rows of pages 2 to 4 repeat the row before.
    const std::vector<std::pair<size_t, size_t>> pages = {
        {16, 47}, {68, 98}, {118, 148}, {168, 169}};
    // Counts the line sections passed so far. Starting `last_prog` at -1 keeps the first row from
    // counting as a fall.
    int section = 0;
    int32_t last_prog = -1;
    for (auto [from, to] : pages) {
      for (size_t i = from; i <= to; ++i) {
        std::string row = sheet[i];
        // The last row of pages 1 to 3 is also the bottom edge of its table and has underscores
        // for blanks. They must go before the cells are trimmed and parsed, or a blank speed cell
        // would reach std::stoi as "_____".
        if (i == 47 || i == 98 || i == 148) std::replace(row.begin(), row.end(), '_', ' ');
        Place p;
        p.line = i;
        p.row = sheet[i];
        // The cells lie at fixed columns between the bars. Several tests cut raw rows at the same
        // columns, so a change of layout has to be followed there too.
        p.text = trim(row.substr(31, 28));
        p.kind = kind_of(p.text);
        const std::string prog = trim(row.substr(14, 10));
        const size_t plus = prog.find('+');
        p.prog = std::stoi(prog.substr(0, plus)) * 1000 + std::stoi(prog.substr(plus + 1));
        // A progressive lower than the one before can only mean that a new section has begun, so
        // the rows must be read in sheet order.
        if (p.prog < last_prog) ++section;
        last_prog = p.prog;
        // Undoes progressiva(): 85+200 in the second section becomes 85200 + 75000 = 160200, and
        // 14+200 in the third becomes 14200 + 236000 = 250200.
        p.pos = section == 0 ? p.prog - 91000 : section == 1 ? p.prog + 75000 : p.prog + 236000;
        p.lim = speed(row.substr(2, 5));
        p.run = speed(row.substr(8, 5));
        p.third = speed(row.substr(25, 5));
        p.time_cell = row.substr(60, 16);
        for (const std::string& t : words(p.time_cell)) p.times.push_back(minutes(t));
        p.recovery = trim(row.substr(77, 5)) == "0.5";
        places.push_back(p);
      }
    }
    // Pairs station rows with station records by order alone; the names are compared later in a
    // test of their own. The record's position replaces the computed one, because a station at a
    // section start prints that start and not its own place.
    size_t s = 0;
    for (Place& p : places) {
      if (p.kind == Kind::station && s < treno.stazioni.size()) {
        station_of[p.line] = &treno.stazioni[s];
        p.pos = treno.stazioni[s].posizione();
        ++s;
      }
    }
  }

  // Gives the first record strictly beyond `p`, so a station exactly at `p` is passed over. It
  // relies on the records standing in rising order of position, and gives null beyond the last
  // one.
  const records::Stazione* next_station(int32_t p) const {
    for (const auto& s : treno.stazioni) {
      if (s.posizione() > p) return &s;
    }
    return nullptr;
  }

  std::vector<std::string> sheet, order;
  records::Linea linea = records::read_linea(text_lines(linea_text()));
  records::Treno treno = records::read_treno(text_lines(treno_text()));
  std::vector<Place> places;
  // Keyed by the sheet line of the row. The pointers lead into `treno.stazioni`, so that vector
  // must not be changed once SetUp has run.
  std::map<size_t, const records::Stazione*> station_of;
};

TEST_F(Scenario, AbbreviationsAreReadWordForWord) {
  EXPECT_TRUE(abbreviates("LA TERVIA C.le", "LA TERVIA CENTRALE"));
  EXPECT_TRUE(abbreviates("VALMERSINO T.", "VALMERSINO TERME"));
  EXPECT_TRUE(abbreviates("ZUNFA", "ZUNFA"));
  EXPECT_FALSE(abbreviates("LA TERVIA C.le", "LA TERVIA SUD"));
  EXPECT_FALSE(abbreviates("VALMERSINO T.", "VALMERSINO"));
  EXPECT_FALSE(abbreviates("MARSEGA C.le", "MARSEGA SAN ROCCO"));
}

TEST_F(Scenario, TheSheetHoldsEachKindOfPlaceItsNumberOfTimes) {
  ASSERT_EQ(places.size(), 96u);
  std::map<Kind, int> count;
  for (const Place& p : places) ++count[p.kind];
  EXPECT_EQ(count, (std::map<Kind, int>{{Kind::station, 65},
                                        {Kind::board, 8},
                                        {Kind::exit, 10},
                                        {Kind::entry, 3},
                                        {Kind::protection, 3},
                                        {Kind::post, 3},
                                        {Kind::tunnel_in, 2},
                                        {Kind::tunnel_out, 1},
                                        {Kind::bridge, 1}}));
  // Strictly rising positions show that the sections were unfolded correctly and that no place is
  // listed twice. Station positions come from the records and the others from the printed
  // progressive, so this also checks the two against each other.
  for (size_t i = 1; i < places.size(); ++i) {
    EXPECT_LT(places[i - 1].pos, places[i].pos) << places[i].row;
  }
}

TEST_F(Scenario, StationRowsAreTheStationRecordsInOrder) {
  ASSERT_EQ(station_of.size(), 65u);
  for (const Place& p : places) {
    if (p.kind != Kind::station) continue;
    const records::Stazione& s = *station_of.at(p.line);
    // The place cell is 28 characters wide. A name that fits must be printed in full; an
    // abbreviation is accepted only for a longer one.
    if (s.nome.size() <= 28) {
      EXPECT_EQ(p.text, s.nome) << p.row;
    } else {
      EXPECT_TRUE(abbreviates(p.text, s.nome)) << p.row << " for " << s.nome;
    }
    EXPECT_EQ(p.prog, progressiva_stazione(s)) << p.row;
  }
  // Two section starts, each at a stop.
  int starts = 0;
  // The first section prints its start as 91+000, so a progressive of 0 can occur only at
  // positions 75000 and 236000.
  for (const Place& p : places) {
    if (p.prog != 0) continue;
    ++starts;
    EXPECT_EQ(p.kind, Kind::station) << p.row;
    EXPECT_EQ(p.times.size(), 2u) << p.row;
  }
  EXPECT_EQ(starts, 2);
}

TEST_F(Scenario, TimesComeFromTheTimetableAndRunForward) {
  int blank = 0;
  double last = 0;
  for (const Place& p : places) {
    if (p.kind != Kind::station) {
      EXPECT_TRUE(p.times.empty()) << p.row;
      continue;
    }
    const records::Stazione& s = *station_of.at(p.line);
    if (s.has_orario()) {
      ASSERT_FALSE(p.times.empty()) << p.row;
      // The timetable gives the departure, and the arrival at the last station.
      EXPECT_EQ(p.times.back(), s.minutes()) << p.row;
      // Compares addresses, which works because `s` refers to the element inside `treno.stazioni`
      // and not to a copy.
      if (&s == &treno.stazioni.front()) {
        EXPECT_EQ(p.time_cell, "          13.41 ");
      } else if (&s == &treno.stazioni.back()) {
        EXPECT_EQ(p.time_cell, " 16.49          ");
      } else {
        ASSERT_EQ(p.times.size(), 2u) << p.row;
        EXPECT_LT(p.times[0], p.times[1]) << p.row;
      }
    } else if (p.times.empty()) {
      ++blank;
    } else {
      EXPECT_EQ(p.times.size(), 1u) << p.row;
    }
    if (p.recovery) {
      EXPECT_TRUE(s.has_orario()) << p.row;
    }
    // `last` is carried across rows, so an arrival may equal the time before it but not precede
    // it. Minutes count from midnight, which suits a run from 13.41 (821) to 16.49 (1009).
    for (double t : p.times) {
      EXPECT_GE(t, last) << p.row;
      last = t;
    }
  }
  EXPECT_EQ(blank, 1);
}

TEST_F(Scenario, NoStretchIsTimedFasterThanItsLimitsAllow) {
  const Place* before = nullptr;
  for (const Place& p : places) {
    if (p.times.empty()) continue;
    if (before != nullptr) {
      int32_t top = 0;
      // Takes the highest limit met on the stretch, sampled every 50 m. The average speed between
      // two times cannot lawfully exceed it, whatever the lower limits in between.
      for (int32_t x = before->pos; x <= p.pos; x += 50) {
        top = std::max(top, records::limit_at(treno, x));
      }
      // Half a minute of slack either way for times shown to the half minute.
      const double km = (p.pos - before->pos) / 1000.0;
      // Runs from the departure at the earlier place to the arrival at the later one, so standing
      // time is left out. For 10 km in 5 minutes the checks use 10 / (5.5 / 60) = 109.1 km/h
      // against the limit and 10 / (4.5 / 60) = 133.3 km/h against the floor of 25.
      const double span = p.times.front() - before->times.back();
      EXPECT_LE(km / ((span + 0.5) / 60.0), top) << before->row << "\n" << p.row;
      // The inner maximum keeps the divisor positive when both places show the same time or lie
      // half a minute apart.
      EXPECT_GE(km / (std::max(span - 0.5, 0.5) / 60.0), 25.0) << before->row << "\n" << p.row;
    }
    before = &p;
  }
}

TEST_F(Scenario, ShownSpeedsAreTheLimitsInForce) {
  std::optional<int> lim, run, third;
  const int32_t last_record = treno.velocita.back().posizione;
  for (const Place& p : places) {
    const int32_t in_force = records::limit_at(treno, p.pos == 300 ? 0 : p.pos);
    if (p.lim) {
      EXPECT_EQ(*p.lim, in_force) << p.row;
    }
    // A blank cell leaves the earlier speed in force, so the last shown value is kept. `lim` is
    // compared even on rows that print none, which catches a change of limit that the sheet fails
    // to announce.
    lim = p.lim ? p.lim : lim;
    run = p.run ? p.run : run;
    third = p.third ? p.third : third;
    if (p.pos >= last_record) continue;
    // Every limit record before the last one takes effect at a row of the sheet.
    EXPECT_EQ(lim, in_force) << p.row;
    ASSERT_TRUE(run && third) << p.row;
    EXPECT_LE(*run, in_force) << p.row;
    EXPECT_LE(*third, in_force) << p.row;
  }
  // The rows repeated at the top of pages 2 to 4 show the speeds in force there.
  const std::vector<std::pair<size_t, size_t>> repeats = {{67, 31}, {117, 62}, {167, 93}};
  for (auto [line, index] : repeats) {
    const std::string& row = sheet[line];
    const auto shown = speed(row.substr(2, 5));
    ASSERT_TRUE(shown) << row;
    EXPECT_EQ(*shown, records::limit_at(treno, places[index].pos)) << row;
    EXPECT_LE(*speed(row.substr(8, 5)), *shown) << row;
    EXPECT_LE(*speed(row.substr(25, 5)), *shown) << row;
  }
}

TEST_F(Scenario, IndicatorRowsAreSpeedBoards) {
  for (const Place& p : places) {
    if (p.kind != Kind::board) continue;
    const auto it = std::find_if(linea.cartelli.begin(), linea.cartelli.end(),
                                 [&](const records::Cartello& c) { return c.posizione == p.pos; });
    ASSERT_NE(it, linea.cartelli.end()) << p.row;
    // Compares the cells of this very row, not speeds carried down from earlier rows as in the
    // test of the limits.
    EXPECT_EQ(p.lim, it->vcs) << p.row << "\n" << it->riga;
    EXPECT_EQ(p.run, it->vbs) << p.row << "\n" << it->riga;
    EXPECT_EQ(p.third, it->vas) << p.row << "\n" << it->riga;
  }
  // The line's boards name the limit that the train meets there.
  for (const records::Cartello& c : linea.cartelli) {
    // The limit is looked up 500 m further on for each unit of `strisces`, so a board with 2 is
    // held against the limit 1000 m beyond it.
    EXPECT_EQ(c.vcs, records::limit_at(treno, c.posizione + 500 * c.strisces)) << c.riga;
  }
}

TEST_F(Scenario, OtherPlacesStandAtTheirObjects) {
  // Links a tunnel's two rows by name. The rows run in route order, so the entrance is stored
  // before its exit is met.
  std::map<std::string, int32_t> tunnel_start;
  for (const Place& p : places) {
    switch (p.kind) {
      case Kind::exit:
      case Kind::entry: {
        const bool found = std::any_of(
            treno.stazioni.begin(), treno.stazioni.end(), [&](const records::Stazione& s) {
              // The exit switch is sought at the far end of a station area and the entry switch at
              // the near end.
              return (p.kind == Kind::exit ? s.fine() : s.inizio()) == p.pos;
            });
        EXPECT_TRUE(found) << p.row;
        break;
      }
      case Kind::protection: {
        const auto it = std::find_if(treno.segnali.begin(), treno.segnali.end(),
                                     [&](const auto& s) { return s.posizione() == p.pos; });
        ASSERT_NE(it, treno.segnali.end()) << p.row;
        EXPECT_EQ(it->n[1], 2) << p.row;
        // The signal carries the name of the station ahead of it. At position 160200 the text
        // "Seg.Prot.LA TERVIA C.le" loses its nine-character prefix, and the rest must shorten the
        // next station's name.
        const records::Stazione* next = next_station(p.pos);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(abbreviates(p.text.substr(9), next->nome)) << p.row;
        break;
      }
      case Kind::post: {
        EXPECT_EQ(p.prog % 1000, 0) << p.row;
        EXPECT_EQ(p.text, "Cippo Km " + std::to_string(p.prog / 1000) + ".000");
        break;
      }
      case Kind::tunnel_in: {
        const bool found = std::any_of(linea.montagne.begin(), linea.montagne.end(),
                                       [&](const auto& m) { return m.inizio == p.pos; });
        EXPECT_TRUE(found) << p.row;
        tunnel_start[p.text.substr(10)] = p.pos;
        break;
      }
      case Kind::tunnel_out: {
        const auto it = std::find_if(linea.montagne.begin(), linea.montagne.end(),
                                     [&](const auto& m) { return m.fine == p.pos; });
        ASSERT_NE(it, linea.montagne.end()) << p.row;
        const auto in = tunnel_start.find(p.text.substr(9));
        // An exit whose entrance has no row on the sheet is accepted; the mountain record has
        // already confirmed its position.
        if (in != tunnel_start.end()) {
          EXPECT_EQ(in->second, it->inizio) << p.row;
        }
        break;
      }
      case Kind::bridge: {
        const auto it = std::find_if(linea.didascalie.begin(), linea.didascalie.end(),
                                     [&](const auto& d) { return d.posizione == p.pos; });
        ASSERT_NE(it, linea.didascalie.end()) << p.row;
        EXPECT_NE(it->text.find("(FIUME " + p.text.substr(16) + ")"), std::string::npos)
            << p.row << "\n"
            << it->riga;
        break;
      }
      default:
        break;
    }
  }
}

TEST_F(Scenario, PageHeadersNameThePagesFirstAndLastPlaces) {
  // Unlike the ranges in SetUp, these include the repeated rows, because a page header names the
  // first row actually printed on its page.
  const std::vector<std::pair<size_t, size_t>> pages = {{16, 47}, {67, 98}, {117, 148}, {167, 169}};
  const size_t headers[] = {2, 53, 103, 153};
  for (size_t page = 0; page < 4; ++page) {
    const std::string from = trim(sheet[headers[page] + 2].substr(45, 22));
    const std::string to = trim(sheet[headers[page] + 3].substr(45, 22));
    for (auto [name, line] :
         {std::pair{from, pages[page].first}, std::pair{to, pages[page].second}}) {
      std::string row = sheet[line];
      std::replace(row.begin(), row.end(), '_', ' ');
      const std::string place = trim(row.substr(31, 28));
      // A page that begins or ends at an entry switch has no place name to give, so its header
      // shows the progressive instead, as in "Km 14+200".
      if (name.rfind("Km ", 0) == 0) {
        EXPECT_EQ(name.substr(3), trim(row.substr(14, 10))) << row;
        EXPECT_EQ(place, "Deviatoio di Ingresso") << row;
      } else {
        // The header field is 22 characters wide, so "Seg.Prot.LA TERVIA C.le" with its 23 appears
        // there as "Seg.Prot.LA TERVIA C.", which abbreviates() accepts.
        EXPECT_TRUE(abbreviates(name, place)) << name << " / " << place;
      }
    }
  }
  // Page capacity: 32 places on page 1, 31 new ones on pages 2 and 3, two on page 4.
  EXPECT_EQ(places[31].text, "PRELMASCO");
  EXPECT_EQ(places[62].pos, 160200);
  EXPECT_EQ(places[93].pos, 250200);
  EXPECT_EQ(places[95].text, "MARSEGA CENTRALE");
}

TEST_F(Scenario, SlowdownOrderRowsAreTheSlowdownRecords) {
  ASSERT_EQ(treno.rallentamenti.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const std::string& row = order[12 + i];
    const auto& r = treno.rallentamenti[i].n;
    EXPECT_EQ(trim(row.substr(2, 3)), std::to_string(i + 1));
    char km[16];
    // The metres are padded to three digits, so a progressive of 4050 reads "4.050" and not
    // "4.50".
    std::snprintf(km, sizeof km, "%d.%03d", progressiva(r[0]) / 1000, progressiva(r[0]) % 1000);
    EXPECT_EQ(trim(row.substr(35, 12)), km) << row;
    EXPECT_EQ(std::stoi(row.substr(48, 10)), r[1]) << row;
    EXPECT_EQ(std::stoi(row.substr(59, 9)), r[2]) << row;
    const std::string between = trim(row.substr(6, 28));
    const size_t dash = between.find(" - ");
    ASSERT_NE(dash, std::string::npos) << row;
    const records::Stazione* before = nullptr;
    // Without a break the loop ends on the last station that lies wholly before the slowdown.
    // Together with the check against `after->inizio()` this shows that the slowdown touches
    // neither station area.
    for (const auto& s : treno.stazioni) {
      if (s.fine() < r[0]) before = &s;
    }
    const records::Stazione* after = next_station(r[0] + r[2]);
    ASSERT_TRUE(before && after);
    EXPECT_LT(r[0] + r[2], after->inizio());
    EXPECT_TRUE(abbreviates(between.substr(0, dash), before->nome)) << row;
    EXPECT_TRUE(abbreviates(between.substr(dash + 3), after->nome)) << row;
  }
}

TEST_F(Scenario, StationsAndCaptionsFitTheTable) {
  // The two kinds share one bound: with 65 stations, 13 places remain for captions.
  EXPECT_LE(treno.stazioni.size() + linea.didascalie.size(), 78u);
}

TEST_F(Scenario, TightCurvesLieWhereTheLimitIsLow) {
  for (const records::Curva& c : linea.curve) {
    int32_t top = 0;
    // Samples the whole curve every 50 m and keeps the highest limit, so one fast spot is enough
    // to fail. Class 5 is held to 105 at any length, class 4 to 145 only when longer than 100.
    for (int32_t x = c.inizio; x <= c.inizio + c.length; x += 50) {
      top = std::max(top, records::limit_at(treno, x));
    }
    if (c.kind_class == 5) {
      EXPECT_LE(top, 105) << c.riga;
    }
    if (c.kind_class == 4 && c.length > 100) {
      EXPECT_LE(top, 145) << c.riga;
    }
  }
}

// The cells that the compiler gives each point object of the two texts: no two objects may
// share one, a station stop (which overwrites silently) must miss them all, and the finishing
// pass must find the free cells it looks for around the slowdowns.
class ScenarioCells : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    for (const auto& c : linea.cartelli) claim(records::cell(c.posizione), c.riga);
    for (const auto& d : linea.didascalie) claim(records::cell(d.posizione), d.riga);
    for (const auto& r : treno.rallentamenti) {
      const int32_t x = r.n[0];
      claim(records::cell(x), r.riga);
      claim(records::cell(x + r.n[2]), r.riga);
      claim(records::cell(x - 1200), r.riga);
      // Four more cells, counted back from the plain quotient: for x = 50000 they are 976, 975,
      // 974 and 973. With the three claims above that makes 7 per slowdown, all of which must
      // differ.
      for (int32_t i = 0; i < 4; ++i) claim((x - 1200) / 50 - i, r.riga);
    }
    for (const auto& s : treno.segnali) claim(records::cell(s.posizione()), s.riga);
    for (const auto& s : treno.stazioni) {
      // Stops are kept apart from `taken`, so that a clash between the two gets its own check. A
      // station area ending at 18600 gives cell 18600 / 50 - 1 = 371.
      if (s.tipo() < 25) stops[s.fine() / 50 - 1] = s.riga;
    }
  }
  void claim(int32_t cell, const std::string& by) {
    // On a clash emplace keeps the first owner, so the message can name both source lines. The
    // check is not fatal, and later clashes are reported too.
    const auto [it, fresh] = taken.emplace(cell, by);
    EXPECT_TRUE(fresh) << "cell " << cell << ": " << by << " and " << it->second;
  }
  bool free(int32_t cell) const { return !taken.count(cell) && !stops.count(cell); }
  bool signal(int32_t cell) const {
    const auto it = taken.find(cell);
    // The owner's source line tells the kind of object, so this depends on claim() storing the
    // record text unchanged.
    return it != taken.end() && records::starts_with(it->second, "segnale");
  }

  std::map<int32_t, std::string> taken;
  std::map<int32_t, std::string> stops;
};

TEST_F(ScenarioCells, PointObjectsTakeCellsOfTheirOwn) {
  // The sum is 224 cells, with 7 for each of the two slowdowns. A shared cell would also make the
  // map smaller than this.
  EXPECT_EQ(taken.size(), 63u + 6u + 2u * 7u + 141u);
  for (const auto& [cell, by] : taken) EXPECT_GT(cell, 1) << by;
  for (const auto& [cell, by] : stops) {
    EXPECT_GT(cell, 1) << by;
    EXPECT_FALSE(taken.count(cell)) << by << " stops on " << taken[cell];
  }
}

TEST_F(ScenarioCells, TheFinishingPassFindsItsFreeCells) {
  for (const auto& r : treno.rallentamenti) {
    const int32_t start = records::cell(r.n[0]), end = records::cell(r.n[0] + r.n[2]);
    const int32_t board = records::cell(r.n[0] - 1200);
    // The first cell of each window before the start.
    for (int32_t back : {5, 11, 18}) EXPECT_TRUE(free(start - back)) << r.riga << " " << back;
    // Every 8 cells inside a slow slowdown, counted from the start.
    for (int32_t i = start + 8; i < end; i += 8) EXPECT_TRUE(free(i)) << r.riga << " " << i;
    // Signals in the 20 cells before the warning board, and the first one after the end.
    for (int32_t g = board - 20; g < board; ++g) {
      if (signal(g)) {
        EXPECT_TRUE(free(g - 1) || free(g - 2)) << taken[g];
      }
    }
    // The break ends the search at the first signal, so later ones in the window are not held to
    // the rule. With no signal there, nothing is checked.
    for (int32_t k = end; k <= end + 12; ++k) {
      if (!signal(k)) continue;
      EXPECT_TRUE(free(k - 1) || free(k - 2)) << taken[k];
      break;
    }
  }
  // The cells where the first slowdown's points fall.
  for (int32_t cell : {1074, 1068, 1061}) EXPECT_TRUE(free(cell)) << cell;
}

}  // namespace
}  // namespace compila
