/*
 * Turns the boundary model into brep_v2.0 text in one pass: a padded header, then bracketed lists
 * of points, vertices, edges, triangles and last the triangles reached from the volumes. Entries
 * refer to one another by list index, through names such as вершина3 or ребро5, so the loops start
 * at 0 and skip no record. The writer converts the finished UTF-8 text to Windows-1251 before
 * replacing the file, and turns a standard exception into false.
 */
#include "preprocessing/export/qmg_export.h"

#include <exception>
#include <string_view>

#include "kernel/document/project/object_2d.h"
#include "platform/case_path.h"
#include "platform/cp1251.h"
#include "platform/file_replace.h"
#include "platform/number_text.h"

namespace morvis {
namespace {

constexpr std::string_view kQmgEol = "\r\n";
constexpr size_t kQmgHeaderWidth = 82;
constexpr size_t kQmgCoordinateWidth = 25;

// Skips UTF-8 continuation bytes (10xxxxxx), so "контур" counts as 6 although it takes 12 bytes.
size_t CountCharacters(std::string_view utf8) {
  size_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Header lines are padded to a fixed width in characters (one byte each in
// the file's code page).
void AppendPaddedHeaderLine(std::string& text, std::string_view line) {
  text += line;
  const size_t n = CountCharacters(line);
  // A longer line goes out whole and unpadded; the test also keeps the unsigned subtraction from
  // wrapping.
  if (n < kQmgHeaderWidth) text.append(kQmgHeaderWidth - n, ' ');
  text += kQmgEol;
}

// 19 decimals right-aligned in 25 columns. A value that fills the columns
// would run into its neighbour, so it gets one blank in front.
std::string QmgCoordinate(long double value) {
  // 1.5 gives 21 characters and gets 4 blanks; 12345.5 gives 25 and still gets one, making 26.
  std::string number = FormatFixed(value, 19);
  if (number.size() >= kQmgCoordinateWidth) return " " + number;
  return std::string(kQmgCoordinateWidth - number.size(), ' ') + number;
}

}  // namespace

std::string FormatQmgBrepText(Object_2D& document) {
  std::string text;
  AppendPaddedHeaderLine(text, "# MORVIS/QMG - исходная геометрия");
  AppendPaddedHeaderLine(text, "");
  AppendPaddedHeaderLine(text, "# Объявление контура и его встроенной и подлинной размерности");
  AppendPaddedHeaderLine(text, "brep_v2.0 3 3");
  AppendPaddedHeaderLine(text, "");
  text += "# Необязательная глобальная пара \"свойство-значение\" (можно скобки оставить пустыми)";
  text += kQmgEol;
  AppendPaddedHeaderLine(text, "");
  text += "(geo_global_id  morvis)";
  text += kQmgEol;

  const Vertex_List& vertices = document.Vertices;
  text += "(\r\n";
  for (int i = 0; i < vertices.Count(); ++i) {
    const Point3 p = vertices.GetPoint(i);
    text += QmgCoordinate(p.x) + QmgCoordinate(p.y) + QmgCoordinate(p.z) + std::string(kQmgEol);
  }
  text += ")\r\n(\r\n";
  // Names each point of the list above and ties the name to it by index, so both loops must cover
  // the same range.
  for (int i = 0; i < vertices.Count(); ++i) {
    const std::string n = std::to_string(i);
    text += " вершина" + n + " () () () ( (vertex " + n + " ) )\r\n";
  }

  Edge_List& edges = document.Edges;
  text += ")\r\n(\r\n";
  for (int i = 0; i < edges.Count(); ++i) {
    const EdgeData* edge = edges.GetItem(i);
    const std::string a = std::to_string(edge->V1), b = std::to_string(edge->V2);
    // Edge 5 from vertex 2 to 3 reads "ребро5 () (вершина2 вершина3) () ((bezier_curve 1 2 3))".
    text += " ребро" + std::to_string(i) + " () (вершина" + a + " вершина" + b + ") () ((bezier_curve 1 " + a +
            " " + b + "))\r\n";
  }

  const Triangle_List& triangles = document.Triangles;
  text += ")\r\n(\r\n";
  for (int i = 0; i < triangles.Count(); ++i) {
    const TriangleData* t = triangles.GetItem(i);
    const std::string n1 = std::to_string(t->N1), n2 = std::to_string(t->N2), n3 = std::to_string(t->N3);
    // The patch is written with four corners, so a triangle repeats its third: nodes 4, 5, 6 give
    // "4 5 6 6".
    text += " треуг" + std::to_string(i) + " () (ребро" + std::to_string(edges.FindEdge(t->N1, t->N2, false)) +
            " ребро" + std::to_string(edges.FindEdge(t->N1, t->N3, false)) + " ребро" +
            std::to_string(edges.FindEdge(t->N3, t->N2, false)) + ") ((bezier_quad 1 1 " + n1 + " " + n2 + " " +
            n3 + " " + n3 + " ))\r\n";
  }

  text += ")\r\n(\r\n";
  // Goes from volume to surface numbers, to the groups of a surface, to their triangle indices.
  // Nothing filters repeats: a triangle reached through two volumes is written twice.
  for (int v = 0; v < document.Volumes.Count(); ++v) {
    for (const std::int32_t s : document.Volumes.GetItem(v)->Surfaces()) {
      const tSurface* surface = document.Surfaces.GetItem(s);
      for (int m = 0; m < surface->Count(); ++m)
        for (const std::int32_t t : surface->GetItem(m)->Members()) text += " треуг" + std::to_string(t) + " \r\n";
    }
  }
  text += ")\r\n";
  return text;
}

bool WriteQmgBrepFile(Object_2D& document, const std::filesystem::path& file) {
  // Beside and renamed: a failure keeps the file as it was.
  try {
    return static_cast<bool>(ReplaceFileContents(file, Utf8ToCp1251(FormatQmgBrepText(document))));
  } catch (const std::exception&) {
    return false;  // an index fault in the model
  }
}

}  // namespace morvis
