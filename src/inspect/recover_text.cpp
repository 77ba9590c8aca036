/*
 * Writes the recovered records back as the two source texts, one for the line and one for the
 * train, section by section in a fixed order. Each function puts the caller's preamble first,
 * gathers its lines in a Lines object and hands the text over at the end. The helpers set the
 * blanks before each number, either to fill a column or as a fixed count. In the train text,
 * signals and slowdowns may stand among the stations, so two cursors run through their lists while
 * the stations are written.
 */
#include "inspect/recover_text.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace compila {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A comma and the number right-aligned in `larghezza` characters counted from the comma.
std::string column(int32_t v, size_t width) {
  const std::string n = std::to_string(v);
  std::string s = ",";
  // A number that fills the column or is wider is written whole, and the test keeps the unsigned
  // difference from wrapping. For 1000 in width 8 the comma is followed by four blanks.
  if (n.size() < width) s.append(width - n.size(), ' ');
  s += n;
  return s;
}

// A comma, `blank` blanks and the number: the layout of the line text's records.
std::string after(int32_t v, size_t blank) {
  std::string s = ",";
  s.append(blank, ' ');
  s += std::to_string(v);
  return s;
}

// The speed-limit board leaves a value that is 0 empty, as the built-in lines do.
std::string after_or_empty(int32_t v) {
  return v == 0 ? ",  " : after(v, 2);
}

class Lines {
 public:
  // The line end is added here, so the lines of a preamble must come without one.
  void riga(const std::string& s) { testo_ += s + kLineEnd; }
  void lines(const std::vector<std::string>& r) {
    for (const std::string& s : r) riga(s);
  }
  // Moves the text out, so it must be the last call on the object.
  std::string fine() { return std::move(testo_); }

 private:
  std::string testo_;
};

std::string columns(const char* word, std::initializer_list<std::pair<int32_t, size_t>> v) {
  std::string s = word;
  for (const auto& [n, w] : v) s += column(n, w);
  return s;
}

}  // namespace

std::string recovered_line_text(const RecoveredLine& l, const std::vector<std::string>& preambolo) {
  Lines out;
  out.lines(preambolo);
  out.riga("[generale]");
  out.riga("lunghezza percorso" + after(l.length, 4));
  static constexpr const char* kProgressive[] = {"uno", "due", "tre"};
  for (size_t i = 0; i < 3; ++i) {
    const auto& p = l.progressive[i];
    if (p == std::array<int32_t, 3>{}) continue;  // the entry is 0 when no record is read
    out.riga(std::string("progressiva chilometrica ") + kProgressive[i] + after(p[0], 4) +
             after(p[1], 4) + after(p[2], 4));
  }
  // These three lines are written even when their value is 0, unlike the progressives above.
  for (size_t i = 0; i < 3; ++i) {
    out.riga(std::string("sfondo ") + kProgressive[i] + after(l.sfondi[i], 4));
  }
  out.riga("ripetizione segnali " + std::to_string(l.codes) + " codici" +
           after(l.ripetizione_da, 4) + after(l.ripetizione_a, 4));
  out.riga("[curve]");
  for (const CurveRecord& c : l.curve) {
    out.riga(std::string("curva") + c.side + std::to_string(c.kind_class) + after(c.inizio, 2) +
             after(c.length, 2));
  }
  out.riga("[pendenze]");
  for (size_t i = 0; i < l.pendenze.size(); ++i) {
    // The first gradient line has one blank more before each value.
    const size_t b = i == 0 ? 3 : 2;
    out.riga("pendenza" + after(l.pendenze[i].posizione, b) + after(l.pendenze[i].value, b + 1));
  }
  out.riga("[montagne]");
  for (const MontagnaRecord& m : l.montagne) {
    out.riga("montagna" + after(m.inizio, 3) + after(m.fine, 2) + after(m.tipo, 2));
  }
  out.riga("[cartelli]");
  for (const RecordIndicatore& c : l.indicatori) {
    std::string s = "indicatori_vmax" + after(c.posizione, 2);
    // Only the fifth to seventh values may be left empty; a 0 among the others is written. The
    // values 0, 110, 120, 1, 0, 0, 10, 2 give "0,  110,  120,  1,  ,  ,  10,  2".
    for (size_t k = 0; k < 4; ++k) s += after(c.v[k], 2);
    for (size_t k = 4; k < 7; ++k) s += after_or_empty(c.v[k]);
    out.riga(s + after(c.v[7], 2));
  }
  out.riga("[indicazioni]");
  for (const RecordDidascalia& d : l.didascalie) {
    // The text goes in as it stands, so it must be one that unwritable_text() accepts; the same
    // holds for a station's name.
    out.riga("cartello_indicatore" + after(d.posizione, 2) + ",   " + d.text);
  }
  out.riga("[fine]");
  return out.fine();
}

std::string recovered_train_text(const RecoveredTrain& t,
                                 const std::vector<std::string>& preambolo) {
  Lines out;
  out.lines(preambolo);
  out.riga("[generale]");
  out.riga("numero vetture" + after(t.vetture, 4));
  out.riga("percentuale massa frenata" + after(t.frenata, 4));
  out.riga("sabbia" + after(t.sabbia, 4));
  // The clock's three numbers are separated by blanks alone, as in the built-in text.
  out.riga("orologio,    " + std::to_string(t.orologio[0]) + std::string(14, ' ') +
           std::to_string(t.orologio[1]) + std::string(12, ' ') + std::to_string(t.orologio[2]) +
           " ");
  out.riga("[aderenze]");
  for (const ProfileRecord& a : t.aderenze) {
    out.riga("aderenza" + after(a.posizione, 3) + after(a.value, 4));
  }
  out.riga("[vel_limite]");
  for (const ProfileRecord& v : t.velocita) {
    out.riga(columns("velocita", {{v.posizione, 8}, {v.value, 6}}));
  }
  // Widths of the first ten values, where a width of 1 leaves no blank after the comma. The
  // eleventh value follows a single blank.
  static constexpr size_t kSegnale[10] = {8, 4, 2, 2, 3, 2, 5, 3, 1, 1};
  // Signals that must stand before a station (their marks give way to its stop's) stand
  // among the stations; the others in their own section.
  size_t next_one = 0;
  // Writes the signals due once `stations_before` stations stand in the text. With three stations,
  // three signals and signals_after {0, 2}, the first goes before the first station, the second
  // before the third station, and the last, which has no count, into its own section.
  const auto signals_until = [&](size_t stations_before) {
    for (; next_one < t.segnali.size(); ++next_one) {
      const size_t after = next_one < t.signals_after.size()
                               ? static_cast<size_t>(t.signals_after[next_one])
                               : t.stazioni.size();
      // Stopping at the first signal not yet due keeps the list's order: one behind it waits, even
      // if its own count is lower.
      if (after > stations_before) return;
      const auto& s = t.segnali[next_one];
      std::string riga = "segnale";
      for (size_t k = 0; k < 10; ++k) riga += column(s[k], kSegnale[k]);
      out.riga(riga + ", " + std::to_string(s[10]));
    }
  };
  static constexpr size_t kRallentamento[6] = {8, 6, 5, 2, 3, 4};
  size_t next_slowdown = 0;
  const auto slowdowns_until = [&](size_t stations_before) {
    for (; next_slowdown < t.rallentamenti.size(); ++next_slowdown) {
      const size_t k = next_slowdown;
      const size_t after = k < t.slowdowns_after.size() ? static_cast<size_t>(t.slowdowns_after[k])
                                                        : t.stazioni.size();
      // The second test lets the call made with the full number of stations write every slowdown
      // left, whatever its count.
      if (after > stations_before && stations_before < t.stazioni.size()) return;
      std::string riga = "rallentamento";
      for (size_t c = 0; c < 6; ++c) riga += column(t.rallentamenti[k][c], kRallentamento[c]);
      out.riga(riga);
    }
  };
  out.riga("[stazioni]");
  static constexpr size_t kLarghezze[16] = {8, 3, 5, 3, 2, 2, 3, 1, 1, 3, 1, 1, 5, 4, 2, 2};
  // The index e is also the number of stations already written, which is what both calls expect.
  for (size_t e = 0; e < t.stazioni.size(); ++e) {
    slowdowns_until(e);
    signals_until(e);
    const StationRecord& s = t.stazioni[e];
    std::string riga = "stazione";
    for (size_t k = 0; k < 16; ++k) riga += column(s.n[k], kLarghezze[k]);
    out.riga(riga + ", " + s.nome);
  }
  out.riga("[rallentamenti]");
  // The cursors only move forward, so these last calls must come after the stations, each under
  // its own heading.
  slowdowns_until(t.stazioni.size());
  out.riga("[segnali]");
  signals_until(t.stazioni.size());
  // This heading appears only with records under it, while the other sections are written even
  // when empty.
  if (!t.abbattimenti.empty()) {
    out.riga("[abbattimenti]");
    for (const ProfileRecord& a : t.abbattimenti) {
      out.riga(columns("abbattimento", {{a.posizione, 8}, {a.value, 5}}));
    }
  }
  out.riga("[codici]");
  out.riga("[fine]");
  return out.fine();
}

}  // namespace compila
