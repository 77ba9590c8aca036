// Under --lang it every message of ours is Italian: texts with one fault of every kind (every
// kind of warning and the statuses a text can raise) are checked, compiled and told with no
// English word of the program's own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/messages.h"
#include "testing/cli_test_support.h"
#include "testing/english_words.h"

namespace compila {
namespace {

using test::Folder;
using test::run_program;
using test::write_file;

// Stops inside the general section, so a case can add records of its own there before it opens
// [curve]. The 10000 is the route length that positions are measured against; a speed placed at
// 20000 lies past it.
constexpr const char* kGenerale = "[generale]\r\nlunghezza percorso,    10000\r\n";
// The station many of the train texts share, at 1000 and 800 long. The position and length cases
// spell the record out again to change one number each, 1025 for 1000 and 850 for 800, so the
// status they expect has a single cause.
constexpr const char* kAlfa =
    "stazione,  1000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  ALFA\r\n";
// Holds no station and no [fine]: a case whose station is itself the fault starts from this
// instead of from train().
constexpr const char* kTreno0 = "[generale]\r\nvelocita,    0,   100\r\naderenza,    0,   30\r\n";

// Pieces joined by appending: GCC 12 warns falsely about literal-plus-string chains.
std::string cat(std::initializer_list<std::string_view> pieces) {
  std::string out;
  // A piece given as a character pointer ends at its first zero byte, so a text with zero bytes
  // inside needs a std::string of stated length, as in the binary case. The views point at the
  // callers' strings and temporaries, which live until the full expression with the call ends.
  for (const std::string_view p : pieces) out.append(p);
  return out;
}
// `route` goes straight in front of [fine], so it must be empty or end with a line end of its own;
// otherwise [fine] would run on from the last record.
std::string line(std::string_view route) {
  return cat({kGenerale, "[curve]\r\n", route, "[fine]\r\n"});
}
// `body` comes after ALFA, so the records a case adds share the route with the station at 1000.
// With an empty body this is the plain train text for cases whose fault lies in the route.
std::string train(std::string_view body) {
  return cat({kTreno0, kAlfa, body, "[fine]\r\n"});
}

// Lays 81 `montagna` spans and 81 captions in one route text, for the case that expects both [26]
// and [27] from a single check.
std::string many_spans_and_captions() {
  std::string text = cat({kGenerale, "[curve]\r\n"});
  // The spans are 50 long and start 100 apart, so none touches the next; k = 81 gives 8100 to
  // 8150, still inside the route of 10000. Their number is then what is wrong, not their places.
  for (int k = 1; k <= 81; ++k) {
    const std::string at = std::to_string(100 * k);
    text += cat({"montagna, ", at, ", ", std::to_string(100 * k + 50), ", 1\r\n"});
    text += cat({"cartello_indicatore, ", at, ", (A)\r\n"});
  }
  return text + "[fine]\r\n";
}

// The stations stand 500 apart and are 100 long, the last at 1000 + 500 * 79 = 40500. That is past
// the 10000 of kGenerale, so this text must go with a longer route; its case gives 60000.
std::string many_stations() {
  std::string text = kTreno0;
  for (int k = 0; k < 80; ++k) {
    text += cat({"stazione, ", std::to_string(1000 + 500 * k),
                 ", 2, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 13, 41, 0, S\r\n"});
  }
  return text + "[fine]\r\n";
}

// One pair of whole files and what checking them must print. Nothing is added to the texts when
// they are written out, so a case can leave out [fine] or the last line end on purpose.
struct Case {
  const char* name;
  std::string line;
  std::string train;
  // Plain substrings, found in whatever order; further output does not fail a case. Two cases give
  // a piece of an Italian sentence instead of a bracketed code.
  std::vector<const char*> codes;  // what standard error must show, "[code]"
};

// Built once, on the first call, and handed out by reference. A new kind of fault is covered by
// adding an entry here, as the test body depends on no particular case. An entry with several
// codes holds several faults at once, which works only while the first of them does not stop the
// check before the later ones are told.
const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"warnings",
       cat({kGenerale,
            "lunghezza percorso,    10000\r\n"
            "pendenza, 0, 0\r\n"
            "[curve]\r\n"
            "sfondo due, 3\r\n"
            "velocita, 0, 100\r\n"
            "pendenzza, 200, 3\r\n"
            "pendenza, 300, 300\r\n"
            "pendenza, 200, 2\r\n"
            "curvad4, 1000, 100, 5\r\n"
            "curvad4, 2000, 5.5\r\n"
            "montagna, 3000, 2900, 11\r\n"
            "cartello_indicatore,   500,   (A\tB)\r\n"
            "cartello_indicatore,   1500,   (\x01"
            "B)\r\n"
            "cartello_indicatore,   2500,   (\x81"
            "B)\r\n"
            "cartello_indicatore,   3500,   (CITT\xc3\x80)\r\n"
            "[fine]\r\n"}),
       cat({"[generale]\r\nvelocita,    100,   100\r\naderenza,    0,   30\r\n"
            "segnale, 3000, 1,1,1,1,1,1,1,1,1, 300\r\n",
            kAlfa,
            "stazione,  900,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "BETA\r\n"
            "orologio, 13, 40, 30\r\norologio, 13, 40, 30\r\n[fine]\r\n"}),
       {"[repeated-record]", "[misplaced-record]", "[other-text]", "[unknown-keyword]",
        "[narrowed-value]", "[order]", "[value-count]", "[number-format]", "[tab]",
        "[control-byte]", "[not-windows-1252]", "[utf8]", "[25]", "[22]"}},
      {"empty", "", train(""), {"[empty-text]"}},
      // A binary text is refused before it is read, and the refusal has no code.
      {"binary",
       line(""),
       std::string("[generale]\r\n\0\0", 14),
       {"è un file binario, non un testo del treno"}},
      {"no station", line(""), "[generale]\r\nvelocita,    0,   100\r\n", {"[no-station]"}},
      {"route too long",
       "[generale]\r\nlunghezza percorso,    2000000\r\n[curve]\r\n",
       train(""),
       {"[1]"}},
      {"repetition from",
       cat({kGenerale, "ripetizione segnali 4 codici, 25, 0\r\n[curve]\r\n"}),
       train(""),
       {"[3]"}},
      {"repetition to",
       cat({kGenerale, "ripetizione segnali 4 codici, 0, 25\r\n[curve]\r\n"}),
       train(""),
       {"[4]"}},
      {"repetition codes, reference, curve",
       cat({kGenerale,
            "ripetizione segnali codici, 0, 50\r\nprogressiva chilometrica uno, 25, 0, 0\r\n"
            "[curve]\r\ncurvad, 100, 100\r\n"}),
       train(""),
       {"[5]", "[2]", "[103]"}},
      {"cells taken",
       line("indicatori_vmax, 500, 1,1,1,1,1,1,1,1\r\nindicatori_vmax, 500, 1,1,1,1,1,1,1,1\r\n"
            "cartello_indicatore,   600,   (A)\r\ncartello_indicatore,   600,   (B)\r\n"),
       train("abbattimento, 1350, 5\r\nsegnale, 3000, 1,1,1,1,1,1,1,1,1, 0\r\n"
             "segnale, 3000, 1,1,1,1,1,1,1,1,1, 0\r\n"
             "rallentamento, 5000, 50, 300, 0, 0, 0\r\nrallentamento, 5000, 50, 300, 0, 0, 0\r\n"
             "rallentamento, 1400, 50, 300, 0, 0, 0\r\nrallentamento, 1400, 50, 300, 0, 0, 0\r\n"),
       {"[21]", "[6]", "[7]", "[16]", "[17]", "[18]"}},
      {"station position",
       line(""),
       cat({kTreno0,
            "stazione,  1025,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "ALFA\r\n"}),
       {"[8]"}},
      {"station length",
       line(""),
       cat({kTreno0,
            "stazione,  1000,  2,  850,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "ALFA\r\n"}),
       {"[9]"}},
      {"stop cell and beyond the route",
       line(""),
       cat({kTreno0,
            "stazione,  0,  2,  100,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "ALFA\r\nvelocita, 20000, 100\r\n"}),
       {"[24]", "[15]"}},
      {"numbers out of their fields and a text cut short",
       line(""),
       cat({kTreno0, kAlfa, "orologio, 70000, 0, 0\r\nsabbia, 40000\r\n",
            "stazione,  3000,  300,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  41,  0,  "
            "BETA\r\nsegnale, 9000, 1, 2"}),
       {"[25]"}},
      {"no general part", "lunghezza percorso,    10000\r\n[curve]\r\n", train(""), {"[102]"}},
      {"cell 1",
       line("indicatori_vmax,   0,   0,   1,   0,   0,   0,   0,   0,   0\r\n"),
       train(""),
       {"[1251]"}},
      {"cell 1 marker", line(""), train("rallentamento, 0, 50, 100, 0, 0, 0\r\n"), {"[1250]"}},
      {"slowdown end and approach",
       line(""),
       train("segnale, 6000, 1,1,1,1,1,1,1,1,1, 0\r\nrallentamento, 5500, 50, 500, 0, 0, 0\r\n"
             "segnale, 6650, 1,1,1,1,1,1,1,1,1, 0\r\nrallentamento, 8000, 50, 100, 0, 1, 0\r\n"),
       {"[19]", "[20]"}},
      {"finishing pass",
       "[generale]\r\nlunghezza percorso,    30000\r\n[curve]\r\n[fine]\r\n",
       cat({kTreno0, kAlfa,
            "segnale, 18350, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 18400, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 18450, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 19650, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 19700, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 19750, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 20350, 1,1,1,1,1,1,1,1,1, 0\r\nsegnale, 20400, 1,1,1,1,1,1,1,1,1, 0\r\n"
            "segnale, 20450, 1,1,1,1,1,1,1,1,1, 0\r\nrallentamento, 20000, 50, 1000, 0, 0, 0\r\n"
            "[fine]\r\n"}),
       {"[11]", "[12]", "[13]"}},
      {"too many spans and captions", many_spans_and_captions(), train(""), {"[26]", "[27]"}},
      {"letter case, beyond the end, short slowdown, unusual values, station names",
       cat({kGenerale, "Progressiva Chilometrica Uno,  0,  91000,  0\r\n[curve]\r\n",
            "curvas2,  12000,  300\r\n[fine]\r\n"}),
       train("velocita, 1000,  127\r\nvelocita, 2000,  400\r\nsabbia,  \r\n"
             "stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  45,  0,  "
             "ALFA\r\n"
             "stazione,  5000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  50,  0,  "
             "\r\n"
             "rallentamento,   6000,    50,  20, 0,  1,  50\r\n"),
       {"[letter-case]", "[beyond-route-end]", "[slowdown-length]", "[rounded-value]",
        "[unusual-value]", "[empty-value]", "[station-name]"}},
      {"no general part in the train text", line(""), "velocita, 0, 100\r\n", {"[missing-record]"}},
      {"a name too long for its record",
       line(""),
       train(cat(
           {"stazione,  3000,  2,  800,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  13,  45,  0,  ",
            std::string(70000, 'A'), "\r\n"})),
       {"il nome della voce 2 della tabella è lungo 70000 byte"}},
      {"too many stations",
       "[generale]\r\nlunghezza percorso,    60000\r\n[curve]\r\n[fine]\r\n",
       many_stations(),
       {"[10]"}},
  };
  return all;
}

// The English words of ours in `text`, once the paths of the two texts are taken out.
std::vector<std::string> english(std::string text, const std::vector<std::string>& paths) {
  // Paths could hold English words that are not the program's, so they are cut out before the
  // scan. A file must come before the folder that holds it: with "/t/X.txt" and then "/t", the
  // text "'/t/X.txt' e '/t'" becomes "'F' e 'F'", while the other order would leave "F/X.txt"
  // behind.
  for (const std::string& path : paths) {
    std::string out;
    size_t from = 0;
    // `from` marks where the uncopied text starts. The search goes on after the path just found,
    // so a path must not be empty: the loop would stay at the same place.
    for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, from)) {
      out.append(text, from, at - from);
      out += 'F';
      from = at + path.size();
    }
    // The tail after the last match; with no match `from` is still 0 and the whole text is copied.
    out.append(text, from, std::string::npos);
    // The next path is searched for in the text as cut so far, which is why the order of `paths`
    // counts.
    text = std::move(out);
  }
  return test::english_words_in(text);
}

// Runs check and then compile on each pair. The expected codes are looked for in what check
// prints; of compile just the words are judged.
TEST(ItalianRun, EveryFaultIsToldWithNoEnglishWordOfOurs) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so no file of an earlier pair lies beside these two.
    Folder in;
    const std::string l = in.file("X_linea.txt");
    const std::string t = in.file("X_T-.txt");
    write_file(l, c.line);
    write_file(t, c.train);
    // The exit code is not compared, since the table mixes texts that raise warnings with texts
    // that are refused.
    const test::Outcome check = run_program({"--lang", "it", "check", l, t});
    for (const char* code : c.codes) {
      // Not fatal, so one run lists all the codes a case fails to show, along with the output they
      // were looked for in.
      EXPECT_NE(check.err.find(code), std::string::npos) << code << "\n" << check.err;
    }
    // Both streams are scanned together. Comparing with an empty list, instead of asking whether
    // the result is empty, makes a failure print the English words that were found.
    EXPECT_EQ(english(check.err + check.out, {l, t, in.path()}), std::vector<std::string>{})
        << check.err;
    Folder out;
    // The output folder is new as well, and its path joins those cut out because messages may name
    // it. The exit code is again left alone: many of these texts are faulty.
    const test::Outcome compile =
        run_program({"--lang", "it", "compile", l, t, "-o", out.path(), "--keep-going"});
    EXPECT_EQ(english(compile.err + compile.out, {l, t, in.path(), out.path()}),
              std::vector<std::string>{})
        << compile.err;
  }
}

// The text dump of every file and the refusal of every kind of damage, under --lang it: the
// labels and the reasons are Italian; the field names are the files' own.
TEST(ItalianRun, DumpsAndDamagedFilesAreToldWithNoEnglishWordOfOurs) {
  // Compiles a pair that must succeed, then uses its outputs in three ways: dumped as they are,
  // damaged in copies, and at the end with the table cut short in its own place.
  Folder in;
  const std::string l = in.file("X_linea.txt");
  const std::string t = in.file("X_T-.txt");
  // The indicator at 4000 here and the slowdown at 5000 in the train text are the sources of the
  // two cell lines looked for further down; moving either changes those lines.
  write_file(l, cat({kGenerale, "[curve]\r\ncurvad4,   2000,   500\r\n",
                     "indicatori_vmax, 4000, 80, 90, 95, 2, 0, 0, 0, 0\r\n"
                     "cartello_indicatore, 6000, (A)\r\n[fine]\r\n"}));
  write_file(t, train("segnale, 3000, 1,1,1,1,1,1,1,1,1, 0\r\n"
                      "rallentamento, 5000, 50, 300, 0, 1, 50\r\n"));
  Folder out;
  const test::Outcome compiled = run_program({"--lang", "it", "compile", l, t, "-o", out.path()});
  // Fatal, since everything after this reads the files the compile writes.
  ASSERT_EQ(compiled.code, 0) << compiled.err;
  // The output names follow from the input names: X_linea.txt and X_T-.txt give X_T.dat, X_T.sim
  // and X_linea.dat, with the hyphen dropped.
  const std::string dat = out.file("X_T.dat");
  const std::string sim = out.file("X_T.sim");
  const std::string geometry = out.file("X_linea.dat");
  // The files first and their folder last, the order english() needs.
  const std::vector<std::string> paths{dat, sim, geometry, out.path()};

  struct Dump {
    std::string file;
    std::string first_line;
  };
  // The numbers agree with one another: the last of 341 cells lies at 50 * (341 - 1) = 17000
  // metres, and one point for each metre from 0 to 17000 makes 17001.
  const std::vector<Dump> dumps{
      {dat,
       "# celle di percorso: 341 celle da 15 byte, di 50 m ciascuna; la cella c si trova al "
       "metro 50 * (c - 1)\n"},
      {sim, "# tabella: 87 voci\n"},
      {geometry, "# tracciato: 17001 punti, uno per metro, x poi y in metri\n"},
  };
  // The heading is compared with its line end, so extra words after it would fail the test too.
  for (const Dump& d : dumps) {
    SCOPED_TRACE(d.file);
    const test::Outcome e = run_program({"--lang", "it", "dump", d.file});
    EXPECT_EQ(e.code, 0) << e.err;
    EXPECT_TRUE(e.out.starts_with(d.first_line)) << e.out.substr(0, 200);
    EXPECT_EQ(english(e.out + e.err, paths), std::vector<std::string>{});
  }
  const test::Outcome cells = run_program({"--lang", "it", "dump", dat});
  // Cell 81 lies at 50 * (81 - 1) = 4000 metres, where the route text puts its speed indicator.
  EXPECT_NE(cells.out.find("cella 81  a 4000 m  km 4+000  tipo 6 indicatore di velocità massima"),
            std::string::npos);
  // Comes from the slowdown in the train text, whose approach takes four cells; this is the first
  // of them.
  EXPECT_NE(cells.out.find("tipo 5 approccio del rallentamento  valori 1 1 0 0 (cella di "
                           "approccio 1 di 4)"),
            std::string::npos);

  // The good table, kept in memory: the cut and lengthened ones are made from it, so they differ
  // from it at the tail alone.
  const std::string table = test::read_file(sim);
  struct Damage {
    const char* name;
    // The name matters as much as the bytes: an empty D_T.dat is refused as route cells and an
    // empty D_linea.dat as geometry, so dump tells the two kinds apart by name.
    std::string file;
    std::string bytes;
    std::string refusal;  // what follows "'FILE' ", "" where only the words are checked
  };
  // Bytes with zeros among them are given with their length, or the string would end at the first
  // zero. The size decides which check refuses: 31 bytes are two cells of 15 and one byte over,
  // while 15 bytes make one whole cell and so get as far as the check of its kind.
  const std::vector<Damage> damages{
      {"empty cells", "D_T.dat", "", "non è un file delle celle di percorso: è vuoto"},
      {"cut cells", "D_T.dat", std::string(31, '\0'),
       "non è un file delle celle di percorso: i suoi 31 byte non sono un numero intero di celle "
       "da 15 byte"},
      {"cells of a kind no compilation writes", "D_T.dat", std::string(15, '\x07'),
       "non è un file delle celle di percorso: la cella 0 al byte 0 è del tipo 7, che nessuna "
       "compilazione scrive"},
      {"empty table", "D_T.sim", "",
       "non è un file della tabella (.sim): finisce dopo 0 delle sue "
       "87 voci"},
      {"cut table", "D_T.sim", table.substr(0, table.size() - 1), ""},
      {"cut entry head", "D_T.sim", table.substr(0, 5), ""},
      {"cut name count", "D_T.sim", table.substr(0, 15), ""},
      {"table with a tail", "D_T.sim", table + "xy",
       "non è un file della tabella (.sim): alle sue 87 voci seguono 2 byte"},
      {"empty geometry", "D_linea.dat", "", "non è un file del tracciato (_linea.dat): è vuoto"},
      {"unknown tag", "D_linea.dat", std::string("\x03\x00", 2),
       "non è un file del tracciato (_linea.dat): l'elemento 0 al byte 0 ha l'etichetta 3 "
       "(ricorrono solo 0, 2 e 5)"},
      {"cut tag", "D_linea.dat", std::string("\x00", 1), ""},
      {"cut value", "D_linea.dat", std::string("\x05\x00\x01", 3), ""},
      {"odd count", "D_linea.dat", std::string("\x00\x00", 2), ""},
      {"halves apart", "D_linea.dat", std::string("\x02\x00\x01\x00\x00\x00", 6),
       "non è un file del tracciato (_linea.dat): il punto 0 ha una x intera a 16 bit ma una y "
       "vuota: le due metà del file non combaciano"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // A folder of its own keeps other files away from the damaged one; a dump of route cells also
    // looks at the table beside it, as the end of this test shows.
    Folder damaged;
    const std::string path = damaged.file(d.file);
    write_file(path, d.bytes);
    const test::Outcome e = run_program({"--lang", "it", "dump", path});
    EXPECT_EQ(e.code, 1);
    if (!d.refusal.empty()) {
      // The whole of standard error is compared, so the refusal must be one line with nothing
      // before or after it.
      EXPECT_EQ(e.err, "compila_scenario: errore: '" + path + "' " + d.refusal + "\n");
    }
    EXPECT_EQ(english(e.err, {path, damaged.path()}), std::vector<std::string>{}) << e.err;
  }

  // The cells beside a damaged table are shown by their metres, and the note says why.
  write_file(sim, table.substr(0, 100));
  const test::Outcome beside = run_program({"--lang", "it", "dump", dat});
  // Damage that makes a dump of the table itself exit with 1 is no failure here, where the table
  // just adds to what the cells show.
  EXPECT_EQ(beside.code, 0);
  // The leading line end ties the note to the start of a line. The text stops at the colon, so the
  // reason, which depends on where the cut falls, is left to the scan for English words.
  EXPECT_NE(beside.out.find("\n# nessuna progressiva chilometrica, ogni cella mostra solo il suo "
                            "metro: '" +
                            sim + "' non è un file della tabella (.sim): "),
            std::string::npos)
      << beside.out.substr(0, 400);
  EXPECT_EQ(english(beside.out, paths), std::vector<std::string>{});
}

// Both texts given as one file, under --lang it.
TEST(ItalianRun, TheSameFileAsBothTextsIsToldInItalian) {
  Folder in;
  const std::string l = in.file("X_linea.txt");
  // A route text with no fault planted in it, so that naming it twice is what there is to refuse.
  write_file(l, line(""));
  const test::Outcome e = run_program({"--lang", "it", "check", l, l, "--treno", "T"});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.err.find("[same-file]"), std::string::npos) << e.err;
  EXPECT_EQ(english(e.err, {l, in.path()}), std::vector<std::string>{}) << e.err;
}

}  // namespace
}  // namespace compila
