#include "inspect/recover_signals.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "compiler/route_tables.h"

namespace compila {

namespace {

int32_t floor_div(int32_t a, int32_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

std::array<int32_t, 2> cifre(int32_t v) {
  const int32_t alto = floor_div(v, 10);
  return {alto, v - 10 * alto};
}

}  // namespace

std::array<int32_t, 2> lati(int32_t aspetto, bool sx_due) {
  if (sx_due) return {2, aspetto - 6};
  if (aspetto % 4 == 0) return {aspetto / 4, aspetto / 4};
  return {aspetto / 3, aspetto % 3};
}

std::optional<int32_t> aspect_from_warning(uint8_t mark, int b) {
  for (int32_t q = 0; q < 128; ++q) {
    if (((q * 10 + b) & 0xFF) == mark) return q;
  }
  return std::nullopt;
}

namespace {

// A record that writes approach marks: a station stop (four cells before it, 81 to 84) or a
// signal (the cells 2, 4, 6 and 8 before it, its aspect·10 + 1 to 4).
struct Scrittore {
  int32_t stazione = 0;  // the station's entry, 0 for a signal
  size_t segnale = 0;    // the signal's index
  int64_t cell = 0;      // the signal's cell, or the station's stop
  std::vector<std::pair<int64_t, uint8_t>> marchi;
};

}  // namespace

std::set<int64_t> signals_under_stops(const ReadFiles& f, const std::set<int64_t>& coperte) {
  const int64_t n = static_cast<int64_t>(f.percorso.size());
  const auto cell = [&](int64_t c) -> const CellaPercorso& {
    return f.percorso[static_cast<size_t>(c)];
  };
  // The cells that a signal in sight marks.
  std::set<int64_t> segnate;
  for (int64_t c = 0; c < n; ++c) {
    if (cell(c).tipo != cell_kind::segnale) continue;
    for (int b = 1; b <= 4; ++b) segnate.insert(c - 2 * b);
  }
  std::set<int64_t> out;
  for (int64_t c = 0; c < n; ++c) {
    const CellaPercorso& x = cell(c);
    if (x.tipo != cell_kind::stop || coperte.count(c)) continue;
    bool segnale = x.tempo != 0;
    // The station's own marks take the four cells before its stop; a signal's third and
    // fourth marks lie beyond them.
    for (int b = 3; b <= 4 && !segnale; ++b) {
      const int64_t m = c - 2 * b;
      if (m < 0 || cell(m).preavviso == 0 || segnate.count(m)) continue;
      const std::optional<int32_t> q = aspect_from_warning(cell(m).preavviso, b);
      segnale = q && ((*q - x.valore_4) % 2 + 2) % 2 == 0;
    }
    if (segnale) out.insert(c);
  }
  return out;
}

void recover_signals(const ReadFiles& f, RecoveredTrain& t, Report& r, int32_t stazioni,
                     const std::set<int64_t>& under_stops) {
  const int64_t n = static_cast<int64_t>(f.percorso.size());
  const auto mark = [&](int64_t c) { return f.percorso[static_cast<size_t>(c)].preavviso; };
  std::vector<Scrittore> scrittori;
  std::vector<std::vector<size_t>> per_cell(static_cast<size_t>(n));
  const auto aggiungi = [&](Scrittore s) {
    for (const auto& [c, v] : s.marchi)
      per_cell[static_cast<size_t>(c)].push_back(scrittori.size());
    scrittori.push_back(std::move(s));
  };
  for (int32_t e = 1; e <= stazioni; ++e) {
    const VoceTabella& v = f.tabella[static_cast<size_t>(e)];
    if (v.tipo >= 25 || v.tipo == 5 || v.tipo == 6) continue;
    const int64_t fine = v.fine;
    const int64_t end_cell = round_to(static_cast<double>(fine) / 50.0);
    Scrittore s;
    s.stazione = e;
    s.cell = end_cell - 1;
    for (int k = 1; k <= 4; ++k) {
      const int64_t c = end_cell - k - 1;
      if (fine > int64_t{50} * (k + 2) && c >= 0 && c < n) {
        s.marchi.push_back({c, static_cast<uint8_t>(80 + k)});
      }
    }
    aggiungi(std::move(s));
  }
  std::vector<int64_t> segnali;
  for (int64_t c = 0; c < n; ++c) {
    if (f.percorso[static_cast<size_t>(c)].tipo == cell_kind::segnale || under_stops.count(c)) {
      segnali.push_back(c);
    }
  }
  // A mark that an aspect of this signal gives, and that fits its fourth value (rapp·10 +
  // aspect: the two differ by a multiple of 10, and 128 more aspects change the mark by
  // nothing, so only the parity binds).
  const auto aspetto_di = [&](int64_t c, int b) -> std::optional<int32_t> {
    const std::optional<int32_t> q = aspect_from_warning(mark(c - 2 * b), b);
    const int32_t v4 = f.percorso[static_cast<size_t>(c)].valore_4;
    if (!q || ((*q - v4) % 2 + 2) % 2 != 0) return std::nullopt;
    return q;
  };
  std::set<int64_t> signal_cells(segnali.begin(), segnali.end());
  std::vector<std::optional<int32_t>> aspetti(segnali.size());
  for (size_t i = 0; i < segnali.size(); ++i) {
    const int64_t c = segnali[i];
    // The aspect that most of the signal's marks give, a mark that no other record can have
    // written weighing most; a mark that another record wrote later gives another or none.
    std::map<int32_t, int> voti;
    for (int b = 1; b <= 4; ++b) {
      const int64_t m = c - 2 * b;
      if (m < 0) break;
      const std::optional<int32_t> q = aspetto_di(c, b);
      if (!q) continue;
      bool conteso = false;
      for (const size_t k : per_cell[static_cast<size_t>(m)]) {
        for (const auto& [cc, v] : scrittori[k].marchi)
          conteso = conteso || (cc == m && v == mark(m));
      }
      for (int b2 = 1; b2 <= 4 && !conteso; ++b2) {
        conteso = b2 != b && signal_cells.count(m + 2 * b2) && aspetto_di(m + 2 * b2, b2);
      }
      voti[*q] += conteso ? 1 : 10;
    }
    int migliore = 0;
    for (const auto& [q, k] : voti) {
      if (k > migliore) {
        migliore = k;
        aspetti[i] = q;
      }
    }
  }
  for (size_t i = 0; i < segnali.size(); ++i) {
    const int64_t c = segnali[i];
    const CellaPercorso& cell = f.percorso[static_cast<size_t>(c)];
    const bool sx_due = cell.tempo != 0;
    const int32_t v4 = cell.valore_4;
    int32_t q = 0;
    if (aspetti[i]) {
      // Marks fix the aspect modulo 128; rapp·10 + aspect must give the fourth value.
      q = *aspetti[i];
      int j = 0;
      while (j < 5 && (v4 - (q + 128 * j)) % 10 != 0) ++j;
      if (j == 5) {
        r.cell(c, trf("the signal's fourth value {1} and its approach marks fit no rapp, sx "
                      "and dx",
                      v4));
      } else {
        q += 128 * j;
      }
    } else {
      const int32_t basso = sx_due ? 6 : 0;
      q = basso + (((v4 - basso) % 10) + 10) % 10;
    }
    Scrittore s;
    s.segnale = i;
    s.cell = c;
    for (int b = 1; b <= 4 && c - 2 * b >= 0; ++b) {
      s.marchi.push_back({c - 2 * b, static_cast<uint8_t>((q * 10 + b) & 0xFF)});
    }
    aggiungi(std::move(s));
    const std::array<int32_t, 2> sd = lati(q, sx_due);
    const int32_t rapp = floor_div(v4 - q, 10);
    // Cell 1's first two values are the stamps; a signal there had 0 in both.
    // A stop that took the signal's cell holds its station's entry there instead.
    const std::array<int32_t, 2> p1 = cifre(c == 1 || under_stops.count(c) ? 0 : cell.valore_1);
    const std::array<int32_t, 2> p2 = cifre(c == 1 ? 0 : cell.valore_2);
    const std::array<int32_t, 2> p3 = cifre(cell.valore_3);
    // A time from 1 to 100 is stored as 101; 256 more keeps its low byte.
    const int32_t tempo = cell.tempo == 0 ? 0 : cell.tempo > 100 ? cell.tempo : cell.tempo + 256;
    t.segnali.push_back(
        {cell_position(c), sd[0], p1[0], p2[0], p3[0], rapp, sd[1], p1[1], p2[1], p3[1], tempo});
  }

  // Which records may write each marked cell last: those whose mark it holds.
  std::vector<char> aperta(static_cast<size_t>(n), 1);  // no later record wrote it yet
  for (int64_t c = 0; c < n; ++c) {
    const std::vector<size_t>& w = per_cell[static_cast<size_t>(c)];
    const uint8_t m = mark(c);
    bool qualcuno = false;
    for (const size_t k : w) {
      for (const auto& [cc, v] : scrittori[k].marchi) qualcuno = qualcuno || (cc == c && v == m);
    }
    if (qualcuno || (w.empty() && m == 0)) continue;
    aperta[static_cast<size_t>(c)] = 0;  // reported: it binds no order
    if (w.empty()) {
      r.cell(c,
             trf("recover found no signal or station stop that writes the approach mark {1}", m));
    } else if (w.size() == 1 && scrittori[w[0]].stazione == 0) {
      const int64_t s = scrittori[w[0]].cell;
      const int b = static_cast<int>((s - c) / 2);
      r.cell(c, trf(aspect_from_warning(m, b)
                        ? N_("the approach mark {1} fits no aspect of the signal in cell {2} "
                             "that its other marks give")
                        : N_("the approach mark {1} fits no aspect of the signal in cell {2}"),
                    m, s));
    } else {
      r.cell(c, trf("recover found no signal or station stop whose approach mark {1} this is", m));
    }
  }
  // The order, built from the end: the record written last must leave every cell it marks
  // and no later record marks with the mark the file holds. The signals go last, the
  // highest first, where they can; the stations keep their order.
  // A signal under a stop stands before that station: from the end, it comes once every
  // station from that one on is placed.
  size_t stations_to_place = 0;
  const auto puo_ultimo = [&](size_t k) {
    const Scrittore& s = scrittori[k];
    if (s.stazione == 0 && under_stops.count(s.cell)) {
      const int32_t e = f.percorso[static_cast<size_t>(s.cell)].valore_1;
      if (stations_to_place > 0 && scrittori[stations_to_place - 1].stazione >= e) {
        return false;
      }
    }
    for (const auto& [c, v] : s.marchi) {
      if (aperta[static_cast<size_t>(c)] && mark(c) != v) return false;
    }
    return true;
  };

  std::vector<char> messo(scrittori.size(), 0);
  std::vector<size_t> from_end;
  size_t first_signal = 0;  // the stations come first among the writers
  while (first_signal < scrittori.size() && scrittori[first_signal].stazione != 0) ++first_signal;
  stations_to_place = first_signal;
  while (from_end.size() < scrittori.size()) {
    std::optional<size_t> chosen;
    for (size_t k = scrittori.size(); k-- > first_signal && !chosen;) {
      if (!messo[k] && puo_ultimo(k)) chosen = k;
    }
    if (!chosen && stations_to_place > 0 && puo_ultimo(stations_to_place - 1)) {
      chosen = stations_to_place - 1;
    }
    if (!chosen) {
      // No order gives every mark that is left: the highest record next, and the marks it
      // misses reported.
      for (size_t k = scrittori.size(); k-- > first_signal && !chosen;) {
        if (!messo[k]) chosen = k;
      }
      if (!chosen) chosen = stations_to_place - 1;
      for (const auto& [c, v] : scrittori[*chosen].marchi) {
        if (aperta[static_cast<size_t>(c)] && mark(c) != v) {
          r.cell(c, trf("recover found no order of the signal and station records that leaves "
                        "the approach mark {1} in this cell",
                        mark(c)));
        }
      }
    }
    const size_t k = *chosen;
    messo[k] = 1;
    from_end.push_back(k);
    if (k < first_signal) --stations_to_place;
    for (const auto& [c, v] : scrittori[k].marchi) aperta[static_cast<size_t>(c)] = 0;
  }
  // Back to the order of the text.
  std::vector<std::array<int32_t, 11>> sorted;
  std::vector<int32_t> after;
  int32_t before = 0;
  bool between_stations = false;
  for (size_t j = from_end.size(); j-- > 0;) {
    const Scrittore& s = scrittori[from_end[j]];
    if (s.stazione != 0) {
      before = s.stazione;
      continue;
    }
    sorted.push_back(t.segnali[t.segnali.size() - segnali.size() + s.segnale]);
    after.push_back(before);
    between_stations = between_stations || before < stazioni;
  }
  t.segnali.resize(t.segnali.size() - segnali.size());
  t.segnali.insert(t.segnali.end(), sorted.begin(), sorted.end());
  if (between_stations) {
    t.signals_after = after;
  } else {
    t.signals_after.clear();
  }
}

}  // namespace compila
