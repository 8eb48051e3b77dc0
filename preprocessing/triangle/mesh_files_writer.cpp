/*
 * Formats a mesh as three texts in memory and puts them on disk in two passes. The first pass
 * writes every text under a partial name, and the second renames the partials to their final
 * names, so a failed write is noticed before any final file is touched. The headers and the
 * numbering from 1 match what the reader of these files demands.
 */
#include "preprocessing/triangle/mesh_files_writer.h"

#include <charconv>
#include <fstream>
#include <initializer_list>

#include "platform/case_path.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

void AppendInt(std::string& text, long long value) {
  // The longest long long takes 20 characters with its sign, so the conversion cannot run out of
  // room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

void AppendReal(std::string& text, double value) {
  // Without a precision to_chars gives the shortest text that reads back to the same double, at
  // most 24 characters.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}

// "a  b  c ...\r\n" from integers.
void AppendLine(std::string& text, std::initializer_list<long long> values) {
  // Empty before the first value only, so {12, 1} becomes "12  1" with no leading or trailing
  // blanks.
  const char* separator = "";
  for (long long value : values) {
    text += separator;
    AppendInt(text, value);
    separator = "  ";
  }
  text += "\r\n";
}

bool WriteWhole(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer; testing the stream before that could miss a write that fails only
  // at the flush.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::string FormatNodeFile(const TriangleMesh& mesh) {
  std::string text;
  text.reserve(48 * mesh.nodes.size() + 32);
  // Count, dimension 2, no attributes, one marker.
  AppendLine(text, {static_cast<long long>(mesh.nodes.size()), 2, 0, 1});
  for (size_t i = 0; i < mesh.nodes.size(); ++i) {
    const MeshNode& node = mesh.nodes[i];
    AppendInt(text, static_cast<long long>(i + 1));
    text += "  ";
    AppendReal(text, node.x);
    text += "  ";
    AppendReal(text, node.y);
    text += "  ";
    AppendInt(text, node.marker);
    text += "\r\n";
  }
  return text;
}

std::string FormatEdgeFile(const TriangleMesh& mesh) {
  std::string text;
  text.reserve(28 * mesh.edges.size() + 32);
  AppendLine(text, {static_cast<long long>(mesh.edges.size()), 1});
  for (size_t g = 0; g < mesh.edges.size(); ++g) {
    const MeshEdge& edge = mesh.edges[g];
    AppendLine(text, {static_cast<long long>(g + 1), edge.first, edge.second, edge.marker});
  }
  return text;
}

std::string FormatElementFile(const TriangleMesh& mesh) {
  std::string text;
  text.reserve(36 * mesh.triangles.size() + 32);
  // Count, three corners, one attribute, which is the region written last in each record.
  AppendLine(text, {static_cast<long long>(mesh.triangles.size()), 3, 1});
  for (size_t t = 0; t < mesh.triangles.size(); ++t) {
    const MeshTriangle& triangle = mesh.triangles[t];
    AppendLine(text, {static_cast<long long>(t + 1), triangle.nodes[0], triangle.nodes[1], triangle.nodes[2],
                      triangle.region});
  }
  return text;
}

bool WriteMeshFiles(const fs::path& folder, std::string_view base, const TriangleMesh& mesh, std::string& error) {
  const std::string name(base);
  const std::string extensions[3] = {std::string(kNodeExtension), std::string(kEdgeExtension),
                                     std::string(kElementExtension)};
  const std::string texts[3] = {FormatNodeFile(mesh), FormatEdgeFile(mesh), FormatElementFile(mesh)};
  fs::path finals[3];
  fs::path partials[3];
  std::error_code ec;
  // Takes the number of files already renamed: when the second rename fails it is called with 1,
  // and removes the first final file as well as the partials.
  auto remove_all = [&](int renamed) {
    for (int i = 0; i < 3; ++i) fs::remove(partials[i], ec);
    for (int i = 0; i < renamed; ++i) fs::remove(finals[i], ec);
  };
  try {
    // All three names are settled before anything is written, so an ambiguous one ends the call
    // with the folder unchanged.
    for (int i = 0; i < 3; ++i) {
      finals[i] = PathForWrite(folder / (name + extensions[i]));  // replaces a case-variant
      partials[i] = folder / (name + extensions[i] + std::string(kPartialSuffix));
    }
  } catch (const AmbiguousPathError& e) {
    error = e.what();
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (!WriteWhole(partials[i], texts[i])) {
      remove_all(0);
      error = "Ошибка записи в файл " + name + extensions[i];
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    fs::rename(partials[i], finals[i], ec);
    if (ec) {
      // The message must be built before remove_all, which reuses ec and would overwrite the
      // reason.
      error = "Ошибка записи в файл " + name + extensions[i] + ": " + ec.message();
      remove_all(i);
      return false;
    }
  }
  return true;
}

}  // namespace morvis
