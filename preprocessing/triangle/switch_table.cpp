/*
 * Holds the descriptions of the mesher's switches and finds the position of a switch letter. The
 * descriptions are plain text and steer nothing; the lookup searches kTriangleSwitchLetters, not
 * the descriptions. CheckSwitchLine relies on that lookup to refuse unknown characters, and
 * MesherSwitchesFor walks the same letters to order its output.
 */
#include "preprocessing/triangle/switch_table.h"

namespace morvis {

// Each item holds the letter, an English text and the text in Russian; where there is no Russian
// wording the English one stands in both places. Case matters: a bounds the area while A passes on
// region attributes, and p, e, n, o, i, s, c, q and v also have a capital with another meaning.
const std::array<TriangleSwitchItem, kTriangleSwitchCount>& TriangleSwitchItems() {
  // Built once, on the first call, and shared by later callers, who get a reference to the same
  // constant array. A row too many does not compile, but a missing row would leave an empty item
  // at the end, so kTriangleSwitchCount must change together with the rows.
  static const std::array<TriangleSwitchItem, kTriangleSwitchCount> items = {{
      {'p', "Triangulates a Planar Straight Line Graph (.poly file)",
       "Триангулировать область, заданную в виде плоского линейного графа  (.poly file)"},
      {'r', "Refines a previously generated mesh", "Refines a previously generated mesh"},
      {'q', "Quality mesh generation. A minimum angle may be specified.",
       "Качественная генерация сетки. Можно указать минимальный угол для элемента"},
      {'a', "Applies a maximum triangle area constraint.",
       "Различать максмальную площадь элемента для каждой области."},
      {'A', "Applies attributes to identify elements in certain regions.",
       "Applies attributes to identify elements in certain regions."},
      {'c', "Encloses the convex hull with segments.", "Encloses the convex hull with segments."},
      {'e', "Generates an edge list.", "Генерировать список ребер"},
      {'v', "Generates a Voronoi diagram.", "Генерировать диаграмму Вороного"},
      {'n', "Generates a list of triangle neighbors.", "Generates a list of triangle neighbors."},
      {'g', "Generates an .off file for GeomView", "Генерировать файл в формате .off  для GeomView"},
      {'B', "Supresses output of boundary information", "Supresses output of boundary information"},
      {'P', "Supresses output of .poly file.", "Supresses output of .poly file."},
      {'N', "Supresses output of .node file.", "Supresses output of .node file."},
      {'E', "Supresses output of .ele file.", "Supresses output of .ele file."},
      {'I', "Supresses mesh iteration numbers.", "Supresses mesh iteration numbers."},
      {'O', "Ignores holes in .poly file.", "Игнорировать отверстия, заданные в .poly-файле"},
      {'X', "Supresses use of exact arithmetic.", "Отключить использование точной арифметики"},
      {'z', "Numbers all items starting from zero (rather than one).",
       "Нумеровать все элементы с нуля (а не с единицы)."},
      {'o', "Generates second-order subparametric elements.",
       "Generates second-order subparametric elements."},
      {'Y', "Supresses boundary segment splitting.", "Supresses boundary segment splitting."},
      {'S', "Specifies maximum number of added Steiner points.",
       "Указать максимальное количество точек Штейнера."},
      {'i', "Uses incremental method, rather than divide-and-conquer.",
       "Использовать инкрементный метод, вместо делительного."},
      {'F', "Uses Fortune's sweepline algorithm, rather than alternating cuts.",
       "Uses Fortune's sweepline algorithm, rather than alternating cuts."},
      {'l', "Uses vertical cuts only, rather than alternating cuts.",
       "Uses vertical cuts only, rather than alternating cuts."},
      {'s', "Force segments into mesh by splitting (instead of using CDT).",
       "Force segments into mesh by splitting (instead of using CDT)."},
      {'C', "Check consistency of final mesh.", "Check consistency of final mesh."},
      {'Q', "Quiet: No terminal output except errors.",
       "\"Тихий\" режим: Никакого вывода ни экран, кроме сообщений об ошибках."},
      {'V', "Verbose: Detailed information on what I'm doing.",
       "Verbose: Detailed information on what I'm doing."},
      {'h', "Help: Detailed instructions for Triangle.",
       "Справка: Подробные инструкции к модулю \"Triangle\"."},
  }};
  return items;
}

// The result is a position in kTriangleSwitchLetters, or -1 for a character not in it. It fits the
// array above only while both keep the same order, so a switch added or moved in one must be added
// or moved in the other.
int TriangleSwitchIndex(char letter) {
  const size_t position = kTriangleSwitchLetters.find(letter);
  return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

}  // namespace morvis
