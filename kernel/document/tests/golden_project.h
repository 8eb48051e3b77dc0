#pragma once
// A 5.0 project file written by hand from the format's layouts: a LAYERS task
// of two areas side by side (left one with a square hole, right one with a
// Bezier side), loads and local axes on vertices, a time function and
// another potential at its second end on an edge, time and frequency
// intervals, two layers, a description with an empty line and a "$" line,
// and logs with a "$R=..." line. Texts are UTF-8 here; the file itself is
// Windows-1251 with CR LF line ends.
#include <string>
#include <vector>

namespace morvis::golden {

// One 23-column real zero, and runs of them each followed by a blank.
#define GZ " 0.00000000000000E+0000"
#define GZ_ GZ " "
#define GZ8_ GZ_ GZ_ GZ_ GZ_ GZ_ GZ_ GZ_ GZ_
#define GZ11_ GZ8_ GZ_ GZ_ GZ_
#define GNONE6 "-1 -1 -1 -1 -1 -1 "
#define GNONE24 GNONE6 GNONE6 GNONE6 GNONE6
// A straight edge without conditions: number, ends, kind, 22 reals, the
// switches and kinds, acoustic kind, HARDWALL, two impedances, no functions.
#define GPLAIN_EDGE(n, a, b) n " " a " " b " 0 " GZ11_ GZ11_ "0 0 0 0 0 0 0 0 FALSE " GZ_ GZ_ GNONE24
#define GNONE_BLOCKS "None_coefficients", "None_coefficients", "None_coefficients", \
                     "None_coefficients", "None_coefficients", "None_coefficients"

inline const std::vector<std::string> kProjectLines = {
    "Shape Description",
    "5.0",
    "$TaskType",
    "STATPLANE",
    "$LayerMode",
    "LAYERS",
    "$Vertex",
    "10",
    "1 " GZ_ GZ_ GZ_ GZ8_ "1 1 0 0",
    "2  1.00000000000000E+0001 " GZ_ GZ_ GZ8_ "0 0 0 0",
    "3  2.00000000000000E+0001 " GZ_ GZ_ GZ8_ "0 0 0 0",
    "4  2.00000000000000E+0001  1.00000000000000E+0001 " GZ_ GZ_ GZ_ "-5.50000000000000E+0000 " GZ_ GZ_ GZ_
    " 1.25000000000000E+0000 " GZ_ "0 0 2 0",
    "5  1.00000000000000E+0001  1.00000000000000E+0001 " GZ_ GZ8_ "0 0 0 0",
    "6 " GZ_ " 1.00000000000000E+0001 " GZ_ GZ8_ "0 0 0 0",
    "7  3.00000000000000E+0000  3.00000000000000E+0000 " GZ_ GZ8_ "0 0 0 0",
    "8  6.00000000000000E+0000  3.00000000000000E+0000 " GZ_ GZ8_ "0 0 0 0",
    "9  6.00000000000000E+0000  6.00000000000000E+0000 " GZ_ GZ8_ "0 0 0 0",
    "10  3.00000000000000E+0000  6.00000000000000E+0000 " GZ_ GZ8_ "0 0 0 0",
    "$TimeIntervals",
    "2",
    // The output step of one interval runs straight into the next start.
    GZ "  1.00000000000000E-0003 100 10 1.00000000000000E-0003  2.00000000000000E-0003 50 5",
    "$OmegaIntervals",
    "1",
    " 1.00000000000000E+0003  2.00000000000000E+0003 10 1",
    "$Edge",
    "11",
    "1 1 2 0  1.00000000000000E-0006  2.00000000000000E-0006 " GZ_ GZ_ " 1.00000000000000E+0002 " GZ_ GZ_ GZ_ GZ_
    GZ_ GZ_ GZ11_ "0 1 0 1 0 0 0 0 FALSE " GZ_ GZ_ "0 1 2 3 " GNONE6 GNONE6 GNONE6 "-1 -1 ",
    "Saving_coefficients",
    " 1.00000000000000E+0000  2.00000000000000E+0000 ",
    GZ_ " 5.00000000000000E-0001 ",
    " 5.00000000000000E+0001  6.00000000000000E+0001 ",
    GZ_ GZ_,
    "None_coefficients", "None_coefficients", "None_coefficients", "None_coefficients", "None_coefficients",
    GPLAIN_EDGE("2", "2", "3"),
    GNONE_BLOCKS,
    "3 3 4 2 " GZ11_ GZ11_ "0 0 0 0 0 0 0 2 TRUE  1.50000000000000E+0006  1.50000000000000E+0006 " GNONE24
    " 2.50000000000000E+0001  2.50000000000000E+0000  2.50000000000000E+0001  7.50000000000000E+0000 8",
    GNONE_BLOCKS,
    GPLAIN_EDGE("4", "4", "5"),
    GNONE_BLOCKS,
    GPLAIN_EDGE("5", "5", "6"),
    GNONE_BLOCKS,
    GPLAIN_EDGE("6", "6", "1"),
    GNONE_BLOCKS,
    GPLAIN_EDGE("7", "2", "5"),
    GNONE_BLOCKS,
    GPLAIN_EDGE("8", "7", "8"),
    GNONE_BLOCKS,
    GPLAIN_EDGE("9", "8", "9"),
    GNONE_BLOCKS,
    GPLAIN_EDGE("10", "9", "10"),
    GNONE_BLOCKS,
    GPLAIN_EDGE("11", "10", "7"),
    GNONE_BLOCKS,
    "$Holes",
    "1",
    " 4.50000000000000E+0000  4.50000000000000E+0000 " GZ,
    "$Areas",
    "2",
    " 1.00000000000000E+0000  1.00000000000000E+0000 " GZ_ " 2.50000000000000E+0000 1 1 0 1 0 0 255 "
    "\"Пьезо слой\" \"PZT-4\"",
    " 1.50000000000000E+0001  5.00000000000000E+0000 " GZ_ " 1.00000000000000E+0001 1 1 0 0 0 0 65280 "
    "\"Steel plate\" \"Сталь ст.3\"",
    "$Layers",
    "2",
    " 1.00000000000000E+0000 2.50000000000000E+0000",
    "$Description",
    "Тестовый проект",
    "\\",
    "\\$ сумма = 5 {не комментарий",
    "Конец описания",
    "",
    "$TaskId",
    "43200000 739000",
    "$UndoLevel",
    "3",
    "3",
    "$CommandLog",
    "DEF,A,5",
    "\\$R=EVAL,A*2",
    "KPS,1,2",
    "",
    "$UndoLog",
    "UNDEF,A",
    "#force",
    "",
    "$FileName",
    "demo.sdo",
    // The line readers skip starts this program's own sections: here edge
    // 1's potential at its second end, which its line cannot hold.
    "$PhiS2",
    "1",
    "1  7.50000000000000E+0001 -2.50000000000000E+0000",
    "$VertexAxes",
    "1",
    "2 1  1.00000000000000E+0000 " GZ " 1",
    "$AreaAngles",
    "1",
    "2  5.00000000000000E-0001",
    "$SubLayers",
    "2",
    "3 0",
    "$Units",
    "MM",
};

#undef GZ
#undef GZ_
#undef GZ8_
#undef GZ11_
#undef GNONE6
#undef GNONE24
#undef GPLAIN_EDGE
#undef GNONE_BLOCKS

/// The lines joined with CR LF (UTF-8).
inline std::string ProjectText() {
  std::string text;
  for (const std::string& line : kProjectLines) text += line + "\r\n";
  return text;
}

}  // namespace morvis::golden
