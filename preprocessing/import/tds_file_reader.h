#pragma once
// The mesh objects of a 3DS file, read with lib3ds. A file comes from
// outside: before lib3ds parses it, its chunk structure is checked (every
// chunk inside its parent, point, face and face-material lists within their
// chunks, faces naming existing vertices, face-material entries naming
// existing faces), since lib3ds trusts those counts and indexes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace morvis {

/// The message of a face that names a vertex its object does not have.
inline constexpr const char* kFaceVertexMissing3DS = "Неверный формат 3DS. Обнаружен сбой при Маппинге ";

/// One face: three vertex numbers of its object and the flag word (bits 0,
/// 1, 2: the edges C-A, B-C, A-B are visible).
struct Face3DS {
  std::array<std::uint16_t, 3> points{};
  std::uint16_t flags = 0;
};

/// One mesh object as the file holds it.
struct MeshObject3DS {
  std::string name;
  std::vector<std::array<float, 3>> points;
  std::vector<Face3DS> faces;
};

/// Reads the mesh objects in lib3ds's object order. False with `error` (for
/// the user) when the file cannot be opened, is not a 3DS file, or is damaged;
/// a face naming a vertex its object does not have gives
/// kFaceVertexMissing3DS.
bool ReadMeshObjects3DS(const std::filesystem::path& file, std::vector<MeshObject3DS>& objects, std::string& error);

/// The chunk check alone, over the file's bytes; empty when the structure is
/// sound, else why not (kFaceVertexMissing3DS itself for a face naming a
/// vertex that is not there).
std::string CheckChunks3DS(const std::string& bytes);

}  // namespace morvis
