// Random scenarios that compile with status 0, for the round-trip tests of recover: every
// record kind of both texts, every curve class on both sides, curves cut short by a later one
// (of another class or of the same one) and curves written out of order, slowdowns below and
// above 110 km/h, with and without a warning board, close to signals and to station stops,
// stations of every kind that the built-in text uses, boards, captions, abbattimento marks and
// montagna spans close enough for the gap rule, and now and then every record kind in an order
// other than ascending (the stations alone keep theirs: their spacing rule needs it; signals
// then stand among them). Routes run from 100 m to 1000000 m. The same seed always gives the
// same texts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace compila::test {

struct GeneratedScenario {
  std::string linea;
  std::string treno;
};

class Generator {
 public:
  explicit Generator(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  GeneratedScenario scenario() {
    length_ = length();
    cells_ = (length_ + 7000 + 25) / 50;  // no route length here ends in 25
    last_ = std::max<int64_t>(length_ / 50 - 2, 0);
    taken_.assign(static_cast<size_t>(cells_) + 1, false);
    GeneratedScenario s;
    s.treno = treno();  // first, so that the line's objects keep clear of the stop cells
    s.linea = linea();
    return s;
  }

 private:
  using Lines = std::vector<std::pair<int64_t, std::string>>;  // sort key and line

  // splitmix64: the same numbers on every platform, unlike the standard distributions.
  uint64_t next_one() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int64_t between(int64_t a, int64_t b) {  // a to b, both included; a when b is below a
    if (b <= a) return a;
    return a + static_cast<int64_t>(next_one() % static_cast<uint64_t>(b - a + 1));
  }
  bool chance(int percent) { return between(1, 100) <= percent; }
  static std::string n(int64_t v) { return std::to_string(v); }

  // Mostly 3 to 60 km; now and then a very short route or one up to 1000 km.
  int32_t length() {
    const int64_t k = between(1, 100);
    if (k <= 6) return static_cast<int32_t>(k <= 2 ? 100 : 50 * between(2, 80));
    if (k <= 90) return static_cast<int32_t>(50 * between(60, 1200));
    if (k <= 98) return static_cast<int32_t>(50 * between(1200, 6000));
    return static_cast<int32_t>(k == 100 ? 1000000 : 50 * between(6000, 20000));
  }
  // Records per km never grow past what a long route needs to show every rule.
  int64_t how_many(int64_t per_100km, int64_t minimo) const {
    return std::max<int64_t>(minimo, per_100km * length_ / 100000);
  }

  bool free_ones(int64_t da, int64_t a) const {
    if (da < 2 || a > last_) return false;
    for (int64_t c = da; c <= a; ++c) {
      if (taken_[static_cast<size_t>(c)]) return false;
    }
    return true;
  }
  void take(int64_t da, int64_t a) {
    for (int64_t c = std::max<int64_t>(da, 0); c <= a && c <= cells_; ++c) {
      taken_[static_cast<size_t>(c)] = true;
    }
  }
  // A free cell whose neighbours `prima` before and `dopo` after are free too; -1 when none
  // turns up.
  int64_t free_cell(int64_t before, int64_t after, int64_t da = 10) {
    for (int trial = 0; trial < 200; ++trial) {
      const int64_t c = between(da, last_ - after);
      if (free_ones(c - before, c + after)) return c;
    }
    return -1;
  }

  std::string nome(int min, int max) {
    std::string s;
    const int64_t length = between(min, max);
    for (int64_t i = 0; i < length; ++i) {
      s += (i > 0 && i + 1 < length && chance(15)) ? ' ' : static_cast<char>('A' + between(0, 25));
    }
    return s;
  }

  // The lines in ascending order of their keys, or now and then shuffled; with `vicini`
  // only some neighbours change places.
  std::string in_order(Lines r, int shuffle, bool neighbours = false) {
    std::stable_sort(r.begin(), r.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (r.size() < 2 || !chance(shuffle)) {
      // ascending
    } else if (neighbours) {
      for (size_t i = 0; i + 1 < r.size(); ++i) {
        if (chance(15)) {
          std::swap(r[i], r[i + 1]);
          ++i;
        }
      }
    } else {
      if (chance(50)) {
        for (size_t i = r.size() - 1; i > 0; --i) {
          std::swap(r[i], r[static_cast<size_t>(between(0, static_cast<int64_t>(i)))]);
        }
      } else {
        std::reverse(r.begin(), r.end());
      }
    }
    std::string t;
    for (const auto& x : r) t += x.second + "\r\n";
    return t;
  }

  // A profile: a record at 0, then changes at increasing places, now and then out of order
  // (each record then writes one cell at least, where the fill stands).
  template <typename Value>
  std::string profile(const std::string& word, const char* sep, int64_t min_step, int64_t max_step,
                      Value value) {
    Lines r;
    for (int64_t q = 50 * between(1, max_step); q < length_;
         q += 50 * between(min_step, max_step)) {
      r.push_back({q, word + ",  " + n(q) + sep + n(value())});
    }
    // Records out of order each push the fill one cell on: only neighbours change places,
    // so that the fill keeps within the route.
    return word + ",   0" + sep + n(value()) + "\r\n" + in_order(r, 30, true);
  }

  std::string linea() {
    std::string t = "[generale]\r\nlunghezza percorso,    " + n(length_) + "\r\n";
    // Three kilometre references in any order; the compiler sorts them. Now and then only
    // one, or none.
    const char* checked_names[] = {"uno", "due", "tre"};
    const int64_t how_many_of = chance(20) ? between(0, 1) : 3;
    for (int k = 0; k < how_many_of; ++k) {
      const int64_t inizio = chance(20) ? 0 : 50 * between(0, length_ / 50);
      t += std::string("progressiva chilometrica ") +
           checked_names[how_many_of == 1 ? between(0, 2) : k] + ",    " + n(inizio) + ",    " +
           n(50 * between(-2000, 2000)) + ",    " + n(between(0, 1)) + "\r\n";
    }
    t += "sfondo uno,    " + n(between(0, 5)) + "\r\nsfondo due,    " + n(between(0, 90000)) +
         "\r\nsfondo tre,    " + n(between(0, 90000)) + "\r\n";
    t += std::string("ripetizione segnali ") + (chance(50) ? "4" : "9") + " codici,    " +
         n(50 * between(0, 100)) + ",    " + n(chance(20) ? 0 : 50 * between(100, length_ / 50)) +
         "\r\n";
    t += "[curve]\r\n" + curve();
    t += "[pendenze]\r\n" + profile("pendenza", ",   ", 1, 60, [&] { return between(-30, 30); });
    t += "[montagne]\r\n";
    Lines montagne;
    const int64_t number = std::min<int64_t>(how_many(14, 14), 30);
    for (int64_t q = 50 * between(10, 100), k = 0; k < number && q < length_ - 3000; ++k) {
      const int64_t fine = q + 50 * between(1, 30);
      const int64_t tipo = between(1, 4) + (chance(60) ? 10 : 0);
      montagne.push_back({q, "montagna,   " + n(q) + ",  " + n(fine) + ",  " + n(tipo)});
      q = fine + (chance(35) ? 50 * between(0, 3) : 50 * between(4, 80 * length_ / 50000 + 1));
    }
    t += in_order(montagne, 25);
    t += "[cartelli]\r\n";
    Lines sheets;
    for (int64_t k = between(2, 8) + how_many(5, 0); k > 0; --k) {
      const int64_t c = free_cell(0, 0);
      if (c < 0) continue;
      take(c, c);
      const int64_t vas = 5 * between(12, 32);
      const std::string vad = chance(20) ? n(5 * between(1, 19)) : "";
      sheets.push_back({c, "indicatori_vmax,  " + n(50 * (c - 1)) + ",  " + n(vas) + ",  " +
                               n(vas + 10) + ",  " + n(vas + 15) + ",  " + n(between(0, 2)) +
                               ",  " + vad + ",  ,  ,  " + n(chance(20) ? between(1, 3) : 0)});
    }
    t += in_order(sheets, 25);
    t += "[indicazioni]\r\n";
    for (int64_t k = std::min<int64_t>(between(0, 5), 78 - stazioni_); k > 0; --k) {
      const int64_t c = free_cell(0, 0);
      if (c < 0) continue;
      take(c, c);
      const std::string river = "FIUME " + nome(3, 9);
      t += "cartello_indicatore,  " + n(50 * (c - 1)) + ",   (PONTE" +
           std::string(river.size() - 5, ' ') + ")(" + river + ")\r\n";
    }
    return t + "[fine]\r\n";
  }

  // Every class on both sides; now and then a curve starts before the last one ends (of
  // another class, or of the same, when the two make one run), and now and then the curves
  // stand out of order, so that the later ones are cut or swallowed by those before.
  std::string curve() {
    Lines r;
    const int64_t fine_curve = std::min<int64_t>(length_ - 300, 999000);
    int64_t p = std::min<int64_t>(500, length_ / 4);
    int first_class = 1;
    char first_side = 'd';
    for (int k = 0; p < fine_curve; ++k) {
      const bool same = k > 0 && chance(10);
      const int kind_class = same     ? first_class
                             : k < 12 ? k / 2 + 1
                                      : static_cast<int>(between(1, 6));
      const char side = same ? first_side : (k < 12 ? k % 2 == 0 : chance(50)) ? 's' : 'd';
      const int64_t l = std::min<int64_t>(50 * between(1, 16), fine_curve - p);
      r.push_back({p, std::string("curva") + side + n(kind_class) + ",  " + n(p) + ",  " + n(l)});
      first_class = kind_class;
      first_side = side;
      const int64_t space = length_ > 300000 ? 50 * between(0, 400) : 50 * between(0, 40);
      p += chance(25) ? l / 2 : l + space;
    }
    return in_order(r, 15);
  }

  std::string treno() {
    std::string t = "\r\n\r\nScenario generato per le prove\r\n[generale]\r\n";
    t += "numero vetture,    " + n(between(1, 15)) + "\r\npercentuale massa frenata,    " +
         n(between(50, 150)) + "\r\nsabbia,    " + n(between(0, 3)) + "\r\norologio,    " +
         n(between(0, 23)) + "              " + n(between(0, 59)) + "            " +
         n(between(0, 59)) + " \r\n";
    t += "[aderenze]\r\n" + profile("aderenza", ",    ", 100, 400, [&] { return between(0, 255); });
    t += "[vel_limite]\r\n" + profile("velocita", ",   ", 10, 200, [&] {
           return chance(10) ? between(30, 160) : 5 * between(6, 32);
         });
    const std::vector<std::pair<int64_t, std::string>> stazioni = stazione_lines();
    const Lines rallentamenti = rallentamento_lines();
    Lines segnali = segnale_lines();
    Lines abbattimenti = abbattimento_lines();
    // Now and then the signals stand among the stations, in any order: the approach marks
    // of a signal and of a station stop in the same cell are then the later record's.
    Lines between_stations;
    if (!stazioni.empty() && chance(30)) {
      for (auto it = segnali.begin(); it != segnali.end();) {
        if (chance(40)) {
          between_stations.push_back(*it);
          it = segnali.erase(it);
        } else {
          ++it;
        }
      }
    }
    t += "[stazioni]\r\n";
    for (size_t e = 0; e < stazioni.size(); ++e) {
      for (auto it = between_stations.begin(); it != between_stations.end();) {
        if (chance(50)) {
          t += it->second + "\r\n";
          it = between_stations.erase(it);
        } else {
          ++it;
        }
      }
      for (const std::string& r : before_stazione_[e]) t += r + "\r\n";
      t += stazioni[e].second + "\r\n";
    }
    for (const auto& s : between_stations) t += s.second + "\r\n";
    t += "[rallentamenti]\r\n" + in_order(rallentamenti, 30);
    t += "[segnali]\r\n" + in_order(segnali, 30);
    t += "[codici]\r\n" + in_order(abbattimenti, 30);
    return t + "[fine]\r\n";
  }

  Lines stazione_lines() {
    Lines out;
    static constexpr int kKinds[] = {2, 4, 12, 22, 23, 24, 25, 26, 27, 28};
    int64_t end_before = -1000;
    const int64_t step = length_ > 300000 ? 400 : 120;
    for (int64_t p = 50 * between(6, 40); p + 1000 < length_ && out.size() < 60;
         p += 50 * between(40, step)) {
      const int tipo = kKinds[between(0, 9)];
      const int64_t l = 100 * between(2, 8);
      const int64_t extension = between(0, 1);
      const int64_t inizio = p - l / 2;
      const int64_t fine = p + l / 2 + (extension ? 50 : 0);
      if (inizio - 350 < end_before || fine <= 100) continue;
      const int64_t stop_cell = fine / 50 - 1;
      if (tipo < 25 && !free_ones(stop_cell, stop_cell)) continue;
      if (tipo < 25) {
        take(stop_cell - 1, stop_cell);
        stops_.push_back(stop_cell);
        stop_stazione_.push_back(out.size());
      }
      end_before = fine;
      const bool orario = chance(40);
      out.push_back({p, "stazione,  " + n(p) + ", " + n(tipo) + ",  " + n(l) + ",  " +
                            n(between(0, 1)) + ", " + n(between(0, 1)) + ", " + n(extension) +
                            ",  " + n(between(0, 4)) + "," + n(between(0, 1)) + "," +
                            n(between(0, 1)) + ",  " + n(between(0, 5)) + "," + n(between(0, 6)) +
                            "," + n(between(0, 1)) + ",    " + n(orario ? 60 : 0) + ",  " +
                            n(orario ? between(5, 22) : 0) + "," + n(orario ? between(0, 59) : 0) +
                            ", " + n(orario ? between(0, 59) : 0) + ", " + nome(4, 20)});
    }
    stazioni_ = static_cast<int64_t>(out.size());
    return out;
  }

  std::string rallentamento(int64_t s, int64_t cells, int64_t v) {
    return "rallentamento,  " + n(50 * (s - 1)) + ",    " + n(v) + ",  " + n(50 * cells) + ", " +
           n(between(0, 1)) + ",  " + n(between(0, 1)) + ",  " + n(chance(70) ? v : 0);
  }

  Lines rallentamento_lines() {
    Lines out;
    const int64_t number = 3 + how_many(3, 0);
    for (int64_t k = 0; k < number; ++k) {
      // One slower than 110 km/h, one not, and more of either.
      const int64_t v = k == 0   ? 5 * between(6, 21)
                        : k == 1 ? 5 * between(22, 30)
                                 : 5 * between(6, 30);
      const int64_t cells = between(2, 20);
      // Now and then close to a station stop: the points before its start then go round it.
      const bool near = !stops_.empty() && chance(30);
      for (int trial = 0; trial < 200; ++trial) {
        const int64_t s =
            near
                ? stops_[static_cast<size_t>(between(0, static_cast<int64_t>(stops_.size()) - 1))] +
                      between(2, 21)
                : between(36, last_ - 40);
        // Near a stop, the stop cell (and the one before it) may lie among the cells tried
        // for the points before the start; every other cell there is free.
        bool free_cells = s >= 36 && free_ones(s, s + cells + 14);
        for (int64_t c = s - 30; free_cells && c < s; ++c) {
          const bool stop_cell = std::find(stops_.begin(), stops_.end(), c) != stops_.end() ||
                                 std::find(stops_.begin(), stops_.end(), c + 1) != stops_.end();
          free_cells = (near && c > s - 23 && stop_cell) || free_ones(c, c);
        }
        if (!free_cells) continue;
        take(s - 30, s + cells + 1);
        out.push_back({s, rallentamento(s, cells, v)});
        near_the_slowdown(s, cells, v);
        break;
      }
    }
    // Now and then one written before a station whose stop then takes the cell of its
    // warning board or of one of its approach cells.
    if (!stops_.empty() && chance(30)) {
      const size_t k = static_cast<size_t>(between(0, static_cast<int64_t>(stops_.size()) - 1));
      const int64_t f = stops_[k];
      const int64_t s = f + 24 + between(0, 4);
      const int64_t cells = between(2, 20);
      bool free_cells = free_ones(s, s + cells + 14);
      for (int64_t c = s - 30; free_cells && c < s; ++c)
        free_cells = c == f || c == f - 1 || free_ones(c, c);
      if (free_cells && covered_stops_.insert(f).second) {
        take(s - 30, s + cells + 1);
        const int64_t v = 5 * between(6, 30);
        before_stazione_[stop_stazione_[k]].push_back(
            "rallentamento,  " + n(50 * (s - 1)) + ",    " + n(v) + ",  " + n(50 * cells) + ", " +
            n(between(0, 1)) + ",  1,  " + n(chance(70) ? v : 0));
      }
    }
    // One that starts at 1500 m or less, where no warning board (nor approach) is made,
    // whatever its approach flag says.
    for (int trial = 0; trial < 50; ++trial) {
      const int64_t s = between(2, 31);
      const int64_t cells = between(1, 12);
      // The cells tried for the points before its start are free too.
      if (!free_ones(std::max<int64_t>(s - 20, 2), s + cells + 1)) continue;
      take(s - 20, s + cells + 1);
      out.push_back({s, rallentamento(s, cells, 5 * between(6, 30))});
      break;
    }
    return out;
  }

  // Objects among the cells the finishing pass tries around a slowdown (which its own
  // cells leave free): an abbattimento mark in one of the three cells of a window before the
  // start, a signal where the look-back of its warning board finds it, one on a spacing
  // point inside it, one shortly after its end. Each leaves the pass another free cell.
  void near_the_slowdown(int64_t s, int64_t cells, int64_t v) {
    static constexpr int64_t kWindows[] = {5, 11, 18};
    if (chance(40)) {
      const int64_t c = s - kWindows[between(0, 2)] - between(0, 1);
      const int64_t value = chance(30) ? 180 : chance(30) ? 0 : between(1, 400);
      const bool stop_cell = std::find(stops_.begin(), stops_.end(), c) != stops_.end();
      if (!stop_cell)
        extra_abbattimenti_.push_back({c, "abbattimento,  " + n(50 * c) + ",  " + n(value)});
    }
    if (s > 60 && chance(30)) {
      const int64_t c = s - between(29, 30);
      if (free_ones(c - 14, c - 1)) {
        take(c - 14, c - 1);
        extra_segnali_.push_back(c);
      }
    }
    if (v < 110 && cells >= 10 && chance(25)) extra_segnali_.push_back(s + 8);
    if (chance(25) && free_ones(s + cells + 2, s + cells + 12)) {
      const int64_t c = s + cells + between(3, 12);
      take(c - 2, c);
      extra_segnali_.push_back(c);
    }
  }

  std::string segnale(int64_t c) {
    const int64_t sx = between(1, 2);
    static constexpr int kTimes[] = {0, 0, 0, 50, 210, 230};
    return "segnale,  " + n(50 * (c - 1)) + ",   " + n(sx) + ", " + n(between(1, 6)) + ", " +
           n(between(0, 6)) + ",  " + n(between(0, 1)) + ", " + n(between(0, 1)) + ",    " +
           n(chance(80) ? sx : between(0, 2)) + ",  " + n(between(0, 3)) + "," + n(between(0, 1)) +
           "," + n(between(0, 1)) + ", " + n(kTimes[between(0, 5)]);
  }

  Lines segnale_lines() {
    Lines out;
    for (const int64_t c : extra_segnali_) out.push_back({c, segnale(c)});
    // Now and then one written before a station whose stop then takes its cell.
    if (!stops_.empty() && chance(25)) {
      const size_t k = static_cast<size_t>(between(0, static_cast<int64_t>(stops_.size()) - 1));
      if (covered_stops_.insert(stops_[k]).second) {
        before_stazione_[stop_stazione_[k]].push_back(segnale(stops_[k]));
      }
    }
    for (int64_t c = between(10, 40); c < last_ - 20;
         c += chance(20) ? 2 * between(1, 3) : between(8, 60)) {
      // Signals two to six cells apart overwrite each other's approach marks; most keep the
      // two cells before them free for the points of the finishing pass.
      const int64_t before = chance(85) ? 2 : 0;
      if (!free_ones(c - before, c)) continue;
      take(c - before, c);
      out.push_back({c, segnale(c)});
    }
    return out;
  }

  Lines abbattimento_lines() {
    Lines out = extra_abbattimenti_;
    for (int64_t k = between(1, 4) + how_many(2, 0); k > 0; --k) {
      const int64_t c = free_cell(1, 1);
      if (c < 0) continue;
      take(c, c);
      // The mark's cell is its position / 50, without the + 1 of the other objects.
      out.push_back(
          {c, "abbattimento,  " + n(50 * c) + ",  " + n(chance(30) ? 0 : between(1, 400))});
    }
    return out;
  }

  uint64_t state_;
  int32_t length_ = 0;
  int64_t cells_ = 0;
  int64_t last_ = 0;  // the last cell an object may take
  int64_t stazioni_ = 0;
  std::vector<int64_t> stops_;
  std::vector<size_t> stop_stazione_;  // the station of each stop, in `stops_` order
  std::map<size_t, std::vector<std::string>> before_stazione_;
  std::set<int64_t> covered_stops_;  // stops that take the cell of an earlier record
  std::vector<int64_t> extra_segnali_;
  Lines extra_abbattimenti_;
  std::vector<bool> taken_;
};

}  // namespace compila::test
