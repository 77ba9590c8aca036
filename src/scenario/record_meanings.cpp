/*
 * Explains, in English and Italian, what each scenario record and each of its values means and
 * where the compilation puts it. One array per record shape lists the values in field order, and
 * `kMeanings` ties those arrays to the record keywords. Lookups go from keyword to record and from
 * record to value index, and the two label functions build on them, falling back to the names in
 * `RecordKind`. The texts are constant, so lookups hand out pointers and views into them, while
 * the labels are returned as strings of their own. The language is asked for on each call, so
 * nothing here remembers it.
 */
#include "scenario/record_meanings.h"

#include <array>

#include "base/messages.h"

namespace compila {

namespace {

using V = ValueMeaning;

// The words said of a value that the compilation only carries into a field.
constexpr Told kNotTold{"What the simulator makes of it the format does not tell.",
                        "Che cosa ne faccia il simulatore il formato non lo dice."};

// --- The line text, general part -------------------------------------------------------

constexpr std::array kRouteLength{
    V{"lunghezza",
      {"The length of the route in metres, at most 1000000 (status 1).",
       "La lunghezza del percorso in metri, al massimo 1000000 (stato 1)."},
      {"`tabella` entry 84, `fine`, as read; the route cells are 0 to (length + 7000) / 50 and "
       "the geometry holds length + 7001 points.",
       "voce 84 di `tabella`, `fine`, come letta; le celle del percorso vanno da 0 a (lunghezza "
       "+ 7000) / 50 e la geometria ha lunghezza + 7001 punti."}},
};

// Shared by the three reference records, which is why the texts name entries 81 to 83 together:
// the sort by start decides the entry, not the keyword. With starts 0, 5000 and 12000, the one at
// 12000 comes first. An offset of 2000 with flag 1 is stored as 2100 in `fine`, and the flag
// itself still goes to `posizione`. Status 2 covers both the start and the offset.
constexpr std::array kReference{
    V{"inizio",
      {"The start position of the kilometre reference, in metres along the route; a multiple "
       "of 50 (status 2, at the end of the compilation).",
       "La posizione d'inizio della progressiva chilometrica, in metri lungo il percorso; un "
       "multiplo di 50 (stato 2, alla fine della compilazione)."},
      {"`inizio` of `tabella` entry 81, 82 or 83; the three references are sorted by start, "
       "the largest first.",
       "`inizio` della voce 81, 82 o 83 di `tabella`; le tre progressive sono ordinate per "
       "inizio, la più grande per prima."}},
    V{"scostamento chilometrico",
      {"The kilometre offset of the reference, in metres; a multiple of 50 (status 2).",
       "Lo scostamento chilometrico della progressiva, in metri; un multiplo di 50 (stato 2)."},
      {"`fine` of the reference's entry; 100 more when the flag is 1.",
       "`fine` della voce della progressiva; 100 in più quando l'indicatore è 1."}},
    V{"indicatore",
      {"A flag, 0 or 1: when it is 1, 100 is added to the stored offset. What the simulator "
       "makes of it the format does not tell.",
       "Un indicatore, 0 o 1: quando è 1, allo scostamento memorizzato si aggiunge 100. Che "
       "cosa ne faccia il simulatore il formato non lo dice."},
      {"`posizione` of the reference's entry, unchanged.",
       "`posizione` della voce della progressiva, invariato."}},
};

// Used by three rows of `kMeanings`, so it must hold for uno, due and tre alike. It says that the
// order is free because a reader might otherwise take the number in the keyword for the table
// entry.
constexpr Told kReferenceMeaning{
    "A kilometre reference: a start position and a kilometre offset. The three references "
    "(uno, due, tre) may stand in any order; they are sorted by start into table entries 81 "
    "to 83.",
    "Una progressiva chilometrica: una posizione d'inizio e uno scostamento chilometrico. Le "
    "tre progressive (uno, due, tre) possono stare in qualsiasi ordine; sono ordinate per "
    "inizio nelle voci 81 a 83 della tabella."};

// The text for the record as a whole; `kBackgroundValue` is the one for its single value. Both
// serve all three background records, so whatever differs between them belongs in the arrays that
// follow.
constexpr Told kBackgroundMeaning{
    "A background value, carried unchanged into the table. What the simulator makes of it the "
    "format does not tell.",
    "Un valore di sfondo, portato invariato nella tabella. Che cosa ne faccia il simulatore il "
    "formato non lo dice."};
// Must stay constexpr, because the three constexpr arrays that follow are built from it.
constexpr Told kBackgroundValue{"The background value, any whole number, stored unchanged.",
                                "Il valore di sfondo, un numero intero qualsiasi, memorizzato "
                                "invariato."};

// The three background arrays differ only in the field of entry 85 they name, so they can't be
// merged into one shared array as the references are.
constexpr std::array kBackground1{
    V{"valore",
      kBackgroundValue,
      {"`inizio` of `tabella` entry 85.", "`inizio` della voce 85 di `tabella`."}}};
// The fields don't follow the order inizio, fine, posizione used elsewhere: the second background
// goes to `posizione` and the third to `fine`.
constexpr std::array kBackground2{
    V{"valore",
      kBackgroundValue,
      {"`posizione` of `tabella` entry 85.", "`posizione` della voce 85 di `tabella`."}}};
// Completes entry 85: between them the three backgrounds fill its `inizio`, `posizione` and
// `fine`.
constexpr std::array kBackground3{
    V{"valore",
      kBackgroundValue,
      {"`fine` of `tabella` entry 85.", "`fine` della voce 85 di `tabella`."}}};

// Only two values are listed, because the code count is read from the keyword field and is not a
// value with an index. Its storage is therefore told under `a`, which can also cancel it: with `a`
// at 0 the count in `posizione` becomes 0 even when the keyword says 4. A 0 passes the
// multiple-of-50 check, so it reaches that case without status 4.
constexpr std::array kRepetition{
    V{"da",
      {"The first metre of the signal repetition; a multiple of 50 (status 3).",
       "Il primo metro della ripetizione segnali; un multiplo di 50 (stato 3)."},
      {"`inizio` of `tabella` entry 86.", "`inizio` della voce 86 di `tabella`."}},
    V{"a",
      {"The last metre of the signal repetition; a multiple of 50 (status 4); 0 means no "
       "repetition and makes the code count 0.",
       "L'ultimo metro della ripetizione segnali; un multiplo di 50 (stato 4); 0 vuol dire "
       "nessuna ripetizione e rende 0 il numero di codici."},
      {"`fine` of `tabella` entry 86; the code count goes to its `posizione`.",
       "`fine` della voce 86 di `tabella`; il numero di codici va nel suo `posizione`."}},
};

// --- The line text, route part ---------------------------------------------------------

constexpr std::array kGradient{
    V{"posizione",
      {"The route position in metres from which the gradient holds, up to the next gradient "
       "record.",
       "La posizione sul percorso in metri da cui vale la pendenza, fino al record di pendenza "
       "seguente."},
      {"None of its own: the cells before cell position / 50 get the gradient before it.",
       "Nessuno suo: le celle prima della cella posizione / 50 ricevono la pendenza "
       "precedente."}},
    V{"pendenza",
      {"The gradient, a signed whole number of per mille, from -100 to 155.",
       "La pendenza, un numero intero con segno in per mille, da -100 a 155."},
      {"The `pendenza` byte of every cell it holds over, as gradient + 100 (its low 8 bits).",
       "Il byte `pendenza` di ogni cella su cui vale, come pendenza + 100 (i suoi 8 bit "
       "bassi)."}},
};

// The side and the sharpness are missing here because they come from the keyword field; the
// `curvas4` row of `kMeanings` explains them. A class 4 curve with start 1200 and length 300 turns
// the points up to metre 1500 by 0.001 radian per metre, about 0.3 radian in all, on a radius of 1
// / 0.001 = 1000 m.
constexpr std::array kCurve{
    V{"inizio",
      {"The route position in metres where the curve begins; curves stand in ascending order "
       "and do not overlap.",
       "La posizione sul percorso in metri dove comincia la curva; le curve stanno in ordine "
       "crescente e non si sovrappongono."},
      {"The geometry file: from this metre on, each point turns by the curve's turn per metre.",
       "Il file della geometria: da questo metro in poi ogni punto gira della curvatura per "
       "metro della curva."}},
    V{"lunghezza",
      {"The length of the curve in metres.", "La lunghezza della curva in metri."},
      {"The geometry file: the points up to start + length turn; after them the track runs "
       "straight.",
       "Il file della geometria: girano i punti fino a inizio + lunghezza; dopo di essi il "
       "binario va diritto."}},
};

// The end is exclusive in cells: a span from 1000 to 1500 marks cells 20 to 29, so a span starting
// at 1500 begins in cell 30 without overlap. These cells are counted without the + 1 used for
// boards and signals. A tipo of 13 is stored as 3 and also asks for fillers in every fourth cell
// that holds no object. A span starting at 1600 after one ending at 1500 is within 150 m and gets
// kind 3 whatever its tipo.
constexpr std::array kMontagna{
    V{"inizio",
      {"The first metre of the montagna span.", "Il primo metro della montagna."},
      {"The `montagna` byte from cell inizio / 50 on; kept in the list of spans (at most 80, "
       "status 26).",
       "Il byte `montagna` dalla cella inizio / 50 in poi; tenuto nell'elenco delle montagne "
       "(al massimo 80, stato 26)."}},
    V{"fine",
      {"The end metre of the span; the last cell marked is fine / 50 - 1.",
       "Il metro finale della montagna; l'ultima cella segnata è fine / 50 - 1."},
      {"The `montagna` byte up to cell fine / 50 - 1.",
       "Il byte `montagna` fino alla cella fine / 50 - 1."}},
    V{"tipo",
      {"The kind of the span: above 10, 10 is taken off and every fourth cell of the span that "
       "holds no object becomes a filler (cell kind 11); a span that starts 150 m or less after "
       "the end of the span before gets kind 3. What the simulator makes of the kind the format "
       "does not tell.",
       "Il tipo della montagna: sopra 10 si toglie 10 e ogni quarta cella della montagna che "
       "non contiene alcun oggetto diventa un riempitivo (tipo di cella 11); una montagna che "
       "comincia 150 m o meno dopo la fine di quella precedente riceve il tipo 3. Che cosa ne "
       "faccia il simulatore il formato non lo dice."},
      {"The `montagna` byte of every cell of the span (its low 8 bits).",
       "Il byte `montagna` di ogni cella della montagna (i suoi 8 bit bassi)."}},
};

// Shared by vas, vbs and vcs. The range and the ascending order describe the built-in boards;
// unlike the limits elsewhere in these tables, no status is given for them.
constexpr Told kBoardSpeed{
    "One of the board's speeds; the built-in boards hold 60 to 160, with vas at most vbs and vbs "
    "at most vcs. What the simulator makes of it the format does not tell.",
    "Una delle velocità del cartello; i cartelli incorporati hanno da 60 a 160, con vas al più "
    "vbs e vbs al più vcs. Che cosa ne faccia il simulatore il formato non lo dice."};
// Shared by vad, vbd and vcd. "Above" refers to the matching first value, four places earlier in
// `kBoard`, not to the entry directly before.
constexpr Told kBoardSecond{
    "The value paired with the speed above it in the same cell value; the built-in texts leave "
    "it empty, which reads as 0. What the simulator makes of it the format does not tell.",
    "Il valore accoppiato alla velocità sopra di esso nello stesso valore di cella; i testi "
    "incorporati lo lasciano vuoto, che si legge come 0. Che cosa ne faccia il simulatore il "
    "formato non lo dice."};

// The order is that of the fields in the record: after the position come four first values, then
// their four partners, so the value at index i (1 to 4) is packed with the one at i + 4. With vas
// 100 and vad 50, `valore_1` is 50 / 5 + 100 × 20 = 2010; an empty vad leaves 2000. Strisces uses
// a factor of 10 instead, so 2 with strisced 0 gives 20. A board at 1200 m stands in cell 1200 /
// 50 + 1 = 25.
constexpr std::array kBoard{
    V{"posizione",
      {"The route position of the board in metres.",
       "La posizione del cartello sul percorso in metri."},
      {"Cell c(posizione) = posizione / 50 + 1 gets kind 6 (speed-limit board); the cell must "
       "be free (status 21).",
       "La cella c(posizione) = posizione / 50 + 1 riceve il tipo 6 (cartello di limite di "
       "velocità); la cella dev'essere libera (stato 21)."}},
    V{"vas",
      kBoardSpeed,
      {"`valore_1` of the cell = vad / 5 + vas × 20, rounded.",
       "`valore_1` della cella = vad / 5 + vas × 20, arrotondato."}},
    V{"vbs",
      kBoardSpeed,
      {"`valore_2` of the cell = vbd / 5 + vbs × 20, rounded.",
       "`valore_2` della cella = vbd / 5 + vbs × 20, arrotondato."}},
    V{"vcs",
      kBoardSpeed,
      {"`valore_3` of the cell = vcd / 5 + vcs × 20, rounded.",
       "`valore_3` della cella = vcd / 5 + vcs × 20, arrotondato."}},
    V{"strisces",
      {"A value of the board; in the built-in texts groups of three boards 500 m apart carry "
       "2, 1 and 0 in that order, and lone boards 0. What the simulator makes of it the format "
       "does not tell.",
       "Un valore del cartello; nei testi incorporati gruppi di tre cartelli a 500 m l'uno "
       "dall'altro portano 2, 1 e 0 in quest'ordine, e i cartelli isolati 0. Che cosa ne "
       "faccia il simulatore il formato non lo dice."},
      {"`valore_4` of the cell = strisces × 10 + strisced (16-bit).",
       "`valore_4` della cella = strisces × 10 + strisced (16 bit)."}},
    V{"vad",
      kBoardSecond,
      {"Added as vad / 5 to `valore_1`.", "Aggiunto come vad / 5 a `valore_1`."}},
    V{"vbd",
      kBoardSecond,
      {"Added as vbd / 5 to `valore_2`.", "Aggiunto come vbd / 5 a `valore_2`."}},
    V{"vcd",
      kBoardSecond,
      {"Added as vcd / 5 to `valore_3`.", "Aggiunto come vcd / 5 a `valore_3`."}},
    V{"strisced",
      {"The value paired with strisces; 0 in the built-in texts. What the simulator makes of it "
       "the format does not tell.",
       "Il valore accoppiato a strisces; 0 nei testi incorporati. Che cosa ne faccia il "
       "simulatore il formato non lo dice."},
      {"Added to `valore_4`.", "Aggiunto a `valore_4`."}},
};

// The caption text is not in the route cell, which holds only the number of the table entry. The
// first sign, say at 1000 m, takes cell 21 with `valore_1` 80, and the next sign's caption goes to
// entry 79. Captions fill the table downwards from 80 while `kStation` tells of stations filling
// it upwards from 1, so both draw on the same range of entries. The caption comes last in the
// record because it runs to the line end.
constexpr std::array kCaption{
    V{"posizione",
      {"The route position of the sign in metres.",
       "La posizione del cartello sul percorso in metri."},
      {"Cell c(position) = position / 50 + 1 gets kind 14 (sign), with `valore_1` the number "
       "of the table entry that holds the caption; the cell must be free (status 6).",
       "La cella c(posizione) = posizione / 50 + 1 riceve il tipo 14 (cartello), con "
       "`valore_1` il numero della voce di tabella che ne contiene la didascalia; la cella "
       "dev'essere libera (stato 6)."}},
    V{"didascalia",
      {"The caption shown on the sign, a text running to the line end that cannot hold a "
       "comma; the built-in captions are two bracketed parts of equal width, the kind of place "
       "and the name on the sign.",
       "La didascalia mostrata dal cartello, un testo fino alla fine della riga che non può "
       "contenere virgole; le didascalie incorporate sono due parti tra parentesi di uguale "
       "larghezza, il tipo di luogo e il nome sul cartello."},
      {"`nome` of a caption entry of `tabella`, 80 for the first caption, 79 for the next and "
       "so on down (at most 80, status 27), in Windows-1252.",
       "`nome` di una voce di didascalia di `tabella`, 80 per la prima didascalia, 79 per la "
       "seguente e così via in giù (al massimo 80, stato 27), in Windows-1252."}},
};

// --- The train text --------------------------------------------------------------------

constexpr std::array kBraking{
    V{"percentuale",
      {"The train's braked-weight percentage, stored unchanged.",
       "La percentuale di massa frenata del treno, memorizzata invariata."},
      {"`inizio` of `tabella` entry 84.", "`inizio` della voce 84 di `tabella`."}}};

// Entry 84 is filled by three separate records: the braked-weight percentage in `inizio`, the
// number of cars in `posizione` and the route length in `fine`. A change to one of these texts
// should be checked against the other two.
constexpr std::array kCars{
    V{"numero",
      {"The number of cars of the train, stored unchanged.",
       "Il numero di vetture del treno, memorizzato invariato."},
      {"`posizione` of `tabella` entry 84.", "`posizione` della voce 84 di `tabella`."}}};

// The position has no field of its own: it shows only in where the cell values change, so a record
// at 1200 m leaves cells before 24 with the earlier speed. The 1277 km/h limit comes from the
// byte: 1277 / 5 = 255.4 rounds to 255, which fits, while 1278 / 5 = 255.6 rounds to 256, which
// doesn't.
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

// Works over cells as the speed does, but the value is stored unscaled, so 0 to 255 is simply the
// range of a byte and 300 would be kept as 300 - 256 = 44. The first record stands at 0 m, so no
// cell is left without a value; the gradient, by contrast, counts as 0 before its first record.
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

// The three parts stay separate here, unlike the timetable time of a station, which is folded into
// one number of seconds. Entry 86 is shared: the signal repetition uses its `inizio`, `fine` and
// `posizione`, the sand value its `numero_a`.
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

// Goes into `numero_a` of the entry that also holds the clock and the signal repetition, so the
// three records must keep to different fields.
constexpr std::array kSand{
    V{"valore",
      {"The sand value, stored unchanged. What the simulator makes of it the format does not "
       "tell.",
       "Il valore della sabbia, memorizzato invariato. Che cosa ne faccia il simulatore il "
       "formato non lo dice."},
      {"`numero_a` of `tabella` entry 86.", "`numero_a` della voce 86 di `tabella`."}}};

// Used for s1 to s3 and d1 to d3. The pair sx and dx has texts of its own, because it is packed
// with a factor of 3, and sx also decides whether the tempo is kept.
constexpr Told kSignalPaired{
    "A value of the signal, paired in one cell value with the value of the same number (s1 with "
    "d1, s2 with d2, s3 with d3). What the simulator makes of it the format does not tell.",
    "Un valore del segnale, accoppiato in un valore di cella al valore dello stesso numero (s1 "
    "con d1, s2 con d2, s3 con d3). Che cosa ne faccia il simulatore il formato non lo dice."};

// Partners stand five places apart: sx at index 1 with dx at 6, s1 at 2 with d1 at 7, and so on;
// rapp at 5 and tempo at 10 are not a pair. Take a signal at 2000 m with sx 2, dx 1 and rapp 3. It
// stands in cell 41, `valore_4` is 30 + 6 + 1 = 37, and cells 39, 37, 35 and 33 get marks 71 to
// 74. A tempo of 30 becomes 101 there, but 0 if sx were 1. The modulo matters once sx × 3 + dx
// reaches 26: 260 + 1 leaves 5.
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

// One record spreads over several cells. With x 3000 and l 500 the start is in cell 61, the end in
// cell 71 and the warning board, 1200 m earlier, in cell 37; a non-zero f_ta adds approach cells
// 36, 35, 34 and 33, numbered 1 to 4. At x 1500 or less there is no board, so f_ta has nothing to
// stand before and counts as 0. Each of these cells must be free, and the status tells which kind
// of cell was taken.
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

// The cell is rounded and lacks the + 1, so a mark at 1200 m is in cell 24 where a board would be
// in 25, and one at 1230 m (24.6) is in cell 25. It may replace a montagna filler, the cell kind
// 11 told of in `kMontagna`. A value of 500 gives kind 12 with `valore_1` 500; 0 gives kind 13,
// where no value is kept.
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

// Names such as "valore 4" count from 1, so that one is at index 3; inserting an entry would break
// both. The target fields don't follow the record order: value 5 goes to `opzione_e`, the
// extension to `opzione_d`, value 13 to `opzione_c`. For position 5000 and length 600, kind 2
// covers 4700 to 5300 (5350 with the extension), kind 5 covers 4400 to 5150 and kind 7 covers 4400
// to 5600. A length that is a multiple of 100 keeps half of it on a 50 m cell edge. A time of
// 8:30:15 is stored as (8 × 60 + 30) × 60 + 15 = 30615.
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

// Each row holds the lookup keyword, the Italian name to show, the record's text and its values.
// The first two differ in two rows: `curvas4` is shown as "curva", and the signal repetition loses
// its "4 codici". The keyword must equal the one in `RecordKind` exactly, or the lookup misses and
// the labels fall back to that kind's own names. `curvas4` also serves as an example of a curve
// field: the "s" makes it a left curve and the 4 gives 0.001 radian per metre. The value arrays
// have to be defined before this table, which refers to them.
const std::array kMeanings{
    RecordMeaning{"lunghezza percorso",
                  "lunghezza percorso",
                  {"The length of the route; it sizes the route cells and the geometry, so it "
                   "comes before every route record.",
                   "La lunghezza del percorso; dimensiona le celle del percorso e la geometria, "
                   "quindi precede ogni record del percorso."},
                  kRouteLength},
    RecordMeaning{"progressiva chilometrica tre", "progressiva chilometrica tre", kReferenceMeaning,
                  kReference},
    RecordMeaning{"progressiva chilometrica due", "progressiva chilometrica due", kReferenceMeaning,
                  kReference},
    RecordMeaning{"progressiva chilometrica uno", "progressiva chilometrica uno", kReferenceMeaning,
                  kReference},
    RecordMeaning{"sfondo uno", "sfondo uno", kBackgroundMeaning, kBackground1},
    RecordMeaning{"sfondo due", "sfondo due", kBackgroundMeaning, kBackground2},
    RecordMeaning{"sfondo tre", "sfondo tre", kBackgroundMeaning, kBackground3},
    RecordMeaning{"ripetizione segnali 4 codici",
                  "ripetizione segnali",
                  {"The extent of the signal repetition, with its code count written in the "
                   "keyword field: 4 when it holds \"4\", otherwise 9 when it holds \"9\", "
                   "otherwise status 5.",
                   "L'estensione della ripetizione segnali, con il numero di codici scritto nel "
                   "campo della parola chiave: 4 quando contiene \"4\", altrimenti 9 quando "
                   "contiene \"9\", altrimenti stato 5."},
                  kRepetition},
    RecordMeaning{"pendenza",
                  "pendenza",
                  {"The gradient from the position up to the next gradient record; before the "
                   "first record the gradient is 0.",
                   "La pendenza dalla posizione fino al record di pendenza seguente; prima del "
                   "primo record la pendenza è 0."},
                  kGradient},
    RecordMeaning{"curvas4",
                  "curva",
                  {"A curve of the plan-view geometry. The keyword field holds the side, \"s\" "
                   "for left and anything else for right, and the class, the first of the "
                   "digits 1 to 6 it holds (status 103 when none): a turn per metre of 0.0001, "
                   "0.0002, 0.0004, 0.001, 0.002 or 0.003 radian, a radius of 10000, 5000, "
                   "2500, 1000, 500 or 333 m.",
                   "Una curva della geometria in pianta. Il campo della parola chiave contiene "
                   "il lato, \"s\" per sinistra e altro per destra, e la classe, la prima delle "
                   "cifre da 1 a 6 che contiene (stato 103 se nessuna): una curvatura per metro "
                   "di 0.0001, 0.0002, 0.0004, 0.001, 0.002 o 0.003 radianti, un raggio di "
                   "10000, 5000, 2500, 1000, 500 o 333 m."},
                  kCurve},
    RecordMeaning{"montagna",
                  "montagna",
                  {"A montagna span of kind tipo from inizio to fine, marked in the cells it "
                   "covers.",
                   "Una montagna di tipo tipo da inizio a fine, segnata nelle celle che "
                   "copre."},
                  kMontagna},
    RecordMeaning{"indicatori_vmax",
                  "indicatori_vmax",
                  {"A line-side speed-limit board: its eight values are carried, in pairs, into "
                   "the four values of its cell; empty values read as 0.",
                   "Un cartello di limite di velocità lungo la linea: i suoi otto valori sono "
                   "portati, a coppie, nei quattro valori della sua cella; i valori vuoti si "
                   "leggono come 0."},
                  kBoard},
    RecordMeaning{
        "cartello_indicatore",
        "cartello_indicatore",
        {"A sign with the caption it shows.", "Un cartello con la didascalia che mostra."},
        kCaption},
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

// Picks the text at the moment of the call, so a change of language shows from the next call on.
// Every language but Italian gets English. The result is a view, so the text behind `t` must
// outlive it; the texts in this table are string literals and do.
std::string_view told(const Told& t) {
  return current_language() == Language::italian ? t.it : t.en;
}

// Gives the whole table in its written order as a view without copying. The table lives as long as
// the program, so callers may keep the span but don't own what it shows.
std::span<const RecordMeaning> record_meanings() {
  return kMeanings;
}

// Finds a record by scanning the table for an exact, case-sensitive match: "curvas4" is found,
// "curva" is not, although it is the name shown. The pointer leads into the table, so it must not
// be freed and stays valid until the program ends.
const RecordMeaning* record_meaning(std::string_view keyword) {
  // The loop variable has to be a reference: the address returned is that of the table row, and a
  // copy would be gone when the function returns.
  for (const RecordMeaning& m : kMeanings) {
    if (m.keyword == keyword) return &m;
  }
  // An unknown keyword is an ordinary outcome here, so callers must test for null; `record_kind`,
  // by contrast, throws for one.
  return nullptr;
}

// Finds one value by its place in the record, counted from 0: "stazione" with 5 gives
// "estensione", and with 17 gives null because the last value, "nome", is at 16.
const ValueMeaning* value_meaning(std::string_view keyword, size_t index) {
  const RecordMeaning* m = record_meaning(keyword);
  // The null test must come first, since the size is read through `m`. The two misses, unknown
  // record and index past the end, look the same to the caller.
  if (m == nullptr || index >= m->values.size()) return nullptr;
  // Points at the stored element, not at a copy, so it can be kept like the pointer from
  // `record_meaning`.
  return &m->values[index];
}

// Chooses the name to show for a record, as a string the caller owns. For `curvas4` that is
// "curva" in Italian, and otherwise the name held in `kind`.
std::string record_label(const RecordKind& kind) {
  const RecordMeaning* m = record_meaning(kind.keyword);
  // Both conditions are needed: without the null test, a kind that has no row in `kMeanings` would
  // be read through a null pointer instead of falling through to its own name.
  if (current_language() == Language::italian && m != nullptr) return std::string(m->name_it);
  return std::string(kind.name);
}

// The same choice for one value of a record. `index` must mean the same field in `kind.values` and
// in the meaning array, so the two lists have to keep the same order, or the label changes its
// field along with the language.
std::string value_label(const RecordKind& kind, size_t index) {
  const ValueMeaning* v = value_meaning(kind.keyword, index);
  // In Italian a value without a meaning drops to the next line and shows the name from `kind`, so
  // a gap in the table costs the translation but not the label.
  if (current_language() == Language::italian && v != nullptr) return std::string(v->name_it);
  // Checks `index` again, because the lookup tested it against the meaning array and `kind.values`
  // is a separate list. Past the end of that list the result is an empty string, so a caller gets
  // no error for a bad index.
  return index < kind.values.size() ? std::string(kind.values[index].name) : std::string();
}

}  // namespace compila
