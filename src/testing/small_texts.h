// Small source texts that several tests compile. The smallest scenario: a line of 10000 m
// with one curve, and a train with one station on it, ALFA at 1000 m; tests add to them the
// one record they are about.
#pragma once

namespace compila::test {

inline constexpr const char* kLinea =
    "[generale]\r\n"
    "lunghezza percorso,    10000\r\n"
    "[curve]\r\n"
    "curvad4,   2000,   500\r\n"
    "[fine]\r\n";

inline constexpr const char* kStazione =
    "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n";

inline constexpr const char* kTreno =
    "[generale]\r\n"
    "velocita,    0,   100\r\n"
    "aderenza,    0,   30\r\n"
    "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n"
    "[fine]\r\n";

// A speed-limit board at 0 m whose second value (vbs 1 gives 20) takes cell 1's
// identity-code field: a cell already taken.
inline constexpr const char* kLineaCartelloInCell1 =
    "[generale]\r\n"
    "lunghezza percorso,    10000\r\n"
    "[curve]\r\n"
    "indicatori_vmax,   0,   0,   1,   0,   0,   0,   0,   0,   0\r\n"
    "[fine]\r\n";

}  // namespace compila::test
