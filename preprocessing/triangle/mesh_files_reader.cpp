/*
 * Parses the node, edge and element files in turn into one mesh, stopping at the first fault with
 * a message for the user. Each file is loaded whole, its header is checked, and then its records
 * are read one by one through small helpers that return false once they have set the message. The
 * order matters: edges are checked against the nodes already read, and triangles against those
 * nodes and the edge numbers gathered from the edge file. A failure at any stage discards the
 * whole mesh.
 */
#include "preprocessing/triangle/mesh_files_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

#include "platform/case_path.h"
#include "platform/format_text.h"
#include "preprocessing/triangle/mesh_files_writer.h"
#include "preprocessing/triangle/record_reader.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// A larger count in a header is refused as bad data; the limit also keeps the int record counters
// far from overflow.
constexpr int kMaxCount = 100'000'000;

// An edge's two nodes in either order as one key.
uint64_t EdgeKey(int a, int b) {
  // Sorting makes the key independent of direction: (7, 3) and (3, 7) both give 3 in the high half
  // and 7 in the low half.
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Serves one read only, since Read moves the result out. The helpers work on the current file's
// name, text and record reader, which Open replaces together.
class MeshFilesParser {
 public:
  MeshFilesParser(const fs::path& folder, std::string_view base) : folder_(folder), base_(base) {}

  MeshFilesRead Read() {
    // The && chain fixes the order and stops at the first failure, so the message is that of the
    // first faulty file.
    result_.ok = Nodes() && Edges() && Triangles();
    if (!result_.ok) result_.mesh = {};
    return std::move(result_);
  }

 private:
  // Opens the next file; false with the access message when it cannot.
  bool Open(std::string_view extension) {
    name_ = base_ + std::string(extension);
    std::optional<std::string> text;
    // A name that matches several files differing only in case leaves the text empty and is
    // reported like a file that cannot be opened.
    try {
      text = ReadFileNoCase(folder_ / name_);
    } catch (const AmbiguousPathError&) {
    }
    if (!text) return Fail("Ошибка доступа к файлу " + name_);
    text_ = std::move(*text);
    // The reader is rebuilt after the text has been replaced, so it starts at the new file's first
    // record.
    records_.emplace(text_);
    return true;
  }
  bool Fail(std::string message) {
    result_.message = std::move(message);
    return false;
  }
  // A record that is missing, short or holds a field of the wrong kind.
  bool ReadFailure(int record) {
    if (name_ == base_ + std::string(kElementExtension))
      return Fail(FormatText("Файл преждевременно закончился: %s номер строки:%d", {name_, record}));
    return Fail("Файл преждевременно закончился: " + name_);
  }
  bool BadData(int record, const std::string& detail) {
    return Fail(FormatText("Неверные данные в файле %s номер строки:%d (%s)", {name_, record, detail}));
  }
  // Advances to the next record, so call it once per record and before any field helper. Fields
  // beyond the minimum are accepted.
  bool Record(size_t min_fields, int record) {
    if (!records_->Next() || records_->size() < min_fields) return ReadFailure(record);
    return true;
  }
  bool Int(size_t field, int& value, int record) {
    if (field < records_->size() && ParseIntField((*records_)[field], value)) return true;
    return ReadFailure(record);
  }
  bool Real(size_t field, double& value, int record) {
    if (field < records_->size() && ParseRealField((*records_)[field], value)) return true;
    return ReadFailure(record);
  }
  // Header "count [second [third [fourth]]]" with the given defaults.
  bool Header(std::array<int, 4>& values, const char* what) {
    if (!Record(1, 0)) return false;
    // Fields left out keep the caller's defaults: a node header of just "5" leaves the marker
    // count at 0, which Nodes then refuses, while "5 2 0 1" passes.
    for (size_t i = 0; i < values.size() && i < records_->size(); ++i)
      if (!Int(i, values[i], 0)) return false;
    if (values[0] < 0 || values[0] > kMaxCount) return BadData(0, FormatText("число %s: %d", {what, values[0]}));
    return true;
  }
  // Refusing gaps and reordering is what lets a record's number serve as its array position plus
  // one.
  bool Numbered(int record) {
    int number = 0;
    if (!Int(0, number, record)) return false;
    if (number != record) return BadData(record, FormatText("ожидался номер %d, а не %d", {record, number}));
    return true;
  }
  // Valid only after Nodes has succeeded, because the range comes from the nodes stored so far.
  bool NodeRef(size_t field, int& node, int record) {
    if (!Int(field, node, record)) return false;
    const int count = static_cast<int>(result_.mesh.nodes.size());
    if (node < 1 || node > count)
      return BadData(record, FormatText("узел %d, а узлы занумерованы от 1 до %d", {node, count}));
    return true;
  }
  // Bounds memory by the text really present, not by the header's claim: a count of 100000000 in a
  // 100-byte file reserves 51 entries. The vectors still grow if more are needed.
  size_t Reserve(int count) const { return std::min<size_t>(static_cast<size_t>(count), text_.size() / 2 + 1); }

  bool Nodes();
  bool Edges();
  bool Triangles();

  fs::path folder_;
  std::string base_;
  std::string name_;
  std::string text_;
  std::optional<RecordReader> records_;
  MeshFilesRead result_;
  // Edge number, counted from 1, by EdgeKey; filled by Edges and looked up by Triangles.
  std::unordered_map<uint64_t, int> edge_numbers_;
};

bool MeshFilesParser::Nodes() {
  if (!Open(kNodeExtension)) return false;
  std::array<int, 4> header{0, 2, 0, 0};  // count, dimension, attributes, markers
  if (!Header(header, "узлов")) return false;
  const int count = header[0];
  const int dimension = header[1];
  const int attributes = header[2];
  const int markers = header[3];
  if (dimension != 2) return BadData(0, FormatText("размерность %d вместо 2", {dimension}));
  if (attributes < 0 || attributes > 1000) return BadData(0, FormatText("число признаков %d", {attributes}));
  if (markers != 1) return BadData(0, "нужен один граничный маркер у каждого узла");

  // Number, x and y take fields 0 to 2 and the attributes follow, so with two attributes the
  // marker is field 5 and a record needs six fields.
  const size_t marker_field = 3 + static_cast<size_t>(attributes);
  auto& nodes = result_.mesh.nodes;
  nodes.reserve(Reserve(count));
  for (int k = 1; k <= count; ++k) {
    MeshNode node;
    if (!Record(marker_field + 1, k) || !Numbered(k) || !Real(1, node.x, k) || !Real(2, node.y, k) ||
        !Int(marker_field, node.marker, k))
      return false;
    nodes.push_back(node);
  }
  return true;
}

bool MeshFilesParser::Edges() {
  if (!Open(kEdgeExtension)) return false;
  std::array<int, 4> header{0, 0, 0, 0};  // count, markers
  if (!Header(header, "ребер")) return false;
  const int count = header[0];
  if (header[1] != 1) return BadData(0, "нужен граничный маркер у каждого ребра");

  auto& edges = result_.mesh.edges;
  edges.reserve(Reserve(count));
  edge_numbers_.reserve(Reserve(count));
  for (int g = 1; g <= count; ++g) {
    MeshEdge edge;
    if (!Record(4, g) || !Numbered(g) || !NodeRef(1, edge.first, g) || !NodeRef(2, edge.second, g) ||
        !Int(3, edge.marker, g))
      return false;
    if (edge.first == edge.second) return BadData(g, FormatText("ребро из узла %d в него же", {edge.first}));
    edge_numbers_.emplace(EdgeKey(edge.first, edge.second), g);  // the first of twins is found, as in a scan
    edges.push_back(edge);
  }
  return true;
}

bool MeshFilesParser::Triangles() {
  if (!Open(kElementExtension)) return false;
  std::array<int, 4> header{0, 3, 0, 0};  // count, corners, attributes
  if (!Header(header, "треугольников")) return false;
  const int count = header[0];
  const int corners = header[1];
  const int attributes = header[2];
  if (corners != 3) return BadData(0, FormatText("%d узлов у треугольника вместо 3", {corners}));
  if (attributes < 1) return BadData(0, "нет номера области у треугольников");

  auto& triangles = result_.mesh.triangles;
  triangles.reserve(Reserve(count));
  for (int t = 1; t <= count; ++t) {
    MeshTriangle triangle;
    double region = 0;
    // The five fields are the number, three nodes and the region; further attributes are ignored.
    if (!Record(5, t) || !Numbered(t) || !NodeRef(1, triangle.nodes[0], t) || !NodeRef(2, triangle.nodes[1], t) ||
        !NodeRef(3, triangle.nodes[2], t) || !Real(4, region, t))
      return false;
    // The mesher writes attributes as reals; an area number is whole.
    if (region != std::floor(region) || std::fabs(region) > std::numeric_limits<int>::max())
      return BadData(t, "номер области не целый: " + std::string((*records_)[4]));
    // The cast is well defined here: NaN fails the comparison with its floor, and infinity fails
    // the range check.
    triangle.region = static_cast<int>(region);
    const auto& n = triangle.nodes;
    if (n[0] == n[1] || n[1] == n[2] || n[0] == n[2])
      return BadData(t, FormatText("узлы %d, %d, %d не образуют треугольник", {n[0], n[1], n[2]}));
    // This order fixes the meaning of the edges array: side 0 joins corners 0 and 1, side 1 joins
    // 1 and 2, side 2 joins 0 and 2.
    const uint64_t keys[3] = {EdgeKey(n[0], n[1]), EdgeKey(n[1], n[2]), EdgeKey(n[0], n[2])};
    for (int i = 0; i < 3; ++i) {
      const auto found = edge_numbers_.find(keys[i]);
      // A side absent from the edge file is not an error; it is stored as -1, which cannot clash
      // with numbers that start at 1.
      triangle.edges[i] = found == edge_numbers_.end() ? -1 : found->second;
    }
    triangles.push_back(triangle);
  }
  return true;
}

}  // namespace

MeshFilesRead ReadTriangleMeshFiles(const fs::path& folder, std::string_view base) {
  return MeshFilesParser(folder, base).Read();
}

}  // namespace morvis
