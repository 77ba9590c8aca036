/*
 * Fills a line record and a train record by hand and compares the whole text made from each with
 * one expected string, so a changed blank, comma or line end fails the test. Fields that are not
 * set keep their defaults, which shows what the writer puts out for them.
 */
#include "inspect/recover_text.h"

#include <gtest/gtest.h>

namespace compila {
namespace {

TEST(RecoverText, RecordsAreLaidOutAsTheBuiltInLines) {
  RecoveredLine l;
  l.length = 310000;
  // The letter and the number join into the keyword: 's' and 4 give "curvas4".
  l.curve = {{'s', 4, 2000, 100}};
  l.pendenze = {{0, 0}, {30400, 6}};
  l.montagne = {{35300, 36000, 11}};
  // A 0 among the fifth to seventh speeds is written as a blank field, while the fourth and the
  // eighth keep theirs as "0".
  l.indicatori = {{900, {140, 160, 160, 0, 0, 0, 0, 0}}, {950, {1, 2, 3, 4, 5, 0, 10, 1}}};
  l.didascalie = {{68500, "(PONTE)(FIUME)"}};
  // A kilometre reference that is all 0 gets no record: the entry is 0 without one.
  l.progressive[1] = {500, 7000, 1};
  EXPECT_EQ(recovered_line_text(l, {"x"}),
            "x\r\n[generale]\r\nlunghezza percorso,    310000\r\n"
            "progressiva chilometrica due,    500,    7000,    1\r\n"
            "sfondo uno,    0\r\nsfondo due,    0\r\nsfondo tre,    0\r\n"
            "ripetizione segnali 4 codici,    0,    0\r\n[curve]\r\ncurvas4,  2000,  100\r\n"
            "[pendenze]\r\npendenza,   0,    0\r\npendenza,  30400,   6\r\n"
            "[montagne]\r\nmontagna,   35300,  36000,  11\r\n[cartelli]\r\n"
            "indicatori_vmax,  900,  140,  160,  160,  0,  ,  ,  ,  0\r\n"
            "indicatori_vmax,  950,  1,  2,  3,  4,  5,  ,  10,  1\r\n"
            "[indicazioni]\r\ncartello_indicatore,  68500,   (PONTE)(FIUME)\r\n[fine]\r\n");
}

TEST(RecoverText, TrainRecordsKeepTheBuiltInColumns) {
  RecoveredTrain t;
  t.vetture = 10;
  t.frenata = 125;
  // The expected clock record ends with a blank before its CR LF, which belongs to the layout.
  t.orologio = {13, 40, 30};
  t.aderenze = {{0, 100}};
  t.velocita = {{0, 160}, {26800, 115}};
  t.stazioni = {{{300, 2, 800, 0, 0, 0, 1, 1, 0, 4, 1, 1, 1, 13, 41, 0}, "TORVELLANZA"}};
  t.rallentamenti = {{53900, 50, 300, 0, 1, 50}};
  t.segnali = {{74300, 2, 2, 3, 1, 1, 2, 2, 1, 1, 210}};
  t.abbattimenti = {{12350, 0}};
  // An empty preamble makes "[generale]" the first line. "[codici]" is expected although it has no
  // records.
  EXPECT_EQ(recovered_train_text(t, {}),
            "[generale]\r\nnumero vetture,    10\r\npercentuale massa frenata,    125\r\n"
            "sabbia,    0\r\norologio,    13              40            30 \r\n"
            "[aderenze]\r\naderenza,   0,    100\r\n[vel_limite]\r\n"
            "velocita,       0,   160\r\nvelocita,   26800,   115\r\n[stazioni]\r\n"
            "stazione,     300,  2,  800,  0, 0, 0,  1,1,0,  4,1,1,    1,  13,41, 0, "
            "TORVELLANZA\r\n[rallentamenti]\r\nrallentamento,   53900,    50,  300, 0,  1,  50\r\n"
            "[segnali]\r\nsegnale,   74300,   2, 2, 3,  1, 1,    2,  2,1,1, 210\r\n"
            "[abbattimenti]\r\nabbattimento,   12350,    0\r\n[codici]\r\n[fine]\r\n");
}

}  // namespace
}  // namespace compila
