/*
 * Tells, in English and Italian, what each record of the line text means and where its values end
 * up in the compiled files. Each array entry gives a value's name, its meaning and its
 * destination, and the entries stand in the order in which the record writes the values. Records
 * with the same layout or wording share one constant, and the table at the end joins keywords,
 * record meanings and value arrays for the accessor. Nothing is computed here: formulas, entry
 * numbers and status numbers are plain text, so a change in the compilation has to be carried into
 * both languages by hand.
 */
#include "scenario/line_text_meanings.h"

#include <array>

namespace compila {

namespace {

using V = ValueMeaning;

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

// Used by all three reference records, which differ only in their keyword. The built-in
// "progressiva chilometrica due,    75000,    -75000,    0" gives `inizio` 75000, `fine` -75000
// and `posizione` 0. With the flag at 1 the stored `fine` would be -74900, so whoever reads the
// entry needs `posizione` to get the plain offset back. In these entries `fine` and `posizione`
// hold an offset and a flag, not an end and a place.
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

// Told once for the three keywords, because the table entry follows from the start positions and
// not from uno, due or tre. The built-in starts 0, 75000 and 236000, sorted with the largest
// first, put 236000 in entry 81, 75000 in 82 and 0 in 83. If the starts were exchanged between the
// keywords, the entries would come out the same as long as each start kept its offset and flag.
constexpr Told kReferenceMeaning{
    "A kilometre reference: a start position and a kilometre offset. The three references "
    "(uno, due, tre) may stand in any order; they are sorted by start into table entries 81 "
    "to 83.",
    "Una progressiva chilometrica: una posizione d'inizio e uno scostamento chilometrico. Le "
    "tre progressive (uno, due, tre) possono stare in qualsiasi ordine; sono ordinate per "
    "inizio nelle voci 81 a 83 della tabella."};

// The meaning of the record as a whole, the same for the three background records. Only the field
// they fill differs, and that is told in the three arrays below.
constexpr Told kBackgroundMeaning{
    "A background value, carried unchanged into the table. What the simulator makes of it the "
    "format does not tell.",
    "Un valore di sfondo, portato invariato nella tabella. Che cosa ne faccia il simulatore il "
    "formato non lo dice."};
// The meaning of the single value inside those records. It names no status, unlike the values that
// must be multiples of 50, since any whole number is accepted.
constexpr Told kBackgroundValue{"The background value, any whole number, stored unchanged.",
                                "Il valore di sfondo, un numero intero qualsiasi, memorizzato "
                                "invariato."};

// The three background records fill one and the same table entry, 85, each a different field, so
// none overwrites another and their order does not matter.
constexpr std::array kBackground1{
    V{"valore",
      kBackgroundValue,
      {"`inizio` of `tabella` entry 85.", "`inizio` della voce 85 di `tabella`."}}};
// The second value goes to `posizione` and the third to `fine`, so the numbering of the records
// does not follow the order of the entry's fields, where `fine` comes before `posizione`.
constexpr std::array kBackground2{
    V{"valore",
      kBackgroundValue,
      {"`posizione` of `tabella` entry 85.", "`posizione` della voce 85 di `tabella`."}}};
// With the built-in values 1, 74200 and 35600, entry 85 ends up with `inizio` 1, `fine` 35600 and
// `posizione` 74200.
constexpr std::array kBackground3{
    V{"valore",
      kBackgroundValue,
      {"`fine` of `tabella` entry 85.", "`fine` della voce 85 di `tabella`."}}};

// The code count is no value of its own: it is taken from the keyword field, so its rule is told
// with the record and only its destination here. The built-in record, with a 4 in the keyword and
// the values 0 and 257000, gives `inizio` 0, `fine` 257000 and `posizione` 4. Only a 0 in the
// second value switches the repetition off, whatever digit the keyword holds; a 0 in the first is
// an ordinary start.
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

// Side and class stand in the keyword field, so they are told with the record and only start and
// length remain here. Curves go to the geometry file, which has one point per metre, and mark no
// route cell. A class 4 curve at 2000 with length 100 turns by 0.001 radian per metre up to 2100,
// which is 0.1 radian in all. Because the turn builds up from point to point, a longer curve
// changes the direction of everything after it.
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

// Cells are counted here without the + 1 that boards and signs get. The built-in span from 35300
// to 36000 marks cells 706 to 719, 14 cells for 700 m, and one from 86950 to 87000 marks the
// single cell 1739. Its type 11 is stored as 1 and asks for fillers as well. After a span ending
// at 36000, one that starts at 36150 gets kind 3, while one at 36200 keeps its own. The 79
// built-in spans leave room for one more before status 26.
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

// Shared by vas, vbs and vcs. The range and the rising order are told as facts about the built-in
// boards, not as limits with a status. The tests of the line table hold those boards to the same
// bounds, so new boards outside them call for a change here too.
constexpr Told kBoardSpeed{
    "One of the board's speeds; the built-in boards hold 60 to 160, with vas at most vbs and vbs "
    "at most vcs. What the simulator makes of it the format does not tell.",
    "Una delle velocità del cartello; i cartelli incorporati hanno da 60 a 160, con vas al più "
    "vbs e vbs al più vcs. Che cosa ne faccia il simulatore il formato non lo dice."};
// Shared by vad, vbd and vcd. The partner is not the neighbouring entry but the one four places up
// in the board's list: vad goes with vas, vbd with vbs and vcd with vcs. Left empty, the value
// adds 0, so the cell value is then the speed times 20 alone.
constexpr Told kBoardSecond{
    "The value paired with the speed above it in the same cell value; the built-in texts leave "
    "it empty, which reads as 0. What the simulator makes of it the format does not tell.",
    "Il valore accoppiato alla velocità sopra di esso nello stesso valore di cella; i testi "
    "incorporati lo lasciano vuoto, che si legge come 0. Che cosa ne faccia il simulatore il "
    "formato non lo dice."};

// Eight values after the position are packed in pairs into the four values of one cell. The
// built-in board at 900 with 140, 160, 160 and 0 goes to cell 900 / 50 + 1 = 19 and stores 2800,
// 3200, 3200 and 0; a board with strisces 2 stores 20 in `valore_4`. Each pair shares one number,
// so a vad of 100 adds 20, as much as one more unit of vas, and the two can be told apart only
// while the second stays below 100.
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

// The sign's cell holds no text, only the number of the table entry that does. The built-in
// caption at 68500 goes to cell 68500 / 50 + 1 = 1371 with `valore_1` 80, and the six built-in
// captions use entries 80 down to 75. The limit of 80 follows from the count going down: the
// eightieth caption takes entry 1. A comma would end the field, which is why a caption cannot hold
// one. An occupied cell is status 6 here but 21 for a board.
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

// The first string of an entry is a keyword as the built-in text spells it, the second the part
// its variants have in common: "curvas4" stands for both sides and all classes, which share
// "curva". The references are listed tre, due, uno, like table entries 81 to 83 with the built-in
// starts, while the text itself writes uno first. Section headers have no entry. The radii told
// for the curves are the inverse of the turns, 1 / 0.003 being 333 m, so the two lists have to
// change together.
const std::array kLineMeanings{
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
};

}  // namespace

// The span looks into the table above, which lives as long as the program, so callers may keep it
// and have nothing to free. Records come in the order of that table.
std::span<const RecordMeaning> line_text_meanings() {
  return kLineMeanings;
}

}  // namespace compila
