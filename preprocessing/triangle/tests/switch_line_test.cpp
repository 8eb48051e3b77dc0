// The mesher's switch line: numbers, the strict check, and what is handed on.
#include "preprocessing/triangle/switch_line.h"

#include <gtest/gtest.h>

#include "preprocessing/triangle/switch_table.h"

namespace morvis {
namespace {

// Checks the switch list and the path a switch line takes. CheckSwitchLine splits the line into
// letters with their number texts or refuses it with a message, and MesherSwitchesFor turns an
// accepted check into the string the library gets, together with the letters it dropped and added.
// The number formatting and the fixed line of the layered export, which produce such text, are
// checked on their own. The expected switches come out in list order, so the order of the list
// matters beyond the editor.
TEST(SwitchTable, TwentyNineLettersInTheirOrder) {
  const auto& items = TriangleSwitchItems();
  for (int i = 0; i < kTriangleSwitchCount; ++i) {
    EXPECT_EQ(items[i].letter, kTriangleSwitchLetters[i]);
    EXPECT_EQ(TriangleSwitchIndex(items[i].letter), i);
  }
  EXPECT_EQ(items[17].russian, "Нумеровать все элементы с нуля (а не с единицы).");
  EXPECT_EQ(items[26].russian, "\"Тихий\" режим: Никакого вывода ни экран, кроме сообщений об ошибках.");
  EXPECT_EQ(TriangleSwitchIndex('x'), -1);
  // 'z' is in the list at 17; its capital is not.
  EXPECT_EQ(TriangleSwitchIndex('Z'), -1);
}

TEST(SwitchLine, FormatSwitchNumber) {
  struct Case {
    double value;
    const char* text;
  };
  // Numbers are written without an exponent, because e is a switch of its own: "a1e-30" is refused
  // below. Trailing zeros go, and a value as small as 1e-12 comes out as "0".
  for (const Case& c : {Case{30, "30"}, Case{0.05, "0.05"}, Case{28.5, "28.5"}, Case{0, "0"}, Case{100, "100"},
                        Case{1e-10, "0.0000000001"}, Case{1e-12, "0"}, Case{-2.5, "-2.5"}, Case{1e14, "100000000000000"}})
    EXPECT_EQ(FormatSwitchNumber(c.value), c.text) << c.value;
}

TEST(SwitchLine, FixedSetOfTheLayeredExport) {
  // The arguments are the minimum angle, the maximum area and the number of Steiner points. The
  // second, bare a asks for the per-region areas next to the common bound.
  EXPECT_EQ(BuildFixedSwitchLine(15, 100, 0), "-p-q15-a100-a-A-e-n-I-S0");
  EXPECT_EQ(BuildFixedSwitchLine(28.5, 0.05, 12), "-p-q28.5-a0.05-a-A-e-n-I-S12");
}

TEST(SwitchLine, GoodLinesAndTheirNumbers) {
  const SwitchLineCheck check = CheckSwitchLine("-p-q28.5-a0.5-a-A-e-n");
  ASSERT_TRUE(check.ok) << check.message;
  EXPECT_EQ(check.min_angle, 28.5);
  EXPECT_EQ(check.max_area, 0.5);
  EXPECT_FALSE(check.steiner_points);
  ASSERT_EQ(check.tokens.size(), 7u);
  // Tokens keep the order of the line: p, q28.5, a0.5, a. The fourth is the bare a, whose number
  // text is empty.
  EXPECT_EQ(check.tokens[3].letter, 'a');
  EXPECT_EQ(check.tokens[3].number, "");

  // Dashes and spaces are optional, an empty line passes, and 34 is the largest angle accepted.
  for (const char* line : {"", "-p", "pezY", "-p -q -a -A -e", "-p-q0-S0", "-p-q34", "-p-S12-Q-V"})
    EXPECT_TRUE(CheckSwitchLine(line).ok) << line << ": " << CheckSwitchLine(line).message;
}

TEST(SwitchLine, LinesTheMesherCouldMisreadOrLoopOnAreRefused) {
  struct Case {
    const char* line;
    const char* message_part;
  };
  // A dash separates switches and is never a minus sign: "-a-1" is a bare a followed by an unknown
  // switch "1". Repeating a is refused only when both carry a number, as in "-a5-a7"; "-a0.5-a"
  // passed above.
  const Case cases[] = {
      {"-p-a0-a-A-e", "Максимальная площадь элемента (ключ a) должна быть больше нуля: 0"},
      {"-p-a0.000-a", "должна быть больше нуля"},
      {"-p-a-1", "Неизвестный ключ триангуляции \"1\""},
      {"-p-a1e-30", "Неверное число после ключа a: 1e"},
      {"-p-q60", "Минимальный угол (ключ q) должен быть от 0 до 34 градусов: 60"},
      {"-p-q45-a0.1", "на практике не достигает"},  // grows until the memory runs out
      {"-p-q34.01", "от 0 до 34 градусов: 34.01"},
      {"-p-q1.2.3", "Неверное число после ключа q: 1.2.3"},
      {"-p-q30x", "Неверное число после ключа q: 30x"},
      {"-p-S2.5", "Число точек Штейнера (ключ S) должно быть целым неотрицательным: 2.5"},
      {"-p-S99999999999", "ключ S"},
      {"-p-x-A", "Неизвестный ключ триангуляции \"x\" в строке ключей: -p-x-A"},
      {"-p-D", "\"D\""},  // a Triangle switch the editor does not offer
      {"-p;rm", "\";\""},
      {"-a5-a7", "Число после ключа a указано дважды"},
      {"-p-q.", "Неверное число после ключа q: ."},
      {"-p-a000000000000000000000000000000000001", "Неверное число после ключа a"},  // longer than the mesher takes
  };
  for (const Case& c : cases) {
    const SwitchLineCheck check = CheckSwitchLine(c.line);
    EXPECT_FALSE(check.ok) << c.line;
    EXPECT_NE(check.message.find(c.message_part), std::string::npos) << c.line << " -> " << check.message;
  }
}

TEST(SwitchLine, WhatTheMesherIsGiven) {
  struct Case {
    const char* line;
    const char* switches;
    const char* dropped;
    const char* added;
  };
  // Each result contains p, A and e, and those missing from the line are reported as added. For
  // "pezY", p, e and Y stay, z is dropped and A is added, which gives "pAeY". A numbered a goes
  // before the bare one, so "-a-a2" becomes "a2a". The last area, 1e-14, would turn into 0 through
  // FormatSwitchNumber, so the token's own text has to be passed on.
  const Case cases[] = {
      {"-p-q28.5-a0.5-a-A-e-n", "pq28.5a0.5aAen", "", ""},
      {"", "pAe", "", "pAe"},
      {"pezY", "pAeY", "z", "A"},
      {"-p-a-A-e", "paAe", "", ""},          // per-region areas only
      {"-p-a2-A-e", "pa2Ae", "", ""},        // one bound for all, no per-region areas
      {"-a-a2", "pa2aAe", "", "pAe"},        // the order in the line does not matter
      {"-p-r-c-v-g-B-N-E-z-o-h-A-e", "pAe", "rcvgBNEzoh", ""},
      {"-p-q-A-e-S7-Q-V-I-O-X-Y-i-F-l-s-C-P-n", "pqAenPIOXYS7iFlsCQV", "", ""},
      {"-p-a0.00000000000001-A-e", "pa0.00000000000001Ae", "", ""},  // the text as written, not rounded
  };
  for (const Case& c : cases) {
    const SwitchLineCheck check = CheckSwitchLine(c.line);
    // MesherSwitchesFor is given only checks that passed, so a refused line ends the test here.
    ASSERT_TRUE(check.ok) << c.line << ": " << check.message;
    const MesherSwitches mesher = MesherSwitchesFor(check);
    EXPECT_EQ(mesher.switches, c.switches) << c.line;
    EXPECT_EQ(mesher.dropped, c.dropped) << c.line;
    EXPECT_EQ(mesher.added, c.added) << c.line;
  }
}

}  // namespace
}  // namespace morvis
