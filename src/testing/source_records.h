// The records of the built-in line and train texts, taken apart line by line, for the checks
// on the scenario data. Each record keeps its line so that a failing check can show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/embedded_text.h"
#include "scenario/field_reader.h"

namespace compila::records {

// The lines of a built-in text, up to its end marker.
inline std::vector<std::string> text_lines(const BuiltInText& text) {
  std::vector<std::string> out;
  for (const std::string& line : text) {
    if (line == kEndMarker) break;
    out.push_back(line);
  }
  return out;
}

inline bool starts_with(std::string_view line, std::string_view head) {
  return line.substr(0, head.size()) == head;
}

struct Curva {
  char side = ' ';  // 's' left, 'd' right
  int kind_class = 0;
  int32_t inizio = 0;
  int32_t length = 0;
  std::string riga;
};

struct Montagna {
  int32_t inizio = 0;
  int32_t fine = 0;
  int32_t tipo = 0;
  std::string riga;
};

struct Cartello {
  int32_t posizione = 0;
  int32_t vas = 0;
  int32_t vbs = 0;
  int32_t vcs = 0;
  int32_t strisces = 0;
  std::string riga;
};

struct Didascalia {
  int32_t posizione = 0;
  std::string text;
  std::string riga;
};

struct Speed {
  int32_t posizione = 0;
  int32_t v = 0;
  std::string riga;
};

struct Stazione {
  std::array<int32_t, 16> n{};  // the sixteen numbers of the record, in order
  std::string nome;
  std::string riga;
  int32_t posizione() const { return n[0]; }
  int32_t tipo() const { return n[1]; }
  int32_t length() const { return n[2]; }
  // The station area; the built-in text uses no kinds 5 to 8.
  int32_t inizio() const { return n[0] - n[2] / 2; }
  int32_t fine() const { return n[0] + n[2] / 2 + (n[5] != 0 ? 50 : 0); }
  bool has_orario() const { return n[12] != 0 || n[13] != 0 || n[14] != 0 || n[15] != 0; }
  int minutes() const { return n[13] * 60 + n[14]; }
};

struct Segnale {
  // posizione, sx, s1, s2, s3, rapp, dx, d1, d2, d3, tempo
  std::array<int32_t, 11> n{};
  std::string riga;
  int32_t posizione() const { return n[0]; }
};

struct Rallentamento {
  // x, v, l, f_tt, f_ta, d_v
  std::array<int32_t, 6> n{};
  std::string riga;
};

struct Linea {
  std::vector<Curva> curve;
  std::vector<Montagna> montagne;
  std::vector<Cartello> cartelli;
  std::vector<Didascalia> didascalie;
};

struct Treno {
  std::vector<Speed> velocita;
  std::vector<Stazione> stazioni;
  std::vector<Segnale> segnali;
  std::vector<Rallentamento> rallentamenti;
};

template <size_t N>
std::array<int32_t, N> numbers(FieldReader& r) {
  std::array<int32_t, N> out{};
  for (int32_t& v : out) v = r.read_int32();
  return out;
}

inline Linea read_linea(const std::vector<std::string>& lines) {
  Linea out;
  for (const std::string& line : lines) {
    FieldReader r(line);
    const std::string kw = r.read_text();
    if (starts_with(kw, "curva") && kw.size() == 7) {
      Curva c{kw[5], kw[6] - '0', 0, 0, line};
      c.inizio = r.read_int32();
      c.length = r.read_int32();
      out.curve.push_back(c);
    } else if (kw == "montagna") {
      auto v = numbers<3>(r);
      out.montagne.push_back({v[0], v[1], v[2], line});
    } else if (kw == "indicatori_vmax") {
      auto v = numbers<9>(r);
      out.cartelli.push_back({v[0], v[1], v[2], v[3], v[4], line});
    } else if (kw == "cartello_indicatore") {
      Didascalia d;
      d.posizione = r.read_int32();
      d.text = r.read_text();
      d.riga = line;
      out.didascalie.push_back(d);
    }
  }
  return out;
}

inline Treno read_treno(const std::vector<std::string>& lines) {
  Treno out;
  bool body = false;
  for (const std::string& line : lines) {
    if (!body) {
      body = line == "[generale]";
      continue;
    }
    FieldReader r(line);
    const std::string kw = r.read_text();
    if (kw == "velocita") {
      auto v = numbers<2>(r);
      out.velocita.push_back({v[0], v[1], line});
    } else if (kw == "stazione") {
      Stazione s;
      s.n = numbers<16>(r);
      s.nome = r.read_text();
      s.riga = line;
      out.stazioni.push_back(s);
    } else if (kw == "segnale") {
      out.segnali.push_back({numbers<11>(r), line});
    } else if (kw == "rallentamento") {
      out.rallentamenti.push_back({numbers<6>(r), line});
    }
  }
  return out;
}

// The speed limit in force at a route position: the last record at or before it.
inline int32_t limit_at(const Treno& t, int32_t p) {
  int32_t v = -1;
  for (const Speed& s : t.velocita) {
    if (s.posizione <= p) v = s.v;
  }
  return v;
}

// The cell of a route position, for positions that are multiples of 50.
inline int32_t cell(int32_t p) {
  return p / 50 + 1;
}

}  // namespace compila::records
