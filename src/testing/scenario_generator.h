// Random scenarios that compile with status 0, for the round-trip tests of recover: every
// record kind of both texts, every curve class on both sides, curves cut short by the next,
// slowdowns below and above 110 km/h and with no warning board, stations of every kind that the
// built-in text uses, boards, captions, abbattimento marks and montagna spans close enough for the
// gap rule. The same seed always gives the same texts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace compila::test {

struct ScenarioGenerato {
  std::string linea;
  std::string treno;
};

class Generatore {
 public:
  explicit Generatore(uint64_t seed) : stato_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  ScenarioGenerato scenario() {
    lunghezza_ = 50 * tra(600, 1000);  // 30 to 50 km
    celle_ = (lunghezza_ + 7000) / 50;
    presa_.assign(static_cast<size_t>(celle_) + 1, false);
    ScenarioGenerato s;
    s.treno = treno();  // first, so that the line's objects keep clear of the stop cells
    s.linea = linea();
    return s;
  }

 private:
  // splitmix64: the same numbers on every platform, unlike the standard distributions.
  uint64_t prossimo() {
    uint64_t z = (stato_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int32_t tra(int32_t a, int32_t b) {  // a to b, both included
    return a + static_cast<int32_t>(prossimo() % static_cast<uint64_t>(b - a + 1));
  }
  bool caso(int percento) { return tra(1, 100) <= percento; }
  static std::string n(int64_t v) { return std::to_string(v); }

  bool libere(int64_t da, int64_t a) const {
    if (da < 2 || a > celle_ - 3) return false;
    for (int64_t c = da; c <= a; ++c) {
      if (presa_[static_cast<size_t>(c)]) return false;
    }
    return true;
  }
  void prendi(int64_t da, int64_t a) {
    for (int64_t c = std::max<int64_t>(da, 0); c <= a && c <= celle_; ++c) {
      presa_[static_cast<size_t>(c)] = true;
    }
  }
  // A free cell from `da` on whose neighbours `prima` before and `dopo` after are free too.
  int64_t cella_libera(int64_t prima, int64_t dopo) {
    for (int prova = 0; prova < 200; ++prova) {
      const int64_t c = tra(40, static_cast<int32_t>(celle_ - 150));
      if (libere(c - prima, c + dopo)) return c;
    }
    return -1;
  }

  std::string nome(int min, int max) {
    std::string s;
    const int lunghezza = tra(min, max);
    for (int i = 0; i < lunghezza; ++i) {
      s += (i > 0 && i + 1 < lunghezza && caso(15)) ? ' ' : static_cast<char>('A' + tra(0, 25));
    }
    return s;
  }

  std::string linea() {
    std::string t = "[generale]\r\nlunghezza percorso,    " + n(lunghezza_) + "\r\n";
    // Three kilometre references in any order; the compiler sorts them.
    const char* nomi[] = {"uno", "due", "tre"};
    for (int k = 0; k < 3; ++k) {
      const int32_t inizio = caso(20) ? 0 : 50 * tra(0, lunghezza_ / 50);
      t += std::string("progressiva chilometrica ") + nomi[k] + ",    " + n(inizio) + ",    " +
           n(50 * tra(-2000, 2000)) + ",    " + n(tra(0, 1)) + "\r\n";
    }
    t += "sfondo uno,    " + n(tra(0, 5)) + "\r\nsfondo due,    " + n(tra(0, 90000)) +
         "\r\nsfondo tre,    " + n(tra(0, 90000)) + "\r\n";
    t += std::string("ripetizione segnali ") + (caso(50) ? "4" : "9") + " codici,    " +
         n(50 * tra(0, 100)) + ",    " + n(caso(20) ? 0 : 50 * tra(100, lunghezza_ / 50)) + "\r\n";
    t += "[curve]\r\n";
    // Every class on both sides; now and then a curve starts before the last one ends.
    int32_t p = 500;
    for (int k = 0; p < lunghezza_ - 3000; ++k) {
      const int classe = k < 12 ? k / 2 + 1 : tra(1, 6);
      const char lato = (k < 12 ? k % 2 == 0 : caso(50)) ? 's' : 'd';
      const int32_t l = 50 * tra(1, 16);
      t += std::string("curva") + lato + n(classe) + ",  " + n(p) + ",  " + n(l) + "\r\n";
      p += caso(25) ? l / 2 : l + 50 * tra(0, 40);
    }
    t += "[pendenze]\r\npendenza,   0,    " + n(tra(-20, 20)) + "\r\n";
    for (int32_t q = 50 * tra(1, 40); q < lunghezza_; q += 50 * tra(1, 60)) {
      t += "pendenza,  " + n(q) + ",   " + n(tra(-30, 30)) + "\r\n";
    }
    t += "[montagne]\r\n";
    for (int32_t q = 50 * tra(10, 100), k = 0; k < 14 && q < lunghezza_ - 3000; ++k) {
      const int32_t fine = q + 50 * tra(1, 30);
      const int32_t tipo = tra(1, 4) + (caso(60) ? 10 : 0);
      t += "montagna,   " + n(q) + ",  " + n(fine) + ",  " + n(tipo) + "\r\n";
      q = fine + (caso(35) ? 50 * tra(0, 3) : 50 * tra(4, 80));  // close ones take kind 3
    }
    t += "[cartelli]\r\n";
    std::vector<std::pair<int64_t, std::string>> tavole;
    for (int k = tra(2, 8); k > 0; --k) {
      const int64_t c = cella_libera(0, 0);
      if (c < 0) continue;
      prendi(c, c);
      const int32_t vas = 5 * tra(12, 32);
      const std::string vad = caso(20) ? n(5 * tra(1, 19)) : "";
      tavole.push_back({c, "indicatori_vmax,  " + n(50 * (c - 1)) + ",  " + n(vas) + ",  " +
                               n(vas + 10) + ",  " + n(vas + 15) + ",  " + n(tra(0, 2)) + ",  " +
                               vad + ",  ,  ,  " + n(caso(20) ? tra(1, 3) : 0)});
    }
    std::sort(tavole.begin(), tavole.end());
    for (const auto& b : tavole) t += b.second + "\r\n";
    t += "[indicazioni]\r\n";
    for (int k = tra(0, 5); k > 0; --k) {
      const int64_t c = cella_libera(0, 0);
      if (c < 0) continue;
      prendi(c, c);
      const std::string fiume = "FIUME " + nome(3, 9);
      t += "cartello_indicatore,  " + n(50 * (c - 1)) + ",   (PONTE" +
           std::string(fiume.size() - 5, ' ') + ")(" + fiume + ")\r\n";
    }
    return t + "[fine]\r\n";
  }

  std::string treno() {
    std::string t = "\r\n\r\nScenario generato per le prove\r\n[generale]\r\n";
    t += "numero vetture,    " + n(tra(1, 15)) + "\r\npercentuale massa frenata,    " +
         n(tra(50, 150)) + "\r\nsabbia,    " + n(tra(0, 3)) + "\r\norologio,    " + n(tra(0, 23)) +
         "              " + n(tra(0, 59)) + "            " + n(tra(0, 59)) + " \r\n";
    t += "[aderenze]\r\naderenza,   0,    " + n(tra(60, 120)) + "\r\n";
    for (int32_t q = 50 * tra(20, 200); q < lunghezza_; q += 50 * tra(100, 400)) {
      t += "aderenza,   " + n(q) + ",    " + n(tra(0, 255)) + "\r\n";
    }
    t += "[vel_limite]\r\nvelocita,       0,   " + n(5 * tra(12, 32)) + "\r\n";
    for (int32_t q = 50 * tra(10, 100); q < lunghezza_; q += 50 * tra(10, 200)) {
      t += "velocita,  " + n(q) + ",   " + n(caso(10) ? tra(30, 160) : 5 * tra(6, 32)) + "\r\n";
    }
    t += "[stazioni]\r\n";
    static constexpr int kTipi[] = {2, 4, 12, 22, 23, 24, 25, 26, 27, 28};
    int64_t fine_prima = -1000;
    for (int32_t p = 50 * tra(6, 40), e = 1; p + 1000 < lunghezza_; p += 50 * tra(40, 120), ++e) {
      const int tipo = kTipi[tra(0, 9)];
      const int32_t l = 100 * tra(2, 8);
      const int estensione = tra(0, 1);
      const int64_t inizio = p - l / 2;
      const int64_t fine = p + l / 2 + (estensione ? 50 : 0);
      if (inizio - 350 < fine_prima || fine <= 100) continue;
      const int64_t fermata = fine / 50 - 1;
      if (tipo < 25 && !libere(fermata, fermata)) continue;
      if (tipo < 25) prendi(fermata - 1, fermata);
      fine_prima = fine;
      const bool orario = caso(40);
      t += "stazione,  " + n(p) + ", " + n(tipo) + ",  " + n(l) + ",  " + n(tra(0, 1)) + ", " +
           n(tra(0, 1)) + ", " + n(estensione) + ",  " + n(tra(0, 4)) + "," + n(tra(0, 1)) + "," +
           n(tra(0, 1)) + ",  " + n(tra(0, 5)) + "," + n(tra(0, 6)) + "," + n(tra(0, 1)) + ",    " +
           n(orario ? 60 : 0) + ",  " + n(orario ? tra(5, 22) : 0) + "," +
           n(orario ? tra(0, 59) : 0) + ", " + n(orario ? tra(0, 59) : 0) + ", " + nome(4, 20) +
           "\r\n";
    }
    t += "[rallentamenti]\r\n";
    for (int k = 0; k < 3; ++k) {
      // One slower than 110 km/h, one not, and one more of either.
      const int32_t v = k == 0 ? 5 * tra(6, 21) : k == 1 ? 5 * tra(22, 30) : 5 * tra(6, 30);
      const int64_t celle = tra(2, 20);
      for (int prova = 0; prova < 200; ++prova) {
        const int64_t s = tra(36, static_cast<int32_t>(celle_ - 200));
        if (!libere(s - 30, s + celle + 14)) continue;
        prendi(s - 30, s + celle + 1);
        t += "rallentamento,  " + n(50 * (s - 1)) + ",    " + n(v) + ",  " + n(50 * celle) + ", " +
             n(tra(0, 1)) + ",  " + n(tra(0, 1)) + ",  " + n(caso(70) ? v : 0) + "\r\n";
        break;
      }
    }
    // One that starts at 1500 m or less, where no warning board (nor approach) is made,
    // whatever its approach flag says.
    for (int prova = 0; prova < 50; ++prova) {
      const int64_t s = tra(2, 31);
      const int64_t celle = tra(1, 12);
      if (!libere(s, s + celle + 1)) continue;
      prendi(s, s + celle + 1);
      const int32_t v = 5 * tra(6, 30);
      t += "rallentamento,  " + n(50 * (s - 1)) + ",    " + n(v) + ",  " + n(50 * celle) + ", " +
           n(tra(0, 1)) + ",  " + n(tra(0, 1)) + ",  " + n(caso(70) ? v : 0) + "\r\n";
      break;
    }
    t += "[segnali]\r\n";
    std::vector<int64_t> segnali;
    for (int64_t c = tra(10, 40); c < celle_ - 150; c += caso(20) ? 2 * tra(1, 3) : tra(8, 60)) {
      if (!libere(c - 2, c)) continue;
      segnali.push_back(c);
      prendi(c - 2, c);
    }
    for (const int64_t c : segnali) {
      const int sx = tra(1, 2);
      static constexpr int kTempi[] = {0, 0, 0, 50, 210, 230};
      t += "segnale,  " + n(50 * (c - 1)) + ",   " + n(sx) + ", " + n(tra(1, 6)) + ", " +
           n(tra(0, 6)) + ",  " + n(tra(0, 1)) + ", " + n(tra(0, 1)) + ",    " +
           n(caso(80) ? sx : tra(0, 2)) + ",  " + n(tra(0, 3)) + "," + n(tra(0, 1)) + "," +
           n(tra(0, 1)) + ", " + n(kTempi[tra(0, 5)]) + "\r\n";
    }
    t += "[codici]\r\n";
    for (int k = tra(1, 4); k > 0; --k) {
      const int64_t c = cella_libera(1, 1);
      if (c < 0) continue;
      prendi(c, c);
      // The mark's cell is its position / 50, without the + 1 of the other objects.
      t += "abbattimento,  " + n(50 * c) + ",  " + n(caso(30) ? 0 : tra(1, 400)) + "\r\n";
    }
    return t + "[fine]\r\n";
  }

  uint64_t stato_;
  int32_t lunghezza_ = 0;
  int64_t celle_ = 0;
  std::vector<bool> presa_;
};

}  // namespace compila::test
