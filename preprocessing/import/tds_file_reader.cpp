/*
 * Reads a 3DS file into plain mesh objects in three steps. The whole file is loaded into a string,
 * its nested chunks are walked to check lengths, counts and indexes, and only then does lib3ds
 * parse that same string through a set of stream callbacks. The check reports a problem as text,
 * with an empty string meaning none was found. The parsed meshes are copied out before the lib3ds
 * objects are freed.
 */
#include "preprocessing/import/tds_file_reader.h"

#include <lib3ds/file.h>
#include <lib3ds/io.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace morvis {
namespace {

// Chunk ids of the parts of a 3DS file that lead to meshes.
constexpr std::uint16_t kMainChunk = 0x4D4D;
constexpr std::uint16_t kEditorChunk = 0x3D3D;
constexpr std::uint16_t kNamedObjectChunk = 0x4000;
constexpr std::uint16_t kTriangleMeshChunk = 0x4100;
constexpr std::uint16_t kPointArrayChunk = 0x4110;
constexpr std::uint16_t kPointFlagChunk = 0x4111;
constexpr std::uint16_t kFaceArrayChunk = 0x4120;
constexpr std::uint16_t kFaceMaterialChunk = 0x4130;
constexpr std::uint16_t kTexelArrayChunk = 0x4140;
constexpr std::uint16_t kSmoothingChunk = 0x4150;
// A 16-bit id and a 32-bit length. The length counts these six bytes too, so a chunk without a
// body has length 6.
constexpr size_t kChunkHeader = 6;
// Files beyond this size are not models of this program's scale.
constexpr std::uintmax_t kLargest3DSFile = 512u * 1024u * 1024u;

// Walks the chunks recursively and stops at the first problem. The point and face counts belong to
// the mesh being walked and are set by its lists, so the order of chunks in the file matters. The
// bytes are held by reference and must outlive the checker.
class ChunkChecker {
 public:
  explicit ChunkChecker(const std::string& bytes) : bytes_(bytes) {}

  std::string Check() {
    // The size is tested first because the reads below it have no bound check.
    if (bytes_.size() < kChunkHeader || Word(0) != kMainChunk) return "это не файл 3DS";
    // Only a length beyond the bytes is refused. Bytes after the declared end are not walked.
    if (Dword(2) < kChunkHeader || Dword(2) > bytes_.size()) return "длина файла не совпадает с заголовком";
    return Children(kChunkHeader, Dword(2), 0);
  }

 private:
  std::uint16_t Word(size_t at) const {
    // The low byte comes first: the bytes 10 41 (hexadecimal) give 0x4110. The caller must make
    // sure that both bytes exist.
    return static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8));
  }
  std::uint32_t Dword(size_t at) const {
    return static_cast<std::uint32_t>(Word(at)) | (static_cast<std::uint32_t>(Word(at + 2)) << 16);
  }
  // Without the cast, a byte of 0x80 or more could turn negative where char is signed and spoil
  // the words built from it.
  unsigned Byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }

  // The chunks from `begin` to `end` (inside their parent), each checked.
  std::string Children(size_t begin, size_t end, int depth) {
    // The file decides how deep its chunks nest, so the limit keeps the recursion from using up
    // the stack.
    if (depth > 32) return "слишком глубокая вложенность блоков";
    size_t at = begin;
    while (at < end) {
      if (end - at < kChunkHeader) return "блок обрезан";
      const std::uint16_t id = Word(at);
      const std::uint32_t length = Dword(at + 2);
      // A length below 6 cannot hold its own header, and a length of 0 would keep the loop in
      // place for good. Comparing with the bytes left avoids an addition that might overflow.
      if (length < kChunkHeader || length > end - at) return "блок выходит за пределы родительского блока";
      const std::string problem = Chunk(id, at + kChunkHeader, at + length, depth);
      if (!problem.empty()) return problem;
      at += length;
    }
    return {};
  }

  std::string Chunk(std::uint16_t id, size_t data, size_t end, int depth) {
    switch (id) {
      case kEditorChunk:
        return Children(data, end, depth + 1);
      case kNamedObjectChunk: {
        const size_t name_end = bytes_.find('\0', data);
        // The search runs over the whole file, so a zero byte found past this chunk does not end
        // the name.
        if (name_end == std::string::npos || name_end >= end) return "имя объекта не завершено";
        return Children(name_end + 1, end, depth + 1);
      }
      case kTriangleMeshChunk:
        // Each mesh starts from zero, so its faces are never measured against the points of an
        // earlier mesh. A face that comes before the point list finds no points and is refused.
        points_ = 0;
        faces_ = 0;
        return Children(data, end, depth + 1);
      case kPointArrayChunk:
        return CountedList(data, end, 12, points_);
      case kPointFlagChunk:
      case kTexelArrayChunk: {
        size_t ignored = 0;
        return CountedList(data, end, id == kPointFlagChunk ? 2 : 8, ignored);
      }
      case kFaceArrayChunk: {
        // A face takes 8 bytes: three corner numbers and the flag word. Corner 2 of face 1 is thus
        // at data + 2 + 8 + 4, that is data + 14.
        const std::string problem = CountedList(data, end, 8, faces_);
        if (!problem.empty()) return problem;
        // lib3ds takes every face's normal from its corners as it reads it.
        for (size_t f = 0; f < faces_; ++f)
          for (size_t k = 0; k < 3; ++k)
            if (Word(data + 2 + f * 8 + k * 2) >= points_) return kFaceVertexMissing3DS;
        // The material and smoothing chunks are nested behind the face records, so the face count
        // is already known when they are checked.
        return Children(data + 2 + faces_ * 8, end, depth + 1);
      }
      case kFaceMaterialChunk:
        return FaceMaterial(data, end);
      case kSmoothingChunk:
        if (end - data < faces_ * 4) return "список групп сглаживания короче списка граней";
        return {};
      default:
        // Chunks of other kinds are not looked into; their length was already checked by the
        // caller.
        return {};
    }
  }

  // A 16-bit count and that many records of `size` bytes.
  std::string CountedList(size_t data, size_t end, size_t size, size_t& count) {
    if (end - data < 2) return "список без длины";
    count = Word(data);
    // Three points of 12 bytes need 36 bytes after the count. A 16-bit count times at most 12
    // stays far from overflow.
    if (end - data - 2 < count * size) return "список длиннее своего блока";
    return {};
  }

  // A material name, a count and that many face numbers of the mesh.
  std::string FaceMaterial(size_t data, size_t end) {
    const size_t name_end = bytes_.find('\0', data);
    if (name_end == std::string::npos || name_end >= end) return "имя материала не завершено";
    size_t count = 0;
    const std::string problem = CountedList(name_end + 1, end, 2, count);
    if (!problem.empty()) return problem;
    // The numbers start 3 bytes after the name's zero byte: one for that byte and two for the
    // count.
    for (size_t k = 0; k < count; ++k)
      if (Word(name_end + 3 + 2 * k) >= faces_) return "материал назначен несуществующей грани";
    return {};
  }

  const std::string& bytes_;
  size_t points_ = 0;
  size_t faces_ = 0;
};

struct Lib3dsFileFree {
  void operator()(Lib3dsFile* file) const { lib3ds_file_free(file); }
};
struct Lib3dsIoFree {
  void operator()(Lib3dsIo* io) const { lib3ds_io_free(io); }
};

// lib3ds reads the bytes that were checked, from memory: the file cannot
// change between the check and the parse.
struct CheckedBytes3DS {
  const std::string* bytes = nullptr;
  // Stays between 0 and the size of the bytes; seeking and reading both keep it so.
  size_t position = 0;
  bool failed = false;
};

Lib3dsBool CheckedBytesError(void* self) { return static_cast<CheckedBytes3DS*>(self)->failed ? LIB3DS_TRUE : LIB3DS_FALSE; }

long CheckedBytesSeek(void* self, long offset, Lib3dsIoSeek origin) {
  auto& s = *static_cast<CheckedBytes3DS*>(self);
  long long base = 0;
  if (origin == LIB3DS_SEEK_CUR) base = static_cast<long long>(s.position);
  if (origin == LIB3DS_SEEK_END) base = static_cast<long long>(s.bytes->size());
  const long long target = base + offset;
  // Moving exactly to the end is allowed. A refused move leaves the position alone and sets the
  // failure flag, which stays set.
  if (target < 0 || target > static_cast<long long>(s.bytes->size())) {
    s.failed = true;
    return -1;
  }
  s.position = static_cast<size_t>(target);
  return 0;
}

long CheckedBytesTell(void* self) { return static_cast<long>(static_cast<CheckedBytes3DS*>(self)->position); }

size_t CheckedBytesRead(void* self, void* buffer, size_t size) {
  auto& s = *static_cast<CheckedBytes3DS*>(self);
  // A read past the end delivers what is left and marks the stream as failed. The subtraction
  // cannot wrap, since the position never passes the size.
  const size_t n = std::min(size, s.bytes->size() - s.position);
  std::memcpy(buffer, s.bytes->data() + s.position, n);
  s.position += n;
  if (n < size) s.failed = true;
  return n;
}

size_t CheckedBytesWrite(void* self, const void*, size_t) {
  static_cast<CheckedBytes3DS*>(self)->failed = true;
  return 0;
}

}  // namespace

std::string CheckChunks3DS(const std::string& bytes) { return ChunkChecker(bytes).Check(); }

bool ReadMeshObjects3DS(const std::filesystem::path& file, std::vector<MeshObject3DS>& objects, std::string& error) {
  objects.clear();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The error code must be tested before the size is used, because a failed file_size returns the
  // largest value. The second test keeps out folders.
  if (ec || !std::filesystem::is_regular_file(file, ec)) {
    error = "Файл не найден: " + file.string();
    return false;
  }
  if (size > kLargest3DSFile) {
    error = "Файл 3DS слишком велик: " + file.string();
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    error = "Ошибка доступа к файлу " + file.string();
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  const std::string problem = CheckChunks3DS(bytes);
  // This message is already complete, so it is passed on without the prefix and file name that
  // other problems get.
  if (problem == kFaceVertexMissing3DS) {
    error = problem;
    return false;
  }
  if (!problem.empty()) {
    error = "Неверный формат 3DS (" + problem + "): " + file.string();
    return false;
  }
  CheckedBytes3DS stream{&bytes};
  // The callbacks point into the stream, which points into the bytes. Both are declared earlier,
  // so they are destroyed after the lib3ds objects.
  std::unique_ptr<Lib3dsIo, Lib3dsIoFree> io(lib3ds_io_new(&stream, CheckedBytesError, CheckedBytesSeek,
                                                           CheckedBytesTell, CheckedBytesRead, CheckedBytesWrite));
  std::unique_ptr<Lib3dsFile, Lib3dsFileFree> model(lib3ds_file_new());
  if (!io || !model || !lib3ds_file_read(model.get(), io.get())) {
    error = "Файл 3DS не прочитан: " + file.string();
    return false;
  }
  // Names, points and faces are copied, so the result does not depend on the model, which is freed
  // on return.
  for (const Lib3dsMesh* mesh = model->meshes; mesh != nullptr; mesh = mesh->next) {
    MeshObject3DS object;
    object.name = mesh->name;
    object.points.reserve(mesh->points);
    for (Lib3dsDword i = 0; i < mesh->points; ++i)
      object.points.push_back({mesh->pointL[i].pos[0], mesh->pointL[i].pos[1], mesh->pointL[i].pos[2]});
    object.faces.reserve(mesh->faces);
    for (Lib3dsDword i = 0; i < mesh->faces; ++i) {
      const Lib3dsFace& face = mesh->faceL[i];
      object.faces.push_back({{face.points[0], face.points[1], face.points[2]}, face.flags});
    }
    objects.push_back(std::move(object));
  }
  return true;
}

}  // namespace morvis
