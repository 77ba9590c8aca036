/*
 * Holds the bilingual reference text for the records of a train text: for each record, what its
 * values mean and where the compilation puts them. Each value entry joins a name, an explanation
 * and a storage note, with the last two given in English first and Italian second. The value
 * tables are gathered by one record table, and a single accessor hands that table out as a
 * read-only span. Nothing here parses or computes; the formulas are prose, so they stay correct
 * only if they are edited together with the compilation rules they describe.
 */
#include "scenario/train_text_meanings.h"

#include <array>

namespace compila {

namespace {

using V = ValueMeaning;

// The words said of a value that the compilation only carries into a field.
constexpr Told kNotTold{"What the simulator makes of it the format does not tell.",
                        "Che cosa ne faccia il simulatore il formato non lo dice."};

// --- The train text --------------------------------------------------------------------

constexpr std::array kBraking{
    V{"percentuale",
      {"The train's braked-weight percentage, stored unchanged.",
       "La percentuale di massa frenata del treno, memorizzata invariata."},
      {"`inizio` of `tabella` entry 84.", "`inizio` della voce 84 di `tabella`."}}};

// Shares `tabella` entry 84 with the braking percentage above: that value goes to `inizio` and
// this one to `posizione`, so the field names of the entry say nothing about what they hold here.
// The array type takes its element type and length from the initializers, which is why even a lone
// entry spells out `V`.
constexpr std::array kCars{
    V{"numero",
      {"The number of cars of the train, stored unchanged.",
       "Il numero di vetture del treno, memorizzato invariato."},
      {"`posizione` of `tabella` entry 84.", "`posizione` della voce 84 di `tabella`."}}};

constexpr std::array kSpeed{
    V{"posizione",
      {"The route position in metres from which the speed limit holds, up to the next speed "
       "record; the first stands at 0 m.",
       "La posizione sul percorso in metri da cui vale il limite di velocità, fino al record "
       "di velocità seguente; il primo sta a 0 m."},
      {"None of its own: the cells before cell position / 50 get the speed before it.",
       "Nessuno suo: le celle prima della cella posizione / 50 ricevono la velocità "
       "precedente."}},
    V{"velocita",
      {"The speed limit in km/h, kept in steps of 5 km/h, rounded, so at most 1277 km/h.",
       "Il limite di velocità in km/h, tenuto a passi di 5 km/h, arrotondato, quindi al "
       "massimo 1277 km/h."},
      {"The `velocita` byte of every cell it holds over, as speed / 5, rounded.",
       "Il byte `velocita` di ogni cella su cui vale, come velocità / 5, arrotondata."}},
};

// Follows the same rule of position as the speed table, so a change at 1000 m also begins with
// cell 20, but the value is handled differently: it is not scaled, and only its low 8 bits reach
// the cell. That is where the range 0 to 255 comes from, since 300 would leave 300 - 256 = 44.
// Keep the wording on positions in step with the speed table, because the two describe the same
// cell arithmetic.
constexpr std::array kAdhesion{
    V{"posizione",
      {"The route position in metres from which the adhesion value holds, up to the next "
       "adhesion record; the first stands at 0 m.",
       "La posizione sul percorso in metri da cui vale l'aderenza, fino al record di aderenza "
       "seguente; il primo sta a 0 m."},
      {"None of its own: the cells before cell position / 50 get the adhesion before it.",
       "Nessuno suo: le celle prima della cella posizione / 50 ricevono l'aderenza "
       "precedente."}},
    V{"valore",
      {"The adhesion value, 0 to 255. What the simulator makes of it the format does not tell.",
       "Il valore di aderenza, da 0 a 255. Che cosa ne faccia il simulatore il formato non lo "
       "dice."},
      {"The `aderenza` byte of every cell it holds over (its low 8 bits).",
       "Il byte `aderenza` di ogni cella su cui vale (i suoi 8 bit bassi)."}},
};

// The three parts of the time stay in three separate fields of entry 86 and are not combined. This
// differs from the timetable time of a station, which is folded into one count of seconds. The
// same entry also receives the sand value, in `numero_a`, so the two records fill different fields
// of one entry.
constexpr std::array kClock{
    V{"ore",
      {"The hours of the clock time.", "Le ore dell'ora dell'orologio."},
      {"`numero_c` of `tabella` entry 86, unchanged.",
       "`numero_c` della voce 86 di `tabella`, invariato."}},
    V{"minuti",
      {"The minutes of the clock time.", "I minuti dell'ora dell'orologio."},
      {"`numero_d` of `tabella` entry 86, unchanged.",
       "`numero_d` della voce 86 di `tabella`, invariato."}},
    V{"secondi",
      {"The seconds of the clock time.", "I secondi dell'ora dell'orologio."},
      {"`numero_e` of `tabella` entry 86, unchanged.",
       "`numero_e` della voce 86 di `tabella`, invariato."}},
};

// Uses `numero_a` of the same `tabella` entry 86 that holds the clock in `numero_c` to `numero_e`;
// a change to the layout of that entry touches both tables.
constexpr std::array kSand{
    V{"valore",
      {"The sand value, stored unchanged. What the simulator makes of it the format does not "
       "tell.",
       "Il valore della sabbia, memorizzato invariato. Che cosa ne faccia il simulatore il "
       "formato non lo dice."},
      {"`numero_a` of `tabella` entry 86.", "`numero_a` della voce 86 di `tabella`."}}};

// Shared by the six entries s1 to s3 and d1 to d3 of the signal table, so a change of wording here
// reaches all of them; only their storage notes differ. The pairing is s × 10 + d, so s1 = 4 with
// d1 = 7 gives 47. The two parts can be read back from the sum only while d stays within 0 to 9:
// s1 = 3 with d1 = 12 gives 42, the same as s1 = 4 with d1 = 2.
constexpr Told kSignalPaired{
    "A value of the signal, paired in one cell value with the value of the same number (s1 with "
    "d1, s2 with d2, s3 with d3). What the simulator makes of it the format does not tell.",
    "Un valore del segnale, accoppiato in un valore di cella al valore dello stesso numero (s1 "
    "con d1, s2 con d2, s3 con d3). Che cosa ne faccia il simulatore il formato non lo dice."};

// A signal at 1000 m takes cell 1000 / 50 + 1 = 21, and its approach marks go to cells 19, 17, 15
// and 13. With rapp = 3, sx = 2 and dx = 1, `valore_4` is 30 + 6 + 1 = 37 and the marks are 71 to
// 74, the last digit b growing with the distance from the signal. The marks wrap at 256: when sx ×
// 3 + dx is 26, the mark for b = 1 is 261, kept as 5. The value of sx also decides whether tempo
// survives: with sx = 2 a tempo of 40 becomes 101, and with any other sx the byte is 0.
constexpr std::array kSignal{
    V{"posizione",
      {"The route position of the signal in metres.",
       "La posizione del segnale sul percorso in metri."},
      {"Cell c(posizione) = posizione / 50 + 1 gets kind 1 (signal), which must be free "
       "(status 16); the cells 2, 4, 6 and 8 cells before it get approach marks.",
       "La cella c(posizione) = posizione / 50 + 1 riceve il tipo 1 (segnale) e dev'essere "
       "libera (stato 16); le celle 2, 4, 6 e 8 celle prima ricevono i segni di preavviso."}},
    V{"sx",
      {"A value of the signal, paired with dx: when sx is 2 the cell keeps the signal's tempo, "
       "otherwise its tempo is 0. What the simulator makes of it the format does not tell.",
       "Un valore del segnale, accoppiato a dx: quando sx è 2 la cella tiene il tempo del "
       "segnale, altrimenti il suo tempo è 0. Che cosa ne faccia il simulatore il formato non "
       "lo dice."},
      {"`valore_4` = rapp × 10 + sx × 3 + dx; the approach mark in the cell 2·b cells before the "
       "signal (b = 1 to 4) is (sx × 3 + dx) × 10 + b, modulo 256.",
       "`valore_4` = rapp × 10 + sx × 3 + dx; il segno di preavviso 2·b celle prima del segnale "
       "è (sx × 3 + dx) × 10 + b, modulo 256."}},
    V{"s1",
      kSignalPaired,
      {"`valore_1` = s1 × 10 + d1 (16-bit).", "`valore_1` = s1 × 10 + d1 (16 bit)."}},
    V{"s2",
      kSignalPaired,
      {"`valore_2` = s2 × 10 + d2 (16-bit).", "`valore_2` = s2 × 10 + d2 (16 bit)."}},
    V{"s3",
      kSignalPaired,
      {"`valore_3` = s3 × 10 + d3 (16-bit).", "`valore_3` = s3 × 10 + d3 (16 bit)."}},
    V{"rapp",
      {"A value of the signal. What the simulator makes of it the format does not tell.",
       "Un valore del segnale. Che cosa ne faccia il simulatore il formato non lo dice."},
      {"The tens of `valore_4` = rapp × 10 + sx × 3 + dx.",
       "Le decine di `valore_4` = rapp × 10 + sx × 3 + dx."}},
    V{"dx",
      {"A value of the signal, paired with sx. What the simulator makes of it the format does "
       "not tell.",
       "Un valore del segnale, accoppiato a sx. Che cosa ne faccia il simulatore il formato non "
       "lo dice."},
      {"Added to `valore_4` and to the approach marks.",
       "Aggiunto a `valore_4` e ai segni di preavviso."}},
    V{"d1",
      kSignalPaired,
      {"Added to `valore_1` = s1 × 10 + d1.", "Aggiunto a `valore_1` = s1 × 10 + d1."}},
    V{"d2",
      kSignalPaired,
      {"Added to `valore_2` = s2 × 10 + d2.", "Aggiunto a `valore_2` = s2 × 10 + d2."}},
    V{"d3",
      kSignalPaired,
      {"Added to `valore_3` = s3 × 10 + d3.", "Aggiunto a `valore_3` = s3 × 10 + d3."}},
    V{"tempo",
      {"The time value of the signal, kept only when sx is 2; 1 to 100 become 101. What the "
       "simulator makes of it the format does not tell.",
       "Il valore di tempo del segnale, tenuto solo quando sx è 2; da 1 a 100 diventa 101. Che "
       "cosa ne faccia il simulatore il formato non lo dice."},
      {"The `tempo` byte of the signal's cell (its low 8 bits), or 0 when sx is not 2.",
       "Il byte `tempo` della cella del segnale (i suoi 8 bit bassi), o 0 quando sx non è 2."}},
};

// For x = 2000 and l = 500 the start is cell 2000 / 50 + 1 = 41, the end is cell 51 and the
// warning board, at 800 m, is cell 17. With f_ta not 0 the approach cells are 16, 15, 14 and 13,
// numbered 1 to 4 away from the board. At x = 1500 or less there is no board, and f_ta counts as 0
// because its cells are placed relative to the board. The statuses differ by cell, 17 to 20, so
// each note must keep the number that belongs to its own cell.
constexpr std::array kSlowdown{
    V{"x",
      {"The route position in metres where the slowdown starts.",
       "La posizione sul percorso in metri dove comincia il rallentamento."},
      {"Cell c(x) gets kind 3 (slowdown start); when x is above 1500, cell c(x - 1200) gets "
       "kind 4 (warning board); the cells must be free (statuses 17 and 18).",
       "La cella c(x) riceve il tipo 3 (inizio del rallentamento); quando x supera 1500, la "
       "cella c(x - 1200) riceve il tipo 4 (cartello di avviso); le celle devono essere libere "
       "(stati 17 e 18)."}},
    V{"v",
      {"The speed of the slowdown in km/h; below 110 km/h the finishing pass places "
       "abbattimento points every 400 m inside it.",
       "La velocità del rallentamento in km/h; sotto 110 km/h il passo finale vi pone punti di "
       "abbattimento ogni 400 m."},
      {"`valore_1` of the start, end and warning board cells (16-bit).",
       "`valore_1` delle celle di inizio, fine e cartello di avviso (16 bit)."}},
    V{"l",
      {"The length of the slowdown in metres.", "La lunghezza del rallentamento in metri."},
      {"Cell c(x + l) gets kind 2 (slowdown end), which must be free (status 19).",
       "La cella c(x + l) riceve il tipo 2 (fine del rallentamento), che dev'essere libera "
       "(stato 19)."}},
    V{"f_tt",
      {"A value of the slowdown, carried into its start and end cells. What the simulator "
       "makes of it the format does not tell.",
       "Un valore del rallentamento, portato nelle sue celle di inizio e fine. Che cosa ne "
       "faccia il simulatore il formato non lo dice."},
      {"`valore_3` of the start and end cells (16-bit).",
       "`valore_3` delle celle di inizio e fine (16 bit)."}},
    V{"f_ta",
      {"Not 0: four approach cells stand before the warning board; 0: none. Only whether it is "
       "0 counts, and it counts as 0 when x is 1500 or less.",
       "Diverso da 0: quattro celle di approccio stanno prima del cartello di avviso; 0: "
       "nessuna. Conta solo se è 0, e vale 0 quando x è 1500 o meno."},
      {"Not stored: the four cells before the warning board get kind 5 with `valore_1` 1 to 4, "
       "counted back from the board (status 20 when one is taken).",
       "Non memorizzato: le quattro celle prima del cartello di avviso ricevono il tipo 5 con "
       "`valore_1` da 1 a 4, contando all'indietro dal cartello (stato 20 se una è occupata)."}},
    V{"d_v",
      {"A value of the slowdown, carried into its cells when it is not 0. What the simulator "
       "makes of it the format does not tell.",
       "Un valore del rallentamento, portato nelle sue celle quando non è 0. Che cosa ne faccia "
       "il simulatore il formato non lo dice."},
      {"When not 0: `valore_2` of the start, end and warning board cells, and the approach "
       "cells repeat their number 1 to 4 in `valore_2`.",
       "Quando non è 0: `valore_2` delle celle di inizio, fine e cartello di avviso, e le "
       "celle di approccio ripetono il loro numero da 1 a 4 in `valore_2`."}},
};

// The cell number here lacks the + 1 used for signals and slowdowns: a mark at 1000 m lands in
// cell 20, where a signal at the same position lands in cell 21. The quotient is rounded, so 1030
// m gives 20.6 and cell 21. The choice between kinds 12 and 13 looks at the whole value, but only
// its low 16 bits are stored; a value of 65536 is above 0, so it gives kind 12 with `valore_1`
// equal to 0.
constexpr std::array kAbbattimento{
    V{"posizione",
      {"The route position of the mark in metres.",
       "La posizione del segno sul percorso in metri."},
      {"Cell position / 50, rounded (without the + 1 of the other records), which must be free "
       "or a montagna filler (status 7).",
       "La cella posizione / 50, arrotondata (senza il + 1 degli altri record), che dev'essere "
       "libera o un riempitivo di montagna (stato 7)."}},
    V{"valore",
      {"The value of the mark: above 0 it is kept with the mark, 0 or less gives the mark "
       "without a value. What the simulator makes of it the format does not tell.",
       "Il valore del segno: sopra 0 è tenuto con il segno, 0 o meno dà il segno senza valore. "
       "Che cosa ne faccia il simulatore il formato non lo dice."},
      {"Above 0: the cell gets kind 12 with `valore_1` the low 16 bits of the value; otherwise "
       "kind 13.",
       "Sopra 0: la cella riceve il tipo 12 con `valore_1` i 16 bit bassi del valore; "
       "altrimenti il tipo 13."}},
};

// For a station at 5000 m with length 600, kind 5 covers 4400 to 5150 m, kind 7 covers 4400 to
// 5600 m and kind 2 covers 4700 to 5300 m, or to 5350 m with the extension flag. Positions in
// steps of 50 and lengths in steps of 100 keep half a length, and so the centred limits, on
// multiples of 50 m. A time of 10:15:30 gives `orario` (600 + 15) × 60 + 30 = 36930. Names such as
// `valore 4` carry the entry's place in this array, counted from 1, so an entry inserted before
// them would break that numbering.
constexpr std::array kStation{
    V{"posizione",
      {"The position of the station in metres; a multiple of 50 (status 8), and position + 800 "
       "m must lie within the route (status 15).",
       "La posizione della stazione in metri; un multiplo di 50 (stato 8), e posizione + 800 m "
       "deve stare entro il percorso (stato 15)."},
      {"`posizione` of the station's `tabella` entry (1, 2, ... in the order of the text).",
       "`posizione` della voce di `tabella` della stazione (1, 2, ... nell'ordine del testo)."}},
    V{"tipo",
      {"The station kind: it decides the area (kinds 5 and 6 from position - length to "
       "position + 150, kinds 7 and 8 from position - length to position + length, the others "
       "centred on the position) and, below 25, a stop cell, with four approach marks before it "
       "except for kinds 5 and 6; kinds 25 and above (a junction in the built-in text) get "
       "neither. The built-in text uses 2, 4, 12 "
       "and 22 to 28.",
       "Il tipo di stazione: decide l'area (tipi 5 e 6 da posizione - lunghezza a posizione + "
       "150, tipi 7 e 8 da posizione - lunghezza a posizione + lunghezza, gli altri centrata "
       "sulla posizione) e, sotto 25, una cella di fermata, preceduta da quattro segni di "
       "preavviso tranne che per i tipi 5 e 6; i tipi da 25 in su (un bivio nel testo "
       "incorporato) non hanno né l'una né gli altri. Il testo incorporato "
       "usa 2, 4, 12 e da 22 a 28."},
      {"`tipo` of the entry; below 25 the last cell of the area gets kind 10 (station stop) "
       "and, except for kinds 5 and 6, the four cells before it `preavviso` 81 to 84.",
       "`tipo` della voce; sotto 25 l'ultima cella dell'area riceve il tipo 10 (fermata) e le "
       "quattro celle prima di essa, tranne che per i tipi 5 e 6, `preavviso` da 81 a 84."}},
    V{"lunghezza",
      {"The length of the station area in metres; a multiple of 100 (status 9).",
       "La lunghezza dell'area della stazione in metri; un multiplo di 100 (stato 9)."},
      {"Not stored: it gives the area `inizio` to `fine` of the entry.",
       "Non memorizzata: dà l'area da `inizio` a `fine` della voce."}},
    V{"valore 4",
      kNotTold,
      {"`opzione_a` of the entry, unchanged.", "`opzione_a` della voce, invariato."}},
    V{"valore 5",
      {"Carried into the entry, but set to 0 when the length is below 600 m and for the first "
       "station. What the simulator makes of it the format does not tell.",
       "Portato nella voce, ma messo a 0 quando la lunghezza è sotto 600 m e per la prima "
       "stazione. Che cosa ne faccia il simulatore il formato non lo dice."},
      {"`opzione_e` of the entry.", "`opzione_e` della voce."}},
    V{"estensione",
      {"The extension flag: not 0 lengthens the station area by 50 m beyond its end (kinds "
       "other than 5 to 8); it is set to 0 for kinds 5 to 8 and for the first station.",
       "L'indicatore di estensione: diverso da 0 allunga l'area della stazione di 50 m oltre "
       "la sua fine (tipi diversi da 5 a 8); è messo a 0 per i tipi da 5 a 8 e per la prima "
       "stazione."},
      {"`opzione_d` of the entry.", "`opzione_d` della voce."}},
    V{"valore 7",
      kNotTold,
      {"`numero_a` of the entry, unchanged.", "`numero_a` della voce, invariato."}},
    V{"valore 8",
      kNotTold,
      {"`numero_b` of the entry, unchanged.", "`numero_b` della voce, invariato."}},
    V{"valore 9",
      kNotTold,
      {"`opzione_b` of the entry, unchanged.", "`opzione_b` della voce, invariato."}},
    V{"valore 10",
      kNotTold,
      {"`numero_c` of the entry, unchanged.", "`numero_c` della voce, invariato."}},
    V{"valore 11",
      kNotTold,
      {"`numero_d` of the entry, unchanged.", "`numero_d` della voce, invariato."}},
    V{"valore 12",
      kNotTold,
      {"`numero_e` of the entry, unchanged.", "`numero_e` della voce, invariato."}},
    V{"valore 13",
      kNotTold,
      {"`opzione_c` of the entry, unchanged.", "`opzione_c` della voce, invariato."}},
    V{"ore",
      {"The hours of the timetable time at the station.", "Le ore dell'orario della stazione."},
      {"`orario` of the entry = (hours × 60 + minutes) × 60 + seconds, a time of day in seconds.",
       "`orario` della voce = (ore × 60 + minuti) × 60 + secondi, un'ora del giorno in "
       "secondi."}},
    V{"minuti",
      {"The minutes of the timetable time at the station.", "I minuti dell'orario della stazione."},
      {"Part of `orario`.", "Parte di `orario`."}},
    V{"secondi",
      {"The seconds of the timetable time at the station.",
       "I secondi dell'orario della stazione."},
      {"Part of `orario`.", "Parte di `orario`."}},
    V{"nome",
      {"The station's name, a text running to the line end that cannot hold a comma.",
       "Il nome della stazione, un testo fino alla fine della riga che non può contenere "
       "virgole."},
      {"`nome` of the entry, in Windows-1252.", "`nome` della voce, in Windows-1252."}},
};

// Ties each record to its value table, with the record's own summary in both languages between the
// names and the values. The first two strings are identical in all ten entries, so a renamed
// record needs both looked at. The value tables must be defined above this array, since its
// initializers name them. A new record needs its value table and an entry here; the array length
// follows from the initializers, so there is no count to update.
const std::array kTrainMeanings{
    RecordMeaning{
        "percentuale massa frenata",
        "percentuale massa frenata",
        {"The train's braked-weight percentage.", "La percentuale di massa frenata del treno."},
        kBraking},
    RecordMeaning{"numero vetture",
                  "numero vetture",
                  {"The number of cars of the train.", "Il numero di vetture del treno."},
                  kCars},
    RecordMeaning{"velocita",
                  "velocita",
                  {"The speed limit from the position onward.",
                   "Il limite di velocità dalla posizione in poi."},
                  kSpeed},
    RecordMeaning{"aderenza",
                  "aderenza",
                  {"The adhesion from the position onward.", "L'aderenza dalla posizione in poi."},
                  kAdhesion},
    RecordMeaning{"orologio",
                  "orologio",
                  {"The clock time, in hours, minutes and seconds, stored unchanged.",
                   "L'ora dell'orologio, in ore, minuti e secondi, memorizzata invariata."},
                  kClock},
    RecordMeaning{"sabbia", "sabbia", {"The sand value.", "Il valore della sabbia."}, kSand},
    RecordMeaning{"segnale",
                  "segnale",
                  {"A signal: its cell holds its values in pairs, and four approach marks stand "
                   "before it. Which aspects the values show the format does not tell.",
                   "Un segnale: la sua cella ne tiene i valori a coppie, e quattro segni di "
                   "preavviso lo precedono. Quali aspetti mostrino i valori il formato non lo "
                   "dice."},
                  kSignal},
    RecordMeaning{"rallentamento",
                  "rallentamento",
                  {"A slowdown from x over l metres at speed v: a start cell, an end cell, a "
                   "warning board 1200 m before the start (when x is above 1500) and, with f_ta, "
                   "four approach cells before the board.",
                   "Un rallentamento da x per l metri a velocità v: una cella di inizio, una di "
                   "fine, un cartello di avviso 1200 m prima dell'inizio (quando x supera 1500) "
                   "e, con f_ta, quattro celle di approccio prima del cartello."},
                  kSlowdown},
    RecordMeaning{"abbattimento",
                  "abbattimento",
                  {"An abbattimento mark on one route cell, with its value or without one.",
                   "Un segno di abbattimento su una cella del percorso, con il suo valore o "
                   "senza."},
                  kAbbattimento},
    RecordMeaning{"stazione",
                  "stazione",
                  {"A station with its timetable time: one table entry with its area and, for "
                   "kinds below 25, a stop cell at the end of the area.",
                   "Una stazione con il suo orario: una voce di tabella con la sua area e, per "
                   "i tipi sotto 25, una cella di fermata alla fine dell'area."},
                  kStation},
};

}  // namespace

// The only way into these tables from other source files, because everything above sits in an
// unnamed namespace. The span type does not carry the number of records, so adding one leaves this
// signature unchanged.
std::span<const RecordMeaning> train_text_meanings() {
  // The array converts to a span that points at its elements without copying them. This is valid
  // after the return because the array has static storage duration, so callers may hold on to the
  // view and have nothing to free. The elements are const and cannot be changed through it.
  return kTrainMeanings;
}

}  // namespace compila
