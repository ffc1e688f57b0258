// The built-in rule catalogue. Every entry is one row of the table below; the
// parameter panels, heading lines and descriptions that several entries share
// are named once above it.

#include "model/regel.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using u16 = std::u16string;

// --- Parameter panels -------------------------------------------------------
// One row of the setup panel: its label and the competition parameter it edits
// (0: a heading when labelled, hidden otherwise). The defaults come with each
// catalogue row, in the order of the panel's input rows.

struct PanelZeile {
  // Points to a string literal, which lives as long as the program; Baue copies the text into the
  // record.
  const char16_t* Bezeichner;
  // Independent of the row's position: the fourth row of P_F3B_A edits parameter 6. Each row with
  // a number other than 0 takes one value from the entry's defaults.
  int ParaNr;
};
using Panel = std::array<PanelZeile, MAX_REGEL_PARAMETER>;

// With parameter 0 it takes no default value, so it can stand between or after input rows without
// shifting the defaults of the others.
constexpr PanelZeile LEER = {u"", 0};

// Has no input row, so its entries must be paired with W_KEINE; Baue rejects a default value that
// no row takes.
constexpr Panel P_KEINE = {LEER, LEER, LEER, LEER, LEER, LEER, LEER, LEER,
                           LEER, LEER, LEER, LEER, LEER, LEER, LEER};

// Flight time against a target time, landing on distance (F3B-A, F5L, F3L,
// F3-RES, F3B-RES).
constexpr Panel P_F3B_A = {{
    {u"Flugzeit [s]:", 0},
    {u"Soll", 1},
    {u"max. für Landebew.", 2},
    {u"Offset für Fly-Off", 6},
    {u"Offset Jug Fly-Off", 10},
    {u"Landung     :", 0},
    {u"max. Punktzahl", 3},
    {u"max. Entfernung [m]", 4},
    {u"Punktabz. pro Meter", 5},
    {u"max. Punktzahl fein", 9},
    {u"max. Entfernung fein", 7},
    {u"Punktabz. pro 0.2 m", 8},
    {u"Fein nur im Fly-Off", 11},
    LEER,
    LEER,
}};

// Repeats P_F3B_A and adds parameter 12, the height limit, in the last row. It therefore needs
// twelve default values instead of eleven, with the height as the last one.
constexpr Panel P_F3B_A_ELEKTRO = {{
    {u"Flugzeit [s]:", 0},
    {u"Soll", 1},
    {u"max. für Landebew.", 2},
    {u"Offset für Fly-Off", 6},
    {u"Offset Jug Fly-Off", 10},
    {u"Landung     :", 0},
    {u"max. Punktzahl", 3},
    {u"max. Entfernung [m]", 4},
    {u"Punktabz. pro Meter", 5},
    {u"max. Punktzahl fein", 9},
    {u"max. Entfernung fein", 7},
    {u"Punktabz. pro 0.2 m", 8},
    {u"Fein nur im Fly-Off", 11},
    LEER,
    {u"max.F5J-Höhe [m]:", 12},
}};

// Same parameter numbers in the same rows as P_F3B_A; only the label of parameter 2 differs.
// Defaults for both panels are therefore written in the same order.
constexpr Panel P_F3J = {{
    {u"Flugzeit [s]:", 0},
    {u"Soll", 1},
    {u"Maximal", 2},
    {u"Offset für Fly-Off", 6},
    {u"Offset Jug Fly-Off", 10},
    {u"Landung     :", 0},
    {u"max. Punktzahl", 3},
    {u"max. Entfernung [m]", 4},
    {u"Punktabz. pro Meter", 5},
    {u"max. Punktzahl fein", 9},
    {u"max. Entfernung fein", 7},
    {u"Punktabz. pro 0.2 m", 8},
    {u"Fein nur im Fly-Off", 11},
    LEER,
    LEER,
}};

// Here the parameter numbers follow the rows, so 3 is the fly-off offset, while in P_F3B_A it is
// the highest landing score. A parameter number has a meaning only together with the rule that
// uses it.
constexpr Panel P_F5J = {{
    {u"Flugzeit [s]:", 0},
    {u"max.", 1},
    {u"max. für Landebew.", 2},
    {u"Offset für Fly-Off", 3},
    {u"Offset Jug Fly-Off", 4},
    {u"Landung:", 0},
    {u"max. Punktzahl", 5},
    {u"max. Entfernung [m]", 6},
    {u"Punktabz. pro Meter", 7},
    {u"Höhe:", 0},
    {u"Grenze Punktabzug niedrig", 8},
    {u"Punktabzug niedrig", 9},
    {u"Punktabzug hoch", 10},
    LEER,
    LEER,
}};

// Eight inputs, numbered in row order. Parameters 5 to 8 hold the rotation points and the distance
// raster, the same numbers P_F5B_J uses for them.
constexpr Panel P_F3B_J = {{
    {u"Flugzeit:", 0},
    {u"Soll [s]", 1},
    {u"Offset für Fly-Off", 2},
    {u"Offset Jug Fly-Off", 3},
    {u"Punkte pro Sek.", 4},
    {u"Landepunkte:", 0},
    {u"Drehung  0° bis  90°", 5},
    {u"Drehung 90° bis 180°", 6},
    {u"Landung:", 0},
    {u"Abstandsraster [cm]", 7},
    {u"Punktabz. pro Raster", 8},
    LEER,
    LEER,
    LEER,
    LEER,
}};

// Gate time and landing time against target times, landing by rotation and
// distance raster (F5B-J, also with bonus points).
constexpr Panel P_F5B_J = {{
    {u"Flugzeit Tor:", 0},
    {u"Soll [s]", 1},
    {u"Punktabz. pro Sek.", 2},
    {u"Flugzeit Landung:", 0},
    {u"Soll [s]", 3},
    {u"Punktabz. pro Sek.", 4},
    {u"Landepunkte:", 0},
    {u"Drehung  0° bis  90°", 5},
    {u"Drehung 90° bis 180°", 6},
    {u"Landung:", 0},
    {u"Abstandsraster [cm]", 7},
    {u"Punktabz. pro Raster", 8},
    LEER,
    LEER,
    LEER,
}};

// F5B-J times with a judged landing. The row labelled "Punktrichter" also sets
// the competition's number of judges.
constexpr Panel P_F5B_J_MOD = {{
    {u"Flugzeit Tor:", 0},
    {u"Soll [s]", 1},
    {u"Punktabz. pro Sek.", 2},
    {u"Flugzeit Landung:", 0},
    {u"Soll [s]", 3},
    {u"Punktabz. pro Sek.", 4},
    {u"Höchstnote:", 0},
    {u"für Anflug", 5},
    {u"für Landung", 6},
    {u"Faktor für Anflug", 7},
    {u"max. Landekoeff.", 8},
    {u"Punktrichter", 9},
    {u"davon gewertet", 10},
    LEER,
    LEER,
}};

// Without offsets or points per second, the rotation points move up to parameters 2 and 3 and the
// raster to 4 and 5, compared with 5 to 8 in P_F3B_J.
constexpr Panel P_F3B_E = {{
    {u"Flugzeit [s]:", 0},
    {u"Soll", 1},
    {u"Landepunkte:", 0},
    {u"Drehung  0° bis  90°", 2},
    {u"Drehung 90° bis 180°", 3},
    {u"Landung:", 0},
    {u"Abstandsraster [cm]", 4},
    {u"Punktabz. pro Raster", 5},
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
}};

// Has rows for how many marks count but none for the number of judges; that number comes from
// AnzPunktrichter of the catalogue row, 3 in one entry and 2 in the other.
constexpr Panel P_F3B_E_BY = {{
    {u"Flugzeit [s]:", 0},
    {u"Sollflugzeit", 1},
    {u"Mindestflugzeit", 2},
    {u"Höchstnote:", 0},
    {u"für Anflug", 3},
    {u"für Landung", 4},
    {u"Faktor für Anflug", 5},
    {u"max. Landekoeff.", 6},
    {u"Gewertete Noten:", 0},
    {u"Anzahl f. Anflug", 7},
    {u"Anzahl f. Landung", 8},
    LEER,
    LEER,
    LEER,
    LEER,
}};

// The judged fun fly uses no formula constants; its only row is the number of
// judges of the competition.
constexpr Panel P_OLDTIMER = {{
    {u"Bewertung:", 0},
    {u"Punktrichter", 1},
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
    LEER,
}};

// --- Defaults of the input rows, in panel order -----------------------------

constexpr const char16_t* W_F3B_A_2026 = u"600 630 120 120 100 15 5 100 2 1 0";
// Differs from the 2026 values only in the two fly-off offsets, 300 s instead of 120 s. Used by
// the F3B-A entries of 2025 and earlier.
constexpr const char16_t* W_F3B_A_ALT = u"600 630 300 300 100 15 5 100 2 1 0";
// The twelfth value is the height limit; 170 here against 150 in the earlier editions is the only
// difference between the two lists.
constexpr const char16_t* W_ELEKTRO_2026 = u"600 630 300 300 100 15 5 100 2 1 0 170";
// Shared by the F3B-A Elektro entries from 2018 to 2025, so a change here alters all of those
// editions at once.
constexpr const char16_t* W_ELEKTRO_ALT = u"600 630 300 300 100 15 5 100 2 1 0 150";
// Target and maximum are both 600 s, which fits the description: whoever flies longer than the
// working time gets no landing points.
constexpr const char16_t* W_F3J = u"600 600 300 300 100 15 5 100 2 1 0";
// Target 390 s and landing limit 540 s; the two zeros are the fly-off offsets, so fly-off rounds
// start with the same times as the preliminary ones.
constexpr const char16_t* W_F5L = u"390 540 0 0 100 15 5 100 2 1 0";
// Used by the F3-RES and F3B-RES entries as well as by F3L, since all of them have a target of 360
// s.
constexpr const char16_t* W_F3L = u"360 540 0 0 100 15 5 100 2 1 0";
// The last three values belong to the height rows: up to 200 m a deduction of 0.5 per metre, above
// that 3. The fraction is written with a point, not a comma.
constexpr const char16_t* W_F5J = u"600 660 300 300 50 10 5 200 0.5 3";
// Target 420 s, two offsets of 240 s, 1 point per second, 50 and 25 points for rotation, then 1
// point off per 10 cm.
constexpr const char16_t* W_F3B_J = u"420 240 240 1 50 25 10 1";
// Each target time is followed by its own deduction: 240 s and 3 points per second, once for the
// gate and once for the landing.
constexpr const char16_t* W_F5B_J = u"240 3 240 3 50 25 10 1";
// Same order as W_F5B_J with both target times halved to 120 s.
constexpr const char16_t* W_F5B_J_BY = u"120 3 120 3 50 25 10 1";
// After the two times and deductions come the highest marks 10 and 10, the approach factor 2, the
// highest landing coefficient 3, then 3 judges of whom 3 count.
constexpr const char16_t* W_F5B_J_MOD = u"120 3 120 3 10 10 2 3 3 3";
// Target 200 s, 50 and 25 points for rotation, a raster of 10 cm and 1 point off per step.
constexpr const char16_t* W_F3B_E = u"200 50 25 10 1";
// Target 300 s and minimum 60 s, highest marks 10 and 10, approach factor 2, highest coefficient
// 3, then 3 counted marks each for approach and landing.
constexpr const char16_t* W_F3B_E_BY = u"300 60 10 10 2 3 3 3";
// The single value is the number of judges, parameter 1 of P_OLDTIMER.
constexpr const char16_t* W_OLDTIMER = u"3";
constexpr const char16_t* W_KEINE = u"";

// --- Column labels, separated by "|" -----------------------------------------

constexpr const char16_t* S_KEINE = u"";
// One label makes one value per judge. For each label string the number of parts becomes Anzahl of
// the record, so adding a "|" also adds an entry column.
constexpr const char16_t* S_ABSTAND_M = u"Abstand[m]";
// Centimetres, because the F3B-J panel measures landings in a raster of centimetres.
constexpr const char16_t* S_ABSTAND_CM = u"Abstand[cm]";
constexpr const char16_t* S_ZEIT = u"Zeit[min:s]";
// Asks for tenths of a second, as the F3J description tells the user to enter them.
constexpr const char16_t* S_ZEIT_Z = u"Zeit[min:s.z]";
// Two round values. In the combined numbering of GetRegelBezeichnerStr the time is column 17 and
// the height column 18.
constexpr const char16_t* S_ZEIT_HOEHE = u"Zeit[min:s]|F5J-Höhe[m]";
// Older wording for the F5J entries of 2014 to 2016; number and order of the columns match
// S_ZEIT_HOEHE.
constexpr const char16_t* S_ZEIT_HOEHE_ALT = u"Zeit[mn:s]|F5J-Höhe";
// Rotation stands before time here, unlike in S_F3B_E, so the two strings are not interchangeable.
constexpr const char16_t* S_DREHUNG_ZEIT = u"Drehung[°]|Zeit[min:s]";
// Rotation is the fourth value here but the fifth in S_F5B_J_BONUS; entries with algorithm 13 use
// this string, those with algorithm 7 the other.
constexpr const char16_t* S_F5B_J = u"Zeit-T|Zeit-L|Abst.[cm]|Drehung[°]";
// The bonus algorithm reads the bonus from the fourth and the rotation from the
// fifth round value, so the columns stand in that order.
constexpr const char16_t* S_F5B_J_BONUS = u"Zeit-T|Zeit-L|Abst.[cm]|Bonus|Drehung[°]";
// Two marks per judge; the landing coefficient is a value of the whole flight and stands among the
// round columns instead.
constexpr const char16_t* S_NOTEN = u"Anflug|Landung";
// The coefficient comes first, followed by the two times, which makes three round values.
constexpr const char16_t* S_F5B_J_MOD = u"Landekoeff.|Zeit-T|Zeit-L";
constexpr const char16_t* S_F3B_E_BY = u"Landekoeff.|Zeit[min:s]";
// All three values are entered once per flight, so the entry that uses this has no judge columns.
constexpr const char16_t* S_F3B_E = u"Zeit[min:s]|Abst.[cm]|Drehung[°]";
// Five marks per judge, in the order in which the heading K_OLDTIMER names them.
constexpr const char16_t* S_OLDTIMER = u"S|K|V|L|!";

// --- Heading lines of the judges' and timekeepers' lists ---------------------
// Cell texts separated by "|": one cell fills a 72-character line from the
// left, three cells are centred in 23, 23 and 24 characters, six cells in 9,
// 9, 9, 9, 9 and 13.

constexpr const char16_t* K_LEER = u"";
// Five separators make six cells; the first five stay blank and "Punkte" stands in the last, 13
// characters wide.
constexpr const char16_t* K_MANUELL = u"|||||Punkte";
// Two separators make three blank cells, not an empty line: the separators themselves are still
// printed.
constexpr const char16_t* K_DREI_LEER = u"||";
// A single cell is left-aligned and not centred, and its separator line has no crossings.
constexpr const char16_t* K_WERTUNG = u"Wertung [%]";
// The empty middle cell is deliberate: Kopfzeile builds 72 characters, and GetListStr removes the
// 23 blanks with one separator, so distance and time share 48.
constexpr const char16_t* K_ABST_ZEIT = u"Abstand [m]||Zeit [min:s]";
constexpr const char16_t* K_ZEIT = u"Zeit [min:s]";
// All three cells carry text, so GetListStr finds no empty middle cell and leaves the line whole.
constexpr const char16_t* K_ABST_ZEIT_HOEHE = u"Abstand [m]|Zeit [min:s]|F5J-Höhe [m]";
// F3J counterpart of K_ABST_ZEIT, with tenths in the time heading to match the column label
// S_ZEIT_Z.
constexpr const char16_t* K_ABST_ZEIT_Z = u"Abstand [m]||Zeit [min:s.z]";
constexpr const char16_t* K_ZEIT_Z = u"Zeit [min:s.z]";
// Gives distance, rotation and time, although the entry columns stand in another order; headings
// and column labels are separate texts and must be changed separately.
constexpr const char16_t* K_F3B_J = u"Abstand [cm]|Drehung [°]|Zeit [min:s]";
// Older wording kept for F3-RES 2017 and the F3B-RES entries; its middle cell is empty too and is
// dropped in the same way.
constexpr const char16_t* K_RES_ALT = u"Landung [m]||Flugzeit [min:s]";
// Leaves the middle cell empty where K_F5B_J_BONUS puts the bonus, so only the bonus entries print
// three cells.
constexpr const char16_t* K_F5B_J = u"Abstand [cm]||Drehung [°]";
constexpr const char16_t* K_F5B_J_BONUS = u"Abstand [cm]|Bonus|Drehung [°]";
// Three cells even on the timekeepers' list, because two times are taken; the empty middle one is
// dropped by GetListStr.
constexpr const char16_t* K_ZEIT_T_L = u"Zeit-T [min:s]||Zeit-L [min:s]";
constexpr const char16_t* K_NOTEN = u"Anflug|Landung|Landekoeff.";
constexpr const char16_t* K_F3B_E = u"Abstand [cm]|Drehung [°]|Zeit [min:s]";
// Six cells: the five marks in 9 characters each and the sum in the wider last cell of 13.
constexpr const char16_t* K_OLDTIMER = u"S|K|V|L|!|Summe";

// --- Descriptions, one text per line -----------------------------------------

using Text = std::initializer_list<const char16_t*>;

// The array behind an initializer_list lives as long as the list object, here for the whole
// program, so the pointers in the catalogue rows stay valid. A description may have at most 18
// lines.
const Text B_MANUELL = {
    u"Auswertung ohne feste Klassenregel.",
    u"Für jeden Durchgang werden die Punkte jedes",
    u"Teilnehmers direkt eingegeben, etwa aus einer",
    u"Auswertung von Hand oder einem Messsystem.",
    u"Die eingegebenen Punkte gehen unverändert",
    u"als Rohpunkte in die Wertung ein.",
};

// Quotes the column label "Wertung[%]" literally, so the text has to change together with the
// round label in the two catalogue rows.
const Text B_GESAMT = {
    u"Gesamtwertung über mehrere Wettbewerbe.",
    u"Jeder Durchgang steht für einen Wettbewerb",
    u"der Serie; eingegeben wird das dort erzielte",
    u"Ergebnis in Prozent (Spalte \"Wertung[%]\").",
    u"Die Werte gehen unverändert als Rohpunkte",
    u"in die Wertung ein.",
    u"Die Ergebnisse liefern die Einzelwettbewerbe",
    u"mit der Option \"Erzeuge Daten für",
    u"Gesamtwertungen\".",
};

// Repeats the numbers of W_F5L and must change with them. By this text a landing at 2 m gives 91
// points, and one at 15 m gives 90 - 12 * 5 = 30. The 2 points per second have no row in the
// panel.
const Text B_F5L = {
    u"F5L: Thermiksegelflug mit Elektroseglern der",
    u"RES-Klasse (Seiten-, Höhenruder, Störklappen).",
    u"Bis zur Sollflugzeit (390 s) bringt jede",
    u"Sekunde Flugzeit 2 Punkte; jede Sekunde",
    u"darüber kostet 2 Punkte.",
    u"Landepunkte nach dem Abstand zum Landepunkt:",
    u"100 Punkte bis 0,2 m, bis 2 m je 0,2 m einen",
    u"Punkt weniger, dann 90 Punkte bis 3 m und je",
    u"weiteren Meter 5 Punkte weniger bis 15 m.",
    u"Nach mehr als 540 s Flugzeit gibt es keine",
    u"Landepunkte.",
};

// Differs from B_F5L in the launch and the target of 360 s; the landing scale is the same.
const Text B_F3L = {
    u"F3L: Thermiksegelflug mit Seglern der",
    u"RES-Klasse (Seiten-, Höhenruder, Störklappen),",
    u"Start am Hochstartgummi.",
    u"Bis zur Sollflugzeit (360 s) bringt jede",
    u"Sekunde Flugzeit 2 Punkte; jede Sekunde",
    u"darüber kostet 2 Punkte.",
    u"Landepunkte nach dem Abstand zum Landepunkt:",
    u"100 Punkte bis 0,2 m, bis 2 m je 0,2 m einen",
    u"Punkt weniger, dann 90 Punkte bis 3 m und je",
    u"weiteren Meter 5 Punkte weniger bis 15 m.",
    u"Nach mehr als 540 s Flugzeit gibt es keine",
    u"Landepunkte.",
};

// Shortens the landing scale to its limits; the exact steps are in the defaults of W_F3L, which
// these entries share with F3L.
const Text B_F3_RES = {
    u"F3-RES: Thermiksegelflug mit Seglern mit",
    u"Seiten-, Höhenruder und Störklappen (RES),",
    u"Start am Hochstartgummi.",
    u"Bis zur Sollflugzeit (360 s) bringt jede",
    u"Sekunde Flugzeit 2 Punkte; jede Sekunde",
    u"darüber kostet 2 Punkte.",
    u"Landepunkte nach dem Abstand zum Landepunkt",
    u"(100 Punkte nahe am Punkt, bis 15 m); nach",
    u"mehr als 540 s Flugzeit keine Landepunkte.",
};

// Same wording as B_F3_RES under the class name used in the entries of 2013 to 2016.
const Text B_F3B_RES = {
    u"F3B-RES: Thermiksegelflug mit Seglern mit",
    u"Seiten-, Höhenruder und Störklappen (RES),",
    u"Start am Hochstartgummi.",
    u"Bis zur Sollflugzeit (360 s) bringt jede",
    u"Sekunde Flugzeit 2 Punkte; jede Sekunde",
    u"darüber kostet 2 Punkte.",
    u"Landepunkte nach dem Abstand zum Landepunkt",
    u"(100 Punkte nahe am Punkt, bis 15 m); nach",
    u"mehr als 540 s Flugzeit keine Landepunkte.",
};

// Worked through for a motor cut-off at 220 m: 200 * 0.5 + 20 * 3 = 160 points off. A landing 10 m
// away still gives 50 - 9 * 5 = 5 points. The figures repeat W_F5J.
const Text B_F5J = {
    u"F5J: Thermiksegelflug mit Elektroseglern und",
    u"Höhenlogger.",
    u"Innerhalb der Rahmenzeit (600 s) bringt jede",
    u"volle Sekunde Flugzeit einen Punkt.",
    u"Landepunkte: 50 bis 1 m Abstand, je weiteren",
    u"Meter 5 Punkte weniger, bis 10 m.",
    u"Abzug für die Motorabschalthöhe: 0,5 Punkte",
    u"je Meter bis 200 m, darüber 3 Punkte je Meter.",
    u"Wer die Rahmenzeit überschreitet, erhält",
    u"keine Landepunkte, ab 660 s gar keine Punkte.",
    u"Ohne Höhenangabe zählt der Flug nicht.",
};

// Flight time is capped at the working time of 600 s instead of being deducted beyond it as in
// F3B-A; the penalty for flying longer is the loss of the landing points.
const Text B_F3J = {
    u"F3J: Thermiksegelflug mit Start an der",
    u"Hochstartleine (Handschlepp).",
    u"Innerhalb der Rahmenzeit (600 s) bringt jede",
    u"Sekunde Flugzeit einen Punkt; wer länger",
    u"fliegt, erhält die Rahmenzeit, aber keine",
    u"Landepunkte.",
    u"Landepunkte nach dem Abstand zum Landepunkt:",
    u"100 Punkte bis 0,2 m, bis 2 m je 0,2 m einen",
    u"Punkt weniger, dann 90 Punkte bis 3 m und je",
    u"weiteren Meter 5 Punkte weniger bis 15 m.",
    u"Flugzeiten mit Zehntelsekunden eingeben.",
};

// Shorter text for the single B-Mod 99 entry; its parameter defaults are the W_F3J of the later
// editions.
const Text B_F3J_99 = {
    u"F3J nach B-Mod 99: Thermiksegelflug mit",      u"Start an der Hochstartleine (Handschlepp).",
    u"Innerhalb der Rahmenzeit (600 s) bringt jede", u"Sekunde Flugzeit einen Punkt; wer länger",
    u"fliegt, erhält die Rahmenzeit, aber keine",    u"Landepunkte.",
    u"Landepunkte nach dem Abstand zum Landepunkt",  u"(100 Punkte nahe am Punkt, bis 15 m).",
};

// By this text 410 s and 430 s both give 410 points, as early and late count alike. A landing
// within 90° and 35 cm away loses three full steps of 10 cm and gives 47 points.
const Text B_F3B_J = {
    u"F3B-J: Segelflug auf eine Sollflugzeit",      u"(420 s) mit Ziellandung.",
    u"Flugzeitpunkte: Sollflugzeit minus einen",    u"Punkt je Sekunde zu früh oder zu spät.",
    u"Landepunkte nach der Drehung des Modells",    u"beim Aufsetzen: bis 90° 50 Punkte, bis 180°",
    u"25 Punkte; je volle 10 cm Abstand zum",       u"Landepunkt einen Punkt weniger.",
    u"Der Abstand wird in Zentimetern eingegeben.",
};

// Names the fly-off extension only as adjustable, without a number, so the text fits both the 120
// s of 2026 and the 300 s of the earlier editions. A flight of 610 s gives 600 - 10 = 590 points.
const Text B_F3B_A = {
    u"F3B-A: Segelflug auf Zeit mit Punktlandung.",
    u"Bis zur Sollflugzeit (600 s) bringt jede",
    u"Sekunde Flugzeit einen Punkt; jede Sekunde",
    u"darüber wird abgezogen.",
    u"Landepunkte nach dem Abstand zum Landepunkt:",
    u"100 Punkte bis 0,2 m, bis 2 m je 0,2 m einen",
    u"Punkt weniger, dann 90 Punkte bis 3 m und je",
    u"weiteren Meter 5 Punkte weniger bis 15 m.",
    u"Nach mehr als 630 s Flugzeit gibt es keine",
    u"Landepunkte.",
    u"Im Fly-Off verlängern sich Sollflugzeit und",
    u"Landegrenze um einen einstellbaren Zuschlag.",
};

// The rounds named at the end are those of R_F3B_A_ALT: three preliminary rounds, two fly-off
// rounds and one for juniors. The text and that constant have to agree.
const Text B_F3B_A_ALT = {
    u"F3B-A: Segelflug auf Zeit mit Punktlandung.", u"Bis zur Sollflugzeit (600 s) bringt jede",
    u"Sekunde Flugzeit einen Punkt; jede Sekunde",  u"darüber wird abgezogen.",
    u"Landepunkte nach dem Abstand zum Landepunkt", u"(100 Punkte nahe am Punkt, bis 15 m); nach",
    u"mehr als 630 s Flugzeit keine Landepunkte.",  u"Diese frühe Ausgabe sieht drei Vorrunden,",
    u"zwei Fly-Off-Durchgänge und ein Jugend-",     u"Fly-Off vor.",
};

// Speaks of a height limit without naming it, so the text serves the entries with 150 m and those
// with 170 m.
const Text B_F3B_A_ELEKTRO = {
    u"F3B-A Elektro: F3B-A für Elektrosegler mit",   u"Höhenlogger.",
    u"Flugzeit- und Landepunkte wie bei F3B-A",      u"(Sollflugzeit 600 s, Landung bis 15 m).",
    u"Liegt die Motorabschalthöhe über der",         u"Höhengrenze, kostet jeder Meter darüber",
    u"5 Punkte der Flugzeitpunkte; die Landepunkte", u"bleiben erhalten.",
};

// A gate time of 235 s is 5 s off the target and gives 240 - 15 = 225 points. The last line states
// the rounds of R_DREI.
const Text B_F5B_J = {
    u"F5B-J: Elektrosegler mit zwei Sollzeiten.",
    u"Gemessen werden die Torzeit (Zeit-T) und die",
    u"Landezeit (Zeit-L). Jede Zeit bringt so viele",
    u"Punkte, wie ihre Sollzeit (240 s) Sekunden",
    u"hat, je Sekunde Abweichung 3 Punkte weniger.",
    u"Landepunkte nach der Drehung beim Aufsetzen",
    u"(bis 90° 50, bis 180° 25 Punkte); je volle",
    u"10 cm Abstand einen Punkt weniger.",
    u"Drei Vorrunden, kein Fly-Off.",
};

// Names no target time in seconds because it serves two entries with different ones: 240 s in the
// 2014 edition and 120 s in the Bavarian Open.
const Text B_F5B_J_BONUS = {
    u"F5B-J mit Bonuspunkten: Elektrosegler mit",
    u"zwei Sollzeiten.",
    u"Gemessen werden die Torzeit (Zeit-T) und die",
    u"Landezeit (Zeit-L). Jede Zeit bringt so viele",
    u"Punkte, wie ihre Sollzeit Sekunden hat, je",
    u"Sekunde Abweichung 3 Punkte weniger.",
    u"Landepunkte nach der Drehung beim Aufsetzen",
    u"(bis 90° 50, bis 180° 25 Punkte); je volle",
    u"10 cm Abstand einen Punkt weniger.",
    u"Die Bonuspunkte (Spalte \"Bonus\") werden",
    u"unverändert hinzugezählt.",
};

// With a mean landing mark of 8, a coefficient of 3 and a mean approach mark of 7 the landing
// gives 8 * 3 + 7 * 2 = 38 points. The limits and the factor repeat W_F5B_J_MOD.
const Text B_F5B_J_MOD = {
    u"F5B-J mod. Landung: Torzeit und Landezeit",
    u"wie bei F5B-J (Sollzeit je 120 s, 3 Punkte",
    u"Abzug je Sekunde Abweichung).",
    u"Die Punktrichter geben je eine Note für",
    u"Anflug und Landung (bis 10). Gewertet wird",
    u"die mittlere Landenote mal Landekoeffizient",
    u"(bis 3) plus die mittlere Anflugnote mal 2.",
    u"Gibt es mehr Noten als gewertet werden,",
    u"fallen die niedrigsten und höchsten weg.",
    u"Ohne gültigen Landekoeffizienten zählt der",
    u"Flug nicht. Die Zahl der Punktrichter ist",
    u"einstellbar.",
};

// Flight time is worth points only from 60 s on; 310 s gives 300 - 10 = 290. The landing formula
// is that of F5B-J with modified landing.
const Text B_F3B_E_BY = {
    u"F3B-E Bavarian Open: Segelflug auf Zeit mit", u"bewerteter Landung.",
    u"Bis zur Sollflugzeit (300 s) bringt jede",    u"Sekunde einen Punkt, darüber wird abgezogen;",
    u"unter der Mindestflugzeit (60 s) gibt es",    u"keine Flugzeitpunkte.",
    u"Die Punktrichter geben je eine Note für",     u"Anflug und Landung (bis 10). Gewertet wird",
    u"die mittlere Landenote mal Landekoeffizient", u"(bis 3) plus die mittlere Anflugnote mal 2.",
    u"Ohne gültigen Landekoeffizienten zählt der",  u"Flug nicht.",
};

// Goes with the entry whose AnzPunktrichter is 2; otherwise the rules are worded as in B_F3B_E_BY,
// and a correction there is usually needed here too.
const Text B_F3B_E_BY_2 = {
    u"F3B-E Bavarian Open mit zwei Punktrichtern:", u"Segelflug auf Zeit mit bewerteter Landung.",
    u"Bis zur Sollflugzeit (300 s) bringt jede",    u"Sekunde einen Punkt, darüber wird abgezogen;",
    u"unter der Mindestflugzeit (60 s) gibt es",    u"keine Flugzeitpunkte.",
    u"Beide Punktrichter geben je eine Note für",   u"Anflug und Landung (bis 10). Gewertet wird",
    u"die mittlere Landenote mal Landekoeffizient", u"(bis 3) plus die mittlere Anflugnote mal 2.",
    u"Ohne gültigen Landekoeffizienten zählt der",  u"Flug nicht.",
};

// Times and points repeat W_F3B_E: target 200 s, 50 or 25 points for rotation, 1 point off per
// full 10 cm.
const Text B_F3B_E = {
    u"F3B-E nach B-Mod 99: Segelflug auf eine",
    u"Sollflugzeit (200 s) mit Ziellandung.",
    u"Bis zur Sollflugzeit bringt jede Sekunde",
    u"einen Punkt, darüber wird abgezogen.",
    u"Landepunkte nach der Drehung beim Aufsetzen",
    u"(bis 90° 50, bis 180° 25 Punkte); je volle",
    u"10 cm Abstand einen Punkt weniger.",
    u"Gerundet wird auf die eingestellten",
    u"Nachkommastellen.",
};

// Dividing by the number of judges keeps results comparable: three judges with sums of 300, 330
// and 270 give 900 / 3 = 300 points. The adjustable number is the one input of P_OLDTIMER.
const Text B_OLDTIMER = {
    u"Oldtimer Funfly: Wertungsflug für Oldtimer-",
    u"Modelle nach Noten der Punktrichter.",
    u"Jeder Punktrichter vergibt fünf Teilnoten",
    u"(Spalten S, K, V, L und !), jede bis 99.",
    u"Die Punkte eines Fluges sind die Summe aller",
    u"Noten geteilt durch die Zahl der Punktrichter.",
    u"Die Zahl der Punktrichter (1 bis 3) ist",
    u"einstellbar.",
};

// The number of judges is fixed at three in the catalogue row and has no panel row, so the text
// does not call it adjustable.
const Text B_OLDI_3 = {
    u"Oldtimer Funfly mit drei Punktrichtern und",
    u"drei Vorrunden.",
    u"Jeder Punktrichter vergibt fünf Teilnoten",
    u"(Spalten S, K, V, L und !), jede bis 99.",
    u"Die Punkte eines Fluges sind die Summe aller",
    u"Noten geteilt durch die Zahl der Punktrichter.",
};

// Differs from B_OLDI_3 only in the number of preliminary rounds, which is that of R_FUENF.
const Text B_OLDI_5 = {
    u"Oldtimer Funfly mit drei Punktrichtern und",
    u"fünf Vorrunden.",
    u"Jeder Punktrichter vergibt fünf Teilnoten",
    u"(Spalten S, K, V, L und !), jede bis 99.",
    u"Die Punkte eines Fluges sind die Summe aller",
    u"Noten geteilt durch die Zahl der Punktrichter.",
};

// --- The catalogue ----------------------------------------------------------

constexpr const char16_t* ALLE = u"ZAHL_DURCHGAENGE";
// A formula kept as text, with DIV as whole-number division: 4 rounds give 3 and 5 rounds also
// give 3. DatenRegelToWettbewerb does not read it; it derives the counted rounds from
// AnzahlStreicher.
constexpr const char16_t* HAELFTE = u"(ZAHL_DURCHGAENGE DIV 2) + 1";
// Used by the F3J B-Mod 99 entry alone, and like the other two stored as text.
constexpr const char16_t* SPEZIAL_F3J = u"Spezial(F3J)";

// Carries the same seven values as RegelDefaultDurchgTyp, as a plain aggregate that fits into one
// table row. Baue copies them by name.
struct Runden {
  // The constants below fill these by position. R_F5J = {6, 1, 2, 0, 8, 8, 8} means 6 preliminary
  // rounds, 1 dropped, 2 senior and 0 junior fly-off rounds, groups of 8 and 8 places in each
  // final.
  int AnzVorrunden, AnzahlStreicher, AnzSeniorenFlyOff, AnzahlJugFlyOff, AnzTeilnGruppe,
      AnzTeilnInEndRunde, AnzJugInEndRunde;
};

// Rows are filled by position, and several neighbouring fields share a type, so two swapped texts
// would still compile. A new field has to be added at the same place in the rows.
struct Zeile {
  // Text after "B-Mod" is read as the edition year when a rule is chosen by name. Names need not
  // be unique: "Gesamtwertung" is entry 2 and entry 10, and the search from the end finds entry
  // 10.
  const char16_t* Name;
  // Selects the raw-point algorithm 1 to 14 of RegelEdvListe; several classes share one, as F5L,
  // F3L and F3-RES share 10.
  int EdvNr;
  // True for the first 17 rows, the number in ANZAHL_AKTIVE_REGELN. An import can choose only
  // active entries, while a name stored in a competition file also finds the others.
  bool Aktiv;
  // One of the three formula texts above, copied unchanged into the record.
  const char16_t* AnzGewerteteDurchg;
  // Goes into the competition through DatenRegelToWettbewerb. It is 0 for manual entry, for F5B-J
  // with modified landing and for Oldtimer Funfly.
  int AnzPunktrichter;
  // In DatenRegelToWettbewerb the codes 0, 2 and 3 switch group evaluation on and 1 switches it
  // off; only the two "Gesamtwertung" rows use 1.
  int Gruppenstart;
  // Code 2 stands in the F5J entries of 2024 to 2026 and is taken over by
  // RegelOptionenUebernehmen; with the 0 of the other rows the competition keeps its mode.
  int PermntNullDurchg;
  Runden Durchg;
  // A pointer because many entries share a panel. Baue follows it without a check, so each row
  // needs one, if only P_KEINE.
  const Panel* Parameter;
  // Must hold exactly as many values, each separated by one blank, as the panel has rows with a
  // parameter number; Baue throws on any difference.
  const char16_t* Defaults;
  // Labels of the values entered per judge, at most 16 parts.
  const char16_t* Punktr;
  // Labels of the values entered once per flight, at most 6 parts.
  const char16_t* Durchgang;
  const char16_t* StartplatzStr;
  // Must split into one, three or six cells unless it is empty; Kopfzeile throws on other numbers.
  const char16_t* KopfPunktr;
  const char16_t* KopfZeitn;
  // Points to one of the shared texts above and is followed without a null check.
  const Text* Beschreibung;
};

// The same numbers as R_DREI under a name of its own, so manual entry can be changed without
// touching the flying classes.
constexpr Runden R_MANUELL = {3, 0, 0, 0, 8, 8, 8};
// One of four rounds is dropped, so three count, the same number that HAELFTE gives for four
// rounds.
constexpr Runden R_GESAMT = {4, 1, 0, 0, 8, 8, 8};
// The only defaults with groups and finals of 5 instead of 8. Four preliminary and two fly-off
// rounds make six rounds in all.
constexpr Runden R_RES = {4, 0, 2, 0, 5, 5, 5};
// Six preliminary rounds less one dropped leave five that count; with two fly-off rounds the
// competition has eight.
constexpr Runden R_F5J = {6, 1, 2, 0, 8, 8, 8};
// For the F5J entries of 2014 to 2022: four of five preliminary rounds count, and the total is
// seven.
constexpr Runden R_F5J_5 = {5, 1, 2, 0, 8, 8, 8};
// Five preliminary rounds and one fly-off round, none dropped, six in all.
constexpr Runden R_F3J = {5, 0, 1, 0, 8, 8, 8};
// One more fly-off round than F3J, seven rounds in all.
constexpr Runden R_F3B_J = {5, 0, 2, 0, 8, 8, 8};
constexpr Runden R_F3B_A = {5, 0, 1, 0, 8, 8, 8};
// The only defaults with a junior fly-off round, which DatenRegelToWettbewerb adds to the total: 3
// + 2 + 1 = 6.
constexpr Runden R_F3B_A_ALT = {3, 0, 2, 1, 8, 8, 8};
// Without fly-off rounds the total equals the preliminary rounds, here and in the next two.
constexpr Runden R_DREI = {3, 0, 0, 0, 8, 8, 8};
constexpr Runden R_VIER = {4, 0, 0, 0, 8, 8, 8};
constexpr Runden R_FUENF = {5, 0, 0, 0, 8, 8, 8};

// clang-format off
const Zeile KATALOG[ANZAHL_REGELN] = {
  // Name, EdvNr, Aktiv, AnzGewerteteDurchg, AnzPunktrichter, Gruppenstart, PermntNullDurchg,
  // round defaults, panel, defaults, judge columns, round columns, place label,
  // judges' heading, timekeepers' heading, description
  {u"Manuelle Auswertung", 6, true, HAELFTE, 0, 2, 0, R_MANUELL, &P_KEINE, W_KEINE, S_KEINE, u"Punkte", u"Start-/Landepkt.", K_MANUELL, K_MANUELL, &B_MANUELL},
  {u"Gesamtwertung", 8, true, HAELFTE, 1, 1, 0, R_GESAMT, &P_KEINE, W_KEINE, S_KEINE, u"Wertung[%]", u"-", K_DREI_LEER, K_WERTUNG, &B_GESAMT},
  {u"F5L (B-Mod 2026)", 10, true, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F5L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F5L},
  {u"F5J (B-Mod 2026)", 11, true, ALLE, 1, 0, 2, R_F5J, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F3L (B-Mod 2026)", 10, true, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3L},
  {u"F3J (B-Mod 2026)", 4, true, ALLE, 1, 0, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3B-J (B-Mod 2026)", 12, true, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-A Elektro (B-Mod 2026)", 14, true, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_2026, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},
  {u"F3B-A (B-Mod 2026)", 1, true, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_2026, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"Gesamtwertung", 8, true, HAELFTE, 1, 1, 0, R_GESAMT, &P_KEINE, W_KEINE, S_KEINE, u"Wertung[%]", u"-", K_DREI_LEER, K_WERTUNG, &B_GESAMT},
  {u"F5L (B-Mod 2025)", 10, true, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F5L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F5L},
  {u"F5J (B-Mod 2025)", 11, true, ALLE, 1, 0, 2, R_F5J, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F3L (B-Mod 2025)", 10, true, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3L},
  {u"F3J (B-Mod 2025)", 4, true, ALLE, 1, 0, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3B-J (B-Mod 2025)", 12, true, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-A Elektro (B-Mod 2025)", 14, true, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_ALT, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},
  {u"F3B-A (B-Mod 2025)", 1, true, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},

  {u"F3B-J (B-Mod 2024)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2023)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2022)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2020)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2019)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2018)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2017)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2016)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},
  {u"F3B-J (B-Mod 2015)", 12, false, ALLE, 1, 3, 0, R_F3B_J, &P_F3B_J, W_F3B_J, S_ABSTAND_CM, S_DREHUNG_ZEIT, u"Landeplatz", K_F3B_J, K_ZEIT, &B_F3B_J},

  {u"F3J (B-Mod 2024)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2023)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2022)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2020)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2019)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2018)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2017)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2016)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},
  {u"F3J (B-Mod 2015)", 4, false, ALLE, 1, 3, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J},

  {u"F5J (B-Mod 2024)", 11, false, ALLE, 1, 3, 2, R_F5J, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2023)", 11, false, ALLE, 1, 3, 0, R_F5J, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2022)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2020)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2019)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2018)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2017)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2016)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE_ALT, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2015)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE_ALT, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},
  {u"F5J (B-Mod 2014)", 11, false, ALLE, 1, 3, 0, R_F5J_5, &P_F5J, W_F5J, S_ABSTAND_M, S_ZEIT_HOEHE_ALT, u"Startstelle", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F5J},

  {u"F3B-A (B-Mod 2024)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2023)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2022)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2020)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2019)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2018)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2017)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2016)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2015)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},
  {u"F3B-A (B-Mod 2014)", 1, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A},

  {u"F3B-A Elektro (B-Mod 2024)", 14, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_ALT, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},
  {u"F3B-A Elektro (B-Mod 2023)", 14, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_ALT, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},
  {u"F3B-A Elektro (B-Mod 2022)", 14, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_ALT, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},
  {u"F3B-A Elektro (B-Mod 2020)", 14, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_ALT, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},
  {u"F3B-A Elektro (B-Mod 2019)", 14, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_ALT, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},
  {u"F3B-A Elektro (B-Mod 2018)", 14, false, ALLE, 1, 3, 0, R_F3B_A, &P_F3B_A_ELEKTRO, W_ELEKTRO_ALT, S_ABSTAND_M, S_ZEIT_HOEHE, u"Landepunkt", K_ABST_ZEIT_HOEHE, K_ZEIT, &B_F3B_A_ELEKTRO},

  {u"F3-RES (B-Mod 2025)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3_RES},
  {u"F3-RES (B-Mod 2024)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3_RES},
  {u"F3-RES (B-Mod 2023)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3_RES},
  {u"F3-RES (B-Mod 2022)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3_RES},
  {u"F3-RES (B-Mod 2020)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3_RES},
  {u"F3-RES (B-Mod 2019)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3_RES},
  {u"F3-RES (B-Mod 2018)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3_RES},
  {u"F3-RES (B-Mod 2017)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_RES_ALT, K_ZEIT, &B_F3_RES},
  {u"F3L (B-Mod 2024)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3L},
  {u"F3L (B-Mod 2023)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_ABST_ZEIT, K_ZEIT, &B_F3L},
  {u"F3B-RES (B-Mod 2016)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_RES_ALT, K_ZEIT, &B_F3B_RES},
  {u"F3B-RES (B-Mod 2015)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_RES_ALT, K_ZEIT, &B_F3B_RES},
  {u"F3B-RES (B-Mod 2014)", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startstelle", K_RES_ALT, K_ZEIT, &B_F3B_RES},
  {u"F3B-RES 2013", 10, false, ALLE, 1, 3, 0, R_RES, &P_F3B_A, W_F3L, S_ABSTAND_M, S_ZEIT, u"Startplatz", K_RES_ALT, K_ZEIT, &B_F3B_RES},

  {u"F3B-A B-Mod 07", 1, false, HAELFTE, 1, 0, 0, R_F3B_A_ALT, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A_ALT},
  {u"F3B-A B-Mod 08", 1, false, HAELFTE, 1, 3, 0, R_F3B_A_ALT, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A_ALT},
  {u"F3B-A B-Mod 2010", 1, false, HAELFTE, 1, 3, 0, R_F3B_A_ALT, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A_ALT},
  {u"F3B-A B-Mod 2011", 1, false, HAELFTE, 1, 3, 0, R_F3B_A_ALT, &P_F3B_A, W_F3B_A_ALT, S_ABSTAND_M, S_ZEIT, u"Landepunkt", K_ABST_ZEIT, K_ZEIT, &B_F3B_A_ALT},

  {u"F5B-J (B-Mod 2020)", 13, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J, S_KEINE, S_F5B_J, u"Landeplatz", K_F5B_J, K_ZEIT_T_L, &B_F5B_J},
  {u"F5B-J (B-Mod 2019)", 13, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J, S_KEINE, S_F5B_J, u"Landeplatz", K_F5B_J, K_ZEIT_T_L, &B_F5B_J},
  {u"F5B-J (B-Mod 2018)", 13, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J, S_KEINE, S_F5B_J, u"Landeplatz", K_F5B_J, K_ZEIT_T_L, &B_F5B_J},
  {u"F5B-J (B-Mod 2017)", 13, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J, S_KEINE, S_F5B_J, u"Landeplatz", K_F5B_J, K_ZEIT_T_L, &B_F5B_J},
  {u"F5B-J (B-Mod 2016)", 13, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J, S_KEINE, S_F5B_J, u"Landeplatz", K_F5B_J, K_ZEIT_T_L, &B_F5B_J},
  {u"F5B-J (B-Mod 2015)", 13, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J, S_KEINE, S_F5B_J, u"Landeplatz", K_F5B_J, K_ZEIT_T_L, &B_F5B_J},
  {u"F5B-J (B-Mod 2014)", 7, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J, S_KEINE, S_F5B_J_BONUS, u"Landeplatz", K_F5B_J_BONUS, K_ZEIT_T_L, &B_F5B_J_BONUS},

  {u"F5B-J Bavarian Open", 7, false, ALLE, 1, 2, 0, R_DREI, &P_F5B_J, W_F5B_J_BY, S_KEINE, S_F5B_J_BONUS, u"Landeplatz", K_F5B_J_BONUS, K_ZEIT_T_L, &B_F5B_J_BONUS},
  {u"F5B-J mod. Landung", 9, false, ALLE, 0, 2, 0, R_DREI, &P_F5B_J_MOD, W_F5B_J_MOD, S_NOTEN, S_F5B_J_MOD, u"Landeplatz", K_NOTEN, K_ZEIT_T_L, &B_F5B_J_MOD},
  {u"F3B-E Bavarian Open", 3, false, ALLE, 3, 2, 0, R_DREI, &P_F3B_E_BY, W_F3B_E_BY, S_NOTEN, S_F3B_E_BY, u"Landeplatz", K_NOTEN, K_ZEIT, &B_F3B_E_BY},
  {u"F3B-E B-Mod 99", 2, false, ALLE, 1, 2, 0, R_DREI, &P_F3B_E, W_F3B_E, S_KEINE, S_F3B_E, u"Landeplatz", K_F3B_E, K_ZEIT, &B_F3B_E},
  {u"F3B-e (B. Open/2 Punktr.)", 3, false, ALLE, 2, 2, 0, R_DREI, &P_F3B_E_BY, W_F3B_E_BY, S_NOTEN, S_F3B_E_BY, u"Landeplatz", K_NOTEN, K_ZEIT, &B_F3B_E_BY_2},
  {u"F3J B-Mod 99", 4, false, SPEZIAL_F3J, 1, 0, 0, R_F3J, &P_F3J, W_F3J, S_ABSTAND_M, S_ZEIT_Z, u"Landepunkt", K_ABST_ZEIT_Z, K_ZEIT_Z, &B_F3J_99},
  {u"Oldtimer Funfly", 5, false, ALLE, 0, 2, 0, R_VIER, &P_OLDTIMER, W_OLDTIMER, S_OLDTIMER, S_KEINE, u"Startstelle", K_OLDTIMER, K_LEER, &B_OLDTIMER},
  {u"Oldi Funfly (3 Drchg.)", 5, false, ALLE, 3, 2, 0, R_DREI, &P_KEINE, W_KEINE, S_OLDTIMER, S_KEINE, u"Startstelle", K_OLDTIMER, K_LEER, &B_OLDI_3},
  {u"Oldi Funfly (5 Drchg.)", 5, false, ALLE, 3, 2, 0, R_FUENF, &P_KEINE, W_KEINE, S_OLDTIMER, S_KEINE, u"Startstelle", K_OLDTIMER, K_LEER, &B_OLDI_5},
};
// clang-format on

// --- Building the records -----------------------------------------------------

std::vector<u16> Teile(const char16_t* text, char16_t trenner) {
  std::vector<u16> teile;
  u16 t = text;
  // An empty text yields no parts at all. Any other text yields one more part than it has
  // separators, so "||" becomes three empty strings.
  if (t.empty()) return teile;
  std::size_t anfang = 0;
  for (;;) {
    std::size_t pos = t.find(trenner, anfang);
    // Without a further separator the rest of the text is the last part.
    teile.push_back(t.substr(anfang, pos == u16::npos ? u16::npos : pos - anfang));
    if (pos == u16::npos) break;
    // After a trailing separator this equals the length of the text, which find and substr both
    // accept; the result is a final empty part.
    anfang = pos + 1;
  }
  return teile;
}

// The result always has exactly breite characters. An odd remainder goes to the right: "Zeit
// [min:s]" with 12 characters in a cell of 23 gets 5 blanks on the left and 6 on the right.
u16 Zentriert(const u16& text, std::size_t breite) {
  // Longer text is cut, and returning here also keeps the unsigned subtraction below from wrapping
  // around.
  if (text.size() >= breite) return text.substr(0, breite);
  std::size_t links = (breite - text.size()) / 2;
  return u16(links, u' ') + text + u16(breite - text.size() - links, u' ');
}

// GetListStr in regel.cpp looks for this character around an empty cell, so both definitions must
// stay the same.
constexpr char16_t ZELLTRENNER = u'\u00B3';
constexpr char16_t LINIE = u'\u00C4';
// Stands in the separator line in the same column as ZELLTRENNER in the heading above it.
constexpr char16_t LINIENKREUZ = u'\u00C5';

// Builds a heading line and its separator line from cell texts.
void Kopfzeile(const char16_t* zellen, u16& ueberschrift, u16& trennlinie) {
  // Both targets are cleared first, so a text without parts leaves them empty, and GetListStr then
  // keeps its default line.
  ueberschrift.clear();
  trennlinie.clear();
  std::vector<u16> teile = Teile(zellen, u'|');
  if (teile.empty()) return;
  if (teile.size() == 1) {
    // The min stops the unsigned subtraction at 0, so text longer than 72 characters is kept whole
    // and gets no padding.
    ueberschrift = teile[0] + u16(72 - std::min<std::size_t>(72, teile[0].size()), u' ');
    trennlinie = u16(72, LINIE);
    return;
  }
  // Three cells with two separators make 23 + 23 + 24 + 2 = 72 characters, six cells with five
  // separators 45 + 13 + 5 = 63. The middle width of 23 is fixed in GetListStr as well and must
  // change there too.
  std::vector<std::size_t> breiten;
  if (teile.size() == 3)
    breiten = {23, 23, 24};
  else if (teile.size() == 6)
    breiten = {9, 9, 9, 9, 9, 13};
  else
    throw std::logic_error("Kopfzeile: unerwartete Zellenzahl");
  for (std::size_t i = 0; i < teile.size(); ++i) {
    // Separators stand only between cells, never at the edges; one character goes into each line,
    // so the columns stay aligned.
    if (i > 0) {
      ueberschrift += ZELLTRENNER;
      trennlinie += LINIENKREUZ;
    }
    // Both lines grow by the same cell width, whatever the length of the text, because Zentriert
    // pads or cuts it.
    ueberschrift += Zentriert(teile[i], breiten[i]);
    trennlinie += u16(breiten[i], LINIE);
  }
}

// N comes from the array passed in, 16 for judge values and 6 for round values. S_ZEIT_HOEHE sets
// labels 1 and 2, leaves the others at "-" and returns 2.
template <int N> int Beschriften(Feld<u16, 1, N>& bezeichner, const char16_t* spalten) {
  std::vector<u16> teile = Teile(spalten, u'|');
  // Checked before writing, as a further label would fall outside the array.
  if (teile.size() > static_cast<std::size_t>(N))
    throw std::logic_error("Beschriften: zu viele Spalten");
  // Marks the unused columns; the labels given are written over the front ones afterwards.
  bezeichner.fill(u"-");
  // The parts count from 0 but the label array from 1, hence the shift by one.
  for (std::size_t i = 0; i < teile.size(); ++i)
    bezeichner[static_cast<int>(i) + 1] = teile[i];
  // Stored as Anzahl by Baue, so the count follows from the label text and is not kept a second
  // time.
  return static_cast<int>(teile.size());
}

// Turns one table row into a full record and throws logic_error when texts and panel do not fit
// together, so a slip in the table shows as soon as the catalogue is first needed.
RegelType Baue(const Zeile& z) {
  RegelType r;
  r.Name = z.Name;
  r.EdvNr = z.EdvNr;
  r.AnzGewerteteDurchg = z.AnzGewerteteDurchg;
  r.PermntNullDurchg = z.PermntNullDurchg;
  // The same in every entry, replacing the record's own default of 6; the number of rounds follows
  // from RegelDefaultDurchg when the rule is applied.
  r.AnzDurchgaenge = 0;
  r.AnzPunktrichter = z.AnzPunktrichter;
  // Replaces the default of 10 groups, again for every entry.
  r.AnzGruppen = 1;
  r.Gruppenstart = z.Gruppenstart;
  r.Aktiv = z.Aktiv;

  std::vector<u16> werte = Teile(z.Defaults, u' ');
  // Moves on only at input rows. For F5J the first row is a heading and takes nothing, rows 2 and
  // 3 take 600 and 660, and row 11, after the heading in row 10, takes 200.
  std::size_t naechster = 0;
  for (int i = 1; i <= MAX_REGEL_PARAMETER; ++i) {
    // The panel is a std::array counted from 0, while the record's arrays start at 1.
    const PanelZeile& p = (*z.Parameter)[static_cast<std::size_t>(i - 1)];
    r.ParameterWettb.ParaNr[i] = p.ParaNr;
    r.ParameterWettb.Bezeichner[i] = p.Bezeichner;
    // Headings and hidden rows keep this "0"; input rows replace it just below.
    r.ParameterWettb.DefaultWert[i] = u"0";
    if (p.ParaNr != 0) {
      // Tested before the access, since there may be fewer values than input rows.
      if (naechster >= werte.size()) throw std::logic_error("Regelkatalog: Vorgabe fehlt");
      r.ParameterWettb.DefaultWert[i] = werte[naechster++];
    }
  }
  // Values left over are an error too. This also catches a doubled blank in the defaults, because
  // Teile makes an extra empty part of it.
  if (naechster != werte.size()) throw std::logic_error("Regelkatalog: Vorgabe zu viel");

  // The label count is the number of values to enter, which GetRegelParameterAnzahl later returns.
  r.ParameterPunktr.Anzahl = Beschriften(r.ParameterPunktr.Bezeichner, z.Punktr);
  r.ParameterDurchg.Anzahl = Beschriften(r.ParameterDurchg.Bezeichner, z.Durchgang);

  int zeile = 0;
  for (const char16_t* t : *z.Beschreibung) {
    if (++zeile > MAX_REGEL_BESCHREIBUNG) throw std::logic_error("Regelkatalog: Text zu lang");
    r.Beschreibung[zeile] = t;
  }

  // Assigned one by one, so the order of the fields in the two structs may differ without mixing
  // up values.
  r.RegelDefaultDurchg.AnzVorrunden = z.Durchg.AnzVorrunden;
  r.RegelDefaultDurchg.AnzahlStreicher = z.Durchg.AnzahlStreicher;
  r.RegelDefaultDurchg.AnzSeniorenFlyOff = z.Durchg.AnzSeniorenFlyOff;
  r.RegelDefaultDurchg.AnzahlJugFlyOff = z.Durchg.AnzahlJugFlyOff;
  r.RegelDefaultDurchg.AnzTeilnGruppe = z.Durchg.AnzTeilnGruppe;
  r.RegelDefaultDurchg.AnzTeilnInEndRunde = z.Durchg.AnzTeilnInEndRunde;
  r.RegelDefaultDurchg.AnzJugInEndRunde = z.Durchg.AnzJugInEndRunde;

  // Each call fills a heading and the separator line that belongs to it. GetContentOfRegelDat
  // later hands these four texts out by key.
  Kopfzeile(z.KopfPunktr, r.UeberschrPunktr, r.TrennliniePunktr);
  Kopfzeile(z.KopfZeitn, r.UeberschrZeitn, r.TrennlinieZeitn);
  r.StartplatzStr = z.StartplatzStr;
  return r;
}

} // namespace

const std::vector<RegelType>& RegelListe() {
  // Built on the first call and only once, even with several threads. The vector never changes
  // afterwards, so references and pointers to its entries stay valid. If Baue throws, nothing is
  // stored and the next call tries again.
  static const std::vector<RegelType> liste = [] {
    std::vector<RegelType> l;
    l.reserve(ANZAHL_REGELN);
    // Table order becomes catalogue order, with row n at index n - 1. A table with fewer than
    // ANZAHL_REGELN rows would still compile and leave rows of null pointers for Baue, so the
    // constant must match the number of rows.
    for (const Zeile& z : KATALOG)
      l.push_back(Baue(z));
    return l;
  }();
  return liste;
}
