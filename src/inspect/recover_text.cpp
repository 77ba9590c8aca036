/*
 * Turns the recovered line and train records into two scenario texts by appending finished lines
 * to one buffer. A record is a keyword followed by fields that bring their own leading comma,
 * spaced by a fixed number of blanks or right-aligned to a column width. Sections come out in a
 * fixed order. In the train text two cursors run through the signals and slowdowns during the
 * station loop, so that records which must precede a station stand among the stations and the rest
 * follow under their own headings.
 */
#include "inspect/recover_text.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace compila {

namespace {

constexpr const char* kFineRiga = "\r\n";

// A comma and the number right-aligned in `larghezza` characters counted from the comma.
std::string colonna(int32_t v, size_t larghezza) {
  const std::string n = std::to_string(v);
  std::string s = ",";
  // A number as wide as the column or wider is written whole, without a blank. In width 8, 300
  // gets five blanks and 26800 gets three.
  if (n.size() < larghezza) s.append(larghezza - n.size(), ' ');
  s += n;
  return s;
}

// A comma, `blank` blanks and the number: the layout of the line text's records.
std::string dopo(int32_t v, size_t blank) {
  std::string s = ",";
  s.append(blank, ' ');
  s += std::to_string(v);
  return s;
}

// The speed-limit board leaves a value that is 0 empty, as the built-in lines do.
std::string dopo_o_vuoto(int32_t v) {
  // The comma stays when the value is left out, so that the later fields keep their places: 5, 0,
  // 10 become ",  5,  ,  10".
  return v == 0 ? ",  " : dopo(v, 2);
}

// Gathers the text; riga adds the line end, so callers pass lines without one. fine moves the text
// out of the object, so it must be the last call.
class Righe {
 public:
  void riga(const std::string& s) { testo_ += s + kFineRiga; }
  void righe(const std::vector<std::string>& r) {
    for (const std::string& s : r) riga(s);
  }
  std::string fine() { return std::move(testo_); }

 private:
  std::string testo_;
};

std::string colonne(const char* parola, std::initializer_list<std::pair<int32_t, size_t>> v) {
  std::string s = parola;
  for (const auto& [n, w] : v) s += colonna(n, w);
  return s;
}

}  // namespace

std::string testo_linea_recuperato(const LineaRecuperata& l,
                                   const std::vector<std::string>& preambolo) {
  Righe out;
  out.righe(preambolo);
  out.riga("[generale]");
  out.riga("lunghezza percorso" + dopo(l.lunghezza, 4));
  static constexpr const char* kProgressive[] = {"uno", "due", "tre"};
  for (size_t i = 0; i < 3; ++i) {
    const auto& p = l.progressive[i];
    if (p == std::array<int32_t, 3>{}) continue;  // the entry is 0 when no record is read
    out.riga(std::string("progressiva chilometrica ") + kProgressive[i] + dopo(p[0], 4) +
             dopo(p[1], 4) + dopo(p[2], 4));
  }
  for (size_t i = 0; i < 3; ++i) {
    out.riga(std::string("sfondo ") + kProgressive[i] + dopo(l.sfondi[i], 4));
  }
  // The number of codes is part of the keyword field, before the first comma; only the two values
  // after it are fields of their own.
  out.riga("ripetizione segnali " + std::to_string(l.codici) + " codici" +
           dopo(l.ripetizione_da, 4) + dopo(l.ripetizione_a, 4));
  out.riga("[curve]");
  for (const RecordCurva& c : l.curve) {
    // Side and class join the keyword without a separator: side 's' and class 4 give "curvas4".
    out.riga(std::string("curva") + c.lato + std::to_string(c.classe) + dopo(c.inizio, 2) +
             dopo(c.lunghezza, 2));
  }
  out.riga("[pendenze]");
  for (size_t i = 0; i < l.pendenze.size(); ++i) {
    // The first gradient line has one blank more before each value.
    const size_t b = i == 0 ? 3 : 2;
    out.riga("pendenza" + dopo(l.pendenze[i].posizione, b) + dopo(l.pendenze[i].valore, b + 1));
  }
  out.riga("[montagne]");
  for (const RecordMontagna& m : l.montagne) {
    out.riga("montagna" + dopo(m.inizio, 3) + dopo(m.fine, 2) + dopo(m.tipo, 2));
  }
  out.riga("[cartelli]");
  for (const RecordIndicatore& c : l.indicatori) {
    std::string s = "indicatori_vmax" + dopo(c.posizione, 2);
    // The first four values and the last are written even when 0; only the fifth to seventh may be
    // left empty.
    for (size_t k = 0; k < 4; ++k) s += dopo(c.v[k], 2);
    for (size_t k = 4; k < 7; ++k) s += dopo_o_vuoto(c.v[k]);
    out.riga(s + dopo(c.v[7], 2));
  }
  out.riga("[indicazioni]");
  for (const RecordDidascalia& d : l.didascalie) {
    // The caption goes out unchanged, so it must hold no line end, which would split the record.
    out.riga("cartello_indicatore" + dopo(d.posizione, 2) + ",   " + d.testo);
  }
  out.riga("[fine]");
  return out.fine();
}

std::string testo_treno_recuperato(const TrenoRecuperato& t,
                                   const std::vector<std::string>& preambolo) {
  Righe out;
  out.righe(preambolo);
  out.riga("[generale]");
  out.riga("numero vetture" + dopo(t.vetture, 4));
  out.riga("percentuale massa frenata" + dopo(t.frenata, 4));
  out.riga("sabbia" + dopo(t.sabbia, 4));
  // The clock's three numbers are separated by blanks alone, as in the built-in text.
  out.riga("orologio,    " + std::to_string(t.orologio[0]) + std::string(14, ' ') +
           std::to_string(t.orologio[1]) + std::string(12, ' ') + std::to_string(t.orologio[2]) +
           " ");
  out.riga("[aderenze]");
  for (const RecordProfilo& a : t.aderenze) {
    out.riga("aderenza" + dopo(a.posizione, 3) + dopo(a.valore, 4));
  }
  out.riga("[vel_limite]");
  for (const RecordProfilo& v : t.velocita) {
    out.riga(colonne("velocita", {{v.posizione, 8}, {v.valore, 6}}));
  }
  // Column widths of a signal's first ten values; the eleventh follows a comma and one blank,
  // outside the columns.
  static constexpr size_t kSegnale[10] = {8, 4, 2, 2, 3, 2, 5, 3, 1, 1};
  // Signals that must stand before a station (their marks give way to its stop's) stand
  // among the stations; the others in their own section.
  size_t prossimo = 0;
  // Writes the signals that may stand once `stazioni_prima` stations are out, and stops at the
  // first that needs more. The cursor `prossimo` lives outside the lambda, so each call goes on
  // where the last one stopped, and list order is kept. A count of 1 puts a signal between the
  // first and the second station. A signal without an entry in segnali_dopo counts as coming after
  // all stations.
  const auto segnali_fino = [&](size_t stazioni_prima) {
    for (; prossimo < t.segnali.size(); ++prossimo) {
      const size_t dopo = prossimo < t.segnali_dopo.size()
                              ? static_cast<size_t>(t.segnali_dopo[prossimo])
                              : t.stazioni.size();
      if (dopo > stazioni_prima) return;
      const auto& s = t.segnali[prossimo];
      std::string riga = "segnale";
      for (size_t k = 0; k < 10; ++k) riga += colonna(s[k], kSegnale[k]);
      out.riga(riga + ", " + std::to_string(s[10]));
    }
  };
  static constexpr size_t kRallentamento[6] = {8, 6, 5, 2, 3, 4};
  size_t prossimo_rallentamento = 0;
  const auto rallentamenti_fino = [&](size_t stazioni_prima) {
    for (; prossimo_rallentamento < t.rallentamenti.size(); ++prossimo_rallentamento) {
      const size_t k = prossimo_rallentamento;
      const size_t dopo = k < t.rallentamenti_dopo.size()
                              ? static_cast<size_t>(t.rallentamenti_dopo[k])
                              : t.stazioni.size();
      // The second condition switches the stop off in the last call, so that all the slowdowns
      // still left are written there.
      if (dopo > stazioni_prima && stazioni_prima < t.stazioni.size()) return;
      std::string riga = "rallentamento";
      for (size_t c = 0; c < 6; ++c) riga += colonna(t.rallentamenti[k][c], kRallentamento[c]);
      out.riga(riga);
    }
  };
  out.riga("[stazioni]");
  static constexpr size_t kLarghezze[16] = {8, 3, 5, 3, 2, 2, 3, 1, 1, 3, 1, 1, 5, 4, 2, 2};
  for (size_t e = 0; e < t.stazioni.size(); ++e) {
    // Records due before station e go out first, slowdowns ahead of signals; on e = 0 these are
    // the ones that precede every station.
    rallentamenti_fino(e);
    segnali_fino(e);
    const RecordStazione& s = t.stazioni[e];
    std::string riga = "stazione";
    for (size_t k = 0; k < 16; ++k) riga += colonna(s.n[k], kLarghezze[k]);
    out.riga(riga + ", " + s.nome);
  }
  out.riga("[rallentamenti]");
  // The same writers now empty their lists, so each call must come right after its own section
  // heading.
  rallentamenti_fino(t.stazioni.size());
  out.riga("[segnali]");
  segnali_fino(t.stazioni.size());
  // This section appears only when it has records, while the other headings are written even when
  // nothing follows them.
  if (!t.abbattimenti.empty()) {
    out.riga("[abbattimenti]");
    for (const RecordProfilo& a : t.abbattimenti) {
      out.riga(colonne("abbattimento", {{a.posizione, 8}, {a.valore, 5}}));
    }
  }
  out.riga("[codici]");
  out.riga("[fine]");
  return out.fine();
}

}  // namespace compila
