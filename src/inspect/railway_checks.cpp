/*
 * Judges a route and the fastest run over it against railway rules and explains these rules to the
 * user. railway_findings() hands the route to a Checker, whose methods append to one list that is
 * sorted by route metre at the end. The listed records serve mainly to point a finding at its line
 * of the source text; without them the place falls back to the text as a whole, and the check
 * against the clock is left out. The table of checks supplies the names and the texts for
 * railway_explain().
 */
#include "inspect/railway_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "base/messages.h"

namespace compila {

namespace {

// railway_check() indexes this table with the value of the code, so the entries must stand in the
// order of RailwayCode. The texts are translated when shown, by tr() in railway_explain().
constexpr std::array kChecks{
    RailwayCheck{
        RailwayCode::curve_speed, "curve-speed",
        N_("a speed limit through a curve above the curve's bound"),
        N_("V = sqrt(R * (h + I) / 11.8) km/h, with R the curve's radius in metres (from its "
           "class: 10000, 5000, 2500, 1000, 500 or 333 m), h = 160 mm the largest cant and I = "
           "153 mm the largest cant deficiency: about 5.15 * sqrt(R). The highest limit in force "
           "anywhere in the curve, slowdowns included, must not exceed V."),
        N_("a curve of class 5 (R = 500 m) gives V = sqrt(500 * 313 / 11.8) = 115.2 km/h: a "
           "limit of 120 km/h through it is reported, 115 km/h is not. Class 6 (R = 333 m) gives "
           "94 km/h."),
        N_("lower the speed limit record (train text) that holds through the curve to the bound "
           "or less, from the curve's start, or give the curve a larger radius (a lower class "
           "digit) where the line allows it.")},
    RailwayCheck{
        RailwayCode::slowdown_warning, "slowdown-warning",
        N_("a slowdown whose warning board lies closer than the braking distance"),
        N_("braking from v1 to v2 takes (v1\u00b2 - v2\u00b2) / (2 * 0.6) metres, speeds in m/s, "
           "v1 the highest limit between the warning board and the slowdown. The warning board "
           "stands 1200 m before the slowdown's start; a slowdown that starts within 1500 m of "
           "the route's start has none, and its start counts as its board."),
        N_("a 30 km/h slowdown on a 160 km/h line needs (44.44\u00b2 - 8.33\u00b2) / 1.2 = 1588 m, "
           "more than the 1200 m the board gives: reported. From 140 km/h it needs 1202 m, also "
           "reported; from 135 km/h, 1114 m: quiet."),
        N_("lower the speed limit before the slowdown (train text) so that the 1200 m suffice, or "
           "raise the slowdown's speed.")},
    RailwayCheck{
        RailwayCode::limit_warning, "limit-warning",
        N_("a lower speed limit whose warning board lies closer than the braking distance"),
        N_("a lower limit announced by warning boards (speed boards with stripes, `strisces` 2 "
           "and 1, with the values of the board at the limit) needs (v1\u00b2 - v2\u00b2) / (2 * "
           "0.6) metres between its first warning board and its start. A lower limit without "
           "warning boards is taken from the train sheet and is not judged here."),
        N_("from 160 to 100 km/h takes (44.44\u00b2 - 27.78\u00b2) / 1.2 = 1003 m: warning boards "
           "1000 m before are reported; from 160 to 105 km/h takes 937 m: quiet."),
        N_("move the first warning board (line text) farther from the limit, or make the step "
           "smaller (train text).")},
    RailwayCheck{
        RailwayCode::schedule_too_short, "schedule-too-short",
        N_("a scheduled time between two timed stations shorter than the fastest run"),
        N_("the fastest run goes from stand at one timed station's stop to stand at the next, at "
           "the lowest of the limits, accelerating at 0.5 m/s\u00b2 less g * i / 1000 for a "
           "gradient of i per mille and braking at 0.6 m/s\u00b2. The time between the two "
           "stations' times must be at least that long."),
        N_("10 km on the level at 100 km/h from stand to stand takes 55.6 s to reach 100 km/h "
           "(771.6 m), 309.1 s at 100 km/h (8585.4 m) and 46.3 s to stop (643.0 m): 410.9 s. Seven "
           "minutes are enough, six are reported."),
        N_("give the later station a later time (train text), or raise the limits between the "
           "two where the line allows it.")},
    RailwayCheck{
        RailwayCode::time_backwards, "time-backwards",
        N_("a timed station whose time comes before the time of the timed station before it"),
        N_("along the route the times of the timed stations must grow; a drop of 12 hours or "
           "more counts as passing midnight."),
        N_("a station at 15:00 followed by one at 14:50 is reported."),
        N_("correct the hours and minutes of the station record (train text).")},
    RailwayCheck{
        RailwayCode::departure_before_clock, "departure-before-clock",
        N_("a departure from the first timed station before the train's clock"),
        N_("the clock record gives the time at which the scenario begins; the first timed "
           "station's time, its departure, must not come before it."),
        N_("the clock at 13:40:30 and a first departure at 13:41 are fine; a first departure at "
           "13:40 is reported."),
        N_("set the clock record (train text) earlier, or the first departure later.")},
    RailwayCheck{
        RailwayCode::standstill, "standstill",
        N_("a section at 0 km/h that the train has to pass or stop in"),
        N_("a speed limit or a slowdown of 0 km/h between the train's first and last stop leaves "
           "it no way on: the fastest run never ends."),
        N_("a slowdown at 0 km/h over 300 m, or a stop inside it, is reported; one of 5 km/h is "
           "not."),
        N_("give the slowdown or the speed limit record a speed above 0 km/h, or move it out of "
           "the train's run.")},
    RailwayCheck{
        RailwayCode::limit_without_board, "limit-without-board",
        N_("a speed limit that changes where nothing on the line marks it"),
        N_("the train sheet names a place for every change of the limit: a speed board, a signal "
           "or a station. A change of the train's limit where the line has no speed board, no "
           "signal and no station area is reported."),
        N_("the limit drops from 115 to 100 km/h at 74300 m: quiet when a speed board or a "
           "signal stands at 74300 m or a station area covers it, reported otherwise."),
        N_("add a speed board (line text) at the change, or move the speed limit record (train "
           "text) to a board, a signal or a station.")},
};

std::string whole(double v) {
  // Rounds to the nearest whole number, halves away from zero: 115.2 gives "115".
  return std::to_string(static_cast<long long>(std::lround(v)));
}

std::string clock_text(int32_t seconds) {
  char buffer[32];
  // The remainder of a negative number is negative, hence the added day and the second remainder:
  // -60 becomes 86340, shown as 23:59:00, and 90000 becomes 3600, shown as 01:00:00.
  const int32_t s = ((seconds % 86400) + 86400) % 86400;
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

// The records of one kind, to name the line of a finding.
class Records {
 public:
  // Holds a view, not a copy: the listed records must outlive this object and the pointers it
  // returns.
  explicit Records(std::span<const ListedRecord> all) : all_(all) {}

  // The record of kind `name` whose position falls into the cell run starting at `metre`
  // (positions are taken to the cell grid as the compilation does), or the nearest before.
  const ListedRecord* at(std::string_view name, int32_t metre, bool exact = true) const {
    const ListedRecord* best = nullptr;
    for (const ListedRecord& r : all_) {
      // Records of no known kind or without a position cannot be matched to a metre.
      if (r.kind == nullptr || r.kind->name != name || !r.position) continue;
      const int64_t p = *r.position;
      if (exact) {
        // A record at 74310 m gives 1486.2, rounded to 1486, and so matches metre 74300. The first
        // match wins.
        if (std::llround(static_cast<double>(p) / kCellMetres) * kCellMetres == metre) return &r;
      } else if (p <= metre && (best == nullptr || p >= *best->position)) {
        best = &r;
      }
    }
    return best;
  }
  // Ignores the position, for kinds such as the clock that belong to no place on the route.
  const ListedRecord* first(std::string_view name) const {
    for (const ListedRecord& r : all_) {
      if (r.kind != nullptr && r.kind->name == name) return &r;
    }
    return nullptr;
  }

 private:
  std::span<const ListedRecord> all_;
};

FindingPlace place_of(const ListedRecord* r, SourceText fallback) {
  // Zeros stand for no line and no columns, leaving just the text to name.
  if (r == nullptr) return {fallback, 0, 0, 0};
  return {r->text, r->line, r->column, r->end_column};
}

// "train text line 3"; without the records (a scenario read from its binary files) the text.
Message line_text(const ListedRecord* r, SourceText which = SourceText::train) {
  // `which` matters just here; a record that was found names its own text.
  if (r == nullptr) return say(which == SourceText::line ? N_("line text") : N_("train text"));
  return say(r->text == SourceText::line ? N_("line text line {1}") : N_("train text line {1}"),
             r->line);
}

// Keeps references to the route and the run, so both must outlive it. The check methods do not
// depend on each other's findings.
class Checker {
 public:
  Checker(const RailwayRoute& r, const FastestRun& run, std::span<const ListedRecord> records)
      : r_(r), run_(run), records_(records) {}

  std::vector<RailwayFinding> all() {
    curves();
    slowdowns();
    lower_limits();
    timetable();
    standstills();
    unmarked_limits();
    // Stable, so that findings at the same metre stay in the order of the calls above.
    std::stable_sort(
        out_.begin(), out_.end(),
        [](const RailwayFinding& a, const RailwayFinding& b) { return a.posizione < b.posizione; });
    // Moves the list out, so a Checker is good for one call.
    return std::move(out_);
  }

 private:
  void add(RailwayCode code, int32_t p, FindingPlace place, Message message) {
    out_.push_back({code, p, place, std::move(message)});
  }

  // The highest line limit (slowdowns left out) over metres [a, b), and where it starts.
  std::pair<int32_t, int32_t> highest_limit(int32_t a, int32_t b, bool slowdowns) const {
    // -1 lies below any real limit, so that a run at 0 km/h is still taken, with its start.
    int32_t best = -1, at = a;
    for (const RailwayRun& run : r_.limits) {
      if (run.fine <= a || run.inizio >= b) continue;
      const int32_t from = std::max(a, run.inizio);
      int32_t v = run.value;
      // With slowdowns the limit is taken at the first metre of the run inside the range. A
      // slowdown covering that metre hides the run's own value, which the second loop finds again.
      if (slowdowns) v = limit_at(r_, from);
      if (v > best) {
        best = v;
        at = run.inizio;
      }
    }
    if (slowdowns) {
      for (const RailwaySlowdown& s : r_.slowdowns) {
        // With a limit of 160 km/h from 0, a slowdown to 30 from 1000 to 2000 m and a range from
        // 1500 to 3000 m, the first loop sees 30 at 1500; the look at 2000 then gives 160, and
        // 2000 is returned as its start.
        if (s.fine <= a || s.inizio >= b) continue;
        // Past a slowdown's end the line limit holds again.
        if (s.fine < b) {
          const int32_t v = limit_at(r_, s.fine);
          if (v > best) {
            best = v;
            at = s.fine;
          }
        }
      }
    }
    // A range that no run touches gives 0 at `a`.
    return {std::max(best, 0), at};
  }

  void curves() {
    for (const RailwayCurve& c : r_.curves) {
      // Without a positive radius there is no bound, and without length no limit runs through the
      // curve.
      if (c.radius <= 0 || c.fine <= c.inizio) continue;
      const double bound = curve_bound_kmh(c.radius);
      const auto [limit, from] = highest_limit(c.inizio, c.fine, true);
      // The small margin keeps a limit equal to the bound from being reported through rounding. A
      // radius of 1000 m gives about 162.9 km/h: 160 passes, 165 is reported.
      if (limit <= bound + 1e-9) continue;
      const ListedRecord* curve = records_.at("curve", c.inizio, false);
      // Not exact, because `from` may be the end of a slowdown, where no record stands: the limit
      // that holds again there was set by an earlier one.
      const ListedRecord* speed = records_.at("speed limit", from, false);
      Message message =
          say("a limit of {1} km/h runs through this curve of radius {2} m ({3} to {4} m), above "
              "its bound of {5} km/h = sqrt({2} * (160 + 153) / 11.8); the limit is set at {6} m "
              "({7})",
              limit, c.radius, c.inizio, c.fine, whole(bound),
              speed && speed->position ? *speed->position : from, line_text(speed));
      // A board at the very metre where the limit starts is named as well, as the reader may know
      // the limit from there.
      for (const RailwayBoard& b : r_.boards) {
        if (b.posizione == from) {
          const ListedRecord* board = records_.at("speed-limit board", b.posizione);
          message = chained(std::move(message),
                            say(", at the board on {1}", line_text(board, SourceText::line)));
        }
      }
      add(RailwayCode::curve_speed, c.inizio, place_of(curve, SourceText::line),
          std::move(message));
    }
  }

  void slowdowns() {
    for (const RailwaySlowdown& s : r_.slowdowns) {
      const ListedRecord* record = records_.at("slowdown", s.inizio);
      // A negative `board` means that the slowdown has no warning board.
      if (s.board >= 0) {
        // The highest limit between board and slowdown counts, since the train may still run at it
        // when it has to brake. Other slowdowns in that stretch are left out.
        const int32_t before = highest_limit(s.board, s.inizio, false).first;
        const double need = braking_metres(before, s.speed);
        const int32_t have = s.inizio - s.board;
        // From 100 to 30 km/h braking takes (27.78² - 8.33²) / 1.2 = 585 m, which a board 1200 m
        // ahead covers with ease.
        if (have + 1e-9 >= need) continue;
        add(RailwayCode::slowdown_warning, s.inizio, place_of(record, SourceText::train),
            say("the warning board of this {1} km/h slowdown stands {2} m before its start at {3} "
                "m; braking from {4} km/h takes {5} m at 0.6 m/s\u00b2",
                s.speed, have, s.inizio, before, Decimal{need}));
      } else {
        // The last metre before the slowdown tells the speed of approach. At metre 0 there is
        // none, and 0 km/h keeps the check quiet.
        const int32_t before = s.inizio > 0 ? limit_at(r_, s.inizio - 1) : 0;
        // With no board there is no distance to brake in, so any higher speed of approach is
        // reported, provided that the train's run reaches the slowdown.
        if (before <= s.speed || !inside_run(s.inizio)) continue;
        add(RailwayCode::slowdown_warning, s.inizio, place_of(record, SourceText::train),
            say("this {1} km/h slowdown at {2} m has no warning board, as it starts within 1500 m "
                "of the route's start; braking to it from {3} km/h takes {4} m at 0.6 m/s\u00b2",
                s.speed, s.inizio, before, Decimal{braking_metres(before, s.speed)}));
      }
    }
  }

  void lower_limits() {
    // Starts at 1, as a limit can only be lower than one before it.
    for (size_t i = 1; i < r_.limits.size(); ++i) {
      const int32_t v1 = r_.limits[i - 1].value, v2 = r_.limits[i].value;
      const int32_t p = r_.limits[i].inizio;
      if (v2 >= v1) continue;
      // The board at the limit, and the warning boards with its values just before it.
      const RailwayBoard* at = nullptr;
      for (const RailwayBoard& b : r_.boards) {
        if (b.posizione == p) at = &b;
      }
      // Without a board at the limit there are no values to recognise its warning boards by.
      if (at == nullptr) continue;
      const RailwayBoard* first = nullptr;
      for (const RailwayBoard& b : r_.boards) {
        // Relies on the boards being in order of position.
        if (b.posizione >= p) break;
        const bool same = std::equal(std::begin(b.values), std::end(b.values), at->values);
        // `first` is the start of the unbroken row of matching warning boards that leads up to the
        // limit; any other board breaks the row. With warning boards at 72800 and 73300 m and the
        // limit at 74300 m it is 72800, giving 1500 m. A different board at 73000 clears it, so
        // that 73300 counts and gives 1000 m, too little for 160 to 100 km/h, which takes 1003 m.
        first = same && b.stripes > 0 ? (first ? first : &b) : nullptr;
      }
      if (first == nullptr) continue;
      const double need = braking_metres(v1, v2);
      const int32_t have = p - first->posizione;
      if (have + 1e-9 >= need) continue;
      // Placed at the warning board and not at the limit, since the board is what has to move.
      add(RailwayCode::limit_warning, first->posizione,
          place_of(records_.at("speed-limit board", first->posizione), SourceText::line),
          say("the first warning board of the lower limit at {1} m ({2} to {3} km/h) stands {4} m "
              "before it; braking takes {5} m at 0.6 m/s\u00b2",
              p, v1, v2, have, Decimal{need}));
    }
  }

  bool inside_run(double metre) const {
    // A run without pieces has no extent, so no metre lies inside it; both ends of a run belong to
    // it.
    return !run_.pieces.empty() && metre >= run_.inizio && metre <= run_.fine;
  }

  void timetable() {
    // Pointers into the route's stations, which stay in place while the route is only read.
    std::vector<const RailwayStation*> timed;
    for (const RailwayStation& s : r_.stations) {
      if (s.timed()) timed.push_back(&s);
    }
    // Neighbours in this list are compared below, so they must be neighbours along the route too.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto* a, const auto* b) { return a->posizione < b->posizione; });
    // Asks for a clock record, so that the departure is not measured against a clock that no
    // listed record gives.
    if (!timed.empty() && records_.first("clock") != nullptr && timed[0]->orario < r_.clock) {
      add(RailwayCode::departure_before_clock, timed[0]->posizione,
          place_of(records_.at("station", timed[0]->posizione), SourceText::train),
          say("the first timed station, {1}, has {2}, before the train's clock of {3} ({4}): the "
              "train would leave before the scenario begins",
              timed[0]->nome, clock_text(timed[0]->orario), clock_text(r_.clock),
              line_text(records_.first("clock"))));
    }
    for (size_t i = 1; i < timed.size(); ++i) {
      const RailwayStation& a = *timed[i - 1];
      const RailwayStation& b = *timed[i];
      const FindingPlace place = place_of(records_.at("station", b.posizione), SourceText::train);
      // Wide: the texts may give any hour, and the difference of two times must not wrap.
      int64_t scheduled = int64_t{b.orario} - a.orario;
      // A drop of less than 12 hours (43200 s) is a mistake; a larger one is midnight. 15:00 to
      // 14:50 gives -600 and is reported, 23:50 to 00:10 gives -85200 and passes. A drop of more
      // than a day stays negative even with a day added, so it is reported too.
      if (scheduled < 0 && (-scheduled < 43200 || scheduled + 86400 < 0)) {
        add(RailwayCode::time_backwards, b.posizione, place,
            say("{1} at {2} comes before {3} at {4}, the timed station before it", b.nome,
                clock_text(b.orario), a.nome, clock_text(a.orario)));
        // With the times in the wrong order there is no duration to hold against the fastest run.
        continue;
      }
      // Past midnight a day is added: -85200 becomes 1200 s, the twenty minutes from 23:50 to
      // 00:10.
      if (scheduled < 0) scheduled += 86400;
      // A negative `stop` means that the station has no stopping point; its own position then
      // stands in.
      const double from = a.stop >= 0 ? a.stop : a.posizione;
      const double to = b.stop >= 0 ? b.stop : b.posizione;
      // The run gives times only between its own ends, so a pair reaching beyond them is not
      // judged.
      if (!inside_run(from) || !inside_run(to)) continue;
      const double fastest = run_.seconds_between(from, to);
      // A run that does not end has no finite time to compare; a section at 0 km/h has its own
      // check in standstills().
      if (!std::isfinite(fastest) || scheduled + 1e-9 >= fastest) continue;
      add(RailwayCode::schedule_too_short, b.posizione, place,
          say("{1} at {2} to {3} at {4} is {5} s; the fastest run over these {6} m takes {7} s",
              a.nome, clock_text(a.orario), b.nome, clock_text(b.orario), scheduled,
              whole(to - from), Decimal{fastest}));
    }
  }

  // The limits and the slowdowns are looked at separately, so a slowdown to 0 km/h within a normal
  // limit is found as well.
  void standstills() {
    for (const RailwayRun& l : r_.limits) {
      // Sections outside the train's run are left alone, as the train does not have to pass them.
      if (l.value != 0 || !overlaps_run(l.inizio, l.fine)) continue;
      add(RailwayCode::standstill, l.inizio,
          place_of(records_.at("speed limit", l.inizio), SourceText::train),
          say("the speed limit is 0 km/h from {1} to {2} m{3}: no train can pass it", l.inizio,
              l.fine, stops_inside(l.inizio, l.fine)));
    }
    for (const RailwaySlowdown& s : r_.slowdowns) {
      if (s.speed != 0 || !overlaps_run(s.inizio, s.fine)) continue;
      add(RailwayCode::standstill, s.inizio,
          place_of(records_.at("slowdown", s.inizio), SourceText::train),
          say("the slowdown is 0 km/h from {1} to {2} m{3}: no train can pass it", s.inizio, s.fine,
              stops_inside(s.inizio, s.fine)));
    }
  }

  bool overlaps_run(int32_t a, int32_t b) const {
    // Without a run the whole route counts, so a standstill is still reported; inside_run()
    // answers no in that case. The comparison is strict at both ends: a section that begins at the
    // run's last metre, or ends at its first, does not overlap.
    const double from = run_.pieces.empty() ? 0.0 : run_.inizio;
    const double to = run_.pieces.empty() ? r_.length : run_.fine;
    return b > from && a < to;
  }

  Message stops_inside(int32_t a, int32_t b) const {
    for (const RailwayStation& s : r_.stations) {
      // The end is not part of the section, so a stop exactly at `b` is clear of it. The first
      // stop found is the one named.
      if (s.stop >= a && s.stop < b)
        return say(", and the stop of {1} at {2} m lies in it", s.nome, s.stop);
    }
    // An empty text fills the {3} of the callers' messages, leaving the sentence whole.
    return Message::plain("");
  }

  void unmarked_limits() {
    for (size_t i = 1; i < r_.limits.size(); ++i) {
      const int32_t p = r_.limits[i].inizio;
      // Less than one cell away on either side counts as the same place: for a change at 74300 m a
      // board at 74260 marks it, one at 74250 does not.
      const auto near = [&](int32_t m) { return std::abs(m - p) < kCellMetres; };
      if (std::any_of(r_.boards.begin(), r_.boards.end(),
                      [&](const RailwayBoard& b) { return near(b.posizione); }) ||
          std::any_of(r_.signals.begin(), r_.signals.end(), near) ||
          std::any_of(r_.stations.begin(), r_.stations.end(),
                      [&](const RailwayStation& s) { return p >= s.inizio && p <= s.fine; })) {
        continue;
      }
      // Any change is reported, a rise as well as a drop, since the train sheet has to name a
      // place for both.
      add(RailwayCode::limit_without_board, p,
          place_of(records_.at("speed limit", p), SourceText::train),
          say("the limit changes from {1} to {2} km/h at {3} m, where the line has no speed board, "
              "no signal and no station: the train sheet has no place to name it",
              r_.limits[i - 1].value, r_.limits[i].value, p));
    }
  }

  const RailwayRoute& r_;
  const FastestRun& run_;
  Records records_;
  std::vector<RailwayFinding> out_;
};

}  // namespace

std::span<const RailwayCheck> railway_checks() {
  // The table lives as long as the program, so the view stays valid.
  return kChecks;
}

const RailwayCheck& railway_check(RailwayCode code) {
  // Has no check of its own: the code must be one that the table has an entry for.
  return kChecks[static_cast<size_t>(code)];
}

std::optional<RailwayCode> railway_code_named(std::string_view name) {
  for (const RailwayCheck& c : kChecks) {
    // The name must match exactly, including case; an unknown one gives no code, which the caller
    // has to handle.
    if (c.name == name) return c.code;
  }
  return std::nullopt;
}

std::vector<RailwayFinding> railway_findings(const RailwayRoute& r, const FastestRun& run,
                                             std::span<const ListedRecord> records) {
  // A route without length has nothing to judge.
  if (r.length <= 0) return {};
  return Checker(r, run, records).all();
}

std::string railway_explain(RailwayCode code) {
  const RailwayCheck& c = railway_check(code);
  // The name stays untranslated, because it is also the word that --allow takes.
  std::string page = trf("{1}: {2} (a railway warning)", c.name, tr(c.title));
  page += "\n\n";
  page += trf("Rule: {1}", tr(c.formula));
  page += "\n\n";
  page += trf("Example: {1}", tr(c.example));
  page += "\n\n";
  page += trf("How to mend it: {1}", tr(c.mend));
  page += "\n\n";
  page +=
      trf("Silence it with --allow {1}. The model's figures, conservative service figures "
          "rather than those of any rolling stock:",
          c.name);
  page += "\n";
  for (const RailwayConstant& k : railway_constants()) {
    char value[32];
    // %g drops needless zeros, so 0.6 prints as "0.6" and 160 as "160".
    std::snprintf(value, sizeof value, "%g", k.value);
    // A constant without a unit gets no space after its value, so the colon follows directly.
    page += "  " + std::string(tr(k.name)) + " " + value + (k.unit.empty() ? "" : " ") +
            std::string(k.unit) + ": " + tr(k.meaning) + "\n";
  }
  return page;
}

}  // namespace compila
