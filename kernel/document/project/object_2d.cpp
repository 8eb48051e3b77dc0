/*
 * Holds the life cycle of a document: construction, clearing, loading, interval counts, the
 * layered form of its mesh and the reading of nodal results. Clear is the common starting point,
 * used by the constructor, the destructor and a new task, and it calls ClearMesh for the mesh
 * part. Both fill item 0 of their lists with a placeholder, which is why real vertices and nodes
 * are counted from 1. Loading goes through a replaceable callback, and LoadSnapshot wraps that
 * call in a flag which Clear and the headless loader look at.
 */
#include "kernel/document/project/object_2d.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <optional>
#include <vector>

#include "kernel/document/project/document_callbacks.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/snapshot_supplement.h"
#include "kernel/global/editor_preferences.h"
#include "kernel/global/internal_error.h"
#include "kernel/global/result_names.h"
#include "kernel/global/warnings.h"
#include "kernel/materials/area_material_index_follower.h"
#include "platform/case_path.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {

Object_2D::Object_2D() {
  Undo.SetTaskId(CurrentTimeStamp());
  on_load_ = HeadlessLoadProject;
  on_new_ = HeadlessStartNewTask;
  Clear();
}

Object_2D::~Object_2D() {
  console_attached_ = false;  // the console may be gone already
  // A failure while tearing down must not stop the rest from being freed.
  try {
    // The follower was built over Areas, so it goes before Clear empties that list.
    material_follower_.reset();
  } catch (...) {
  }
  try {
    FreeSourceGeometry();
  } catch (...) {
  }
  try {
    Clear();
  } catch (...) {
  }
}

void Object_2D::Clear() {
  Undo.ClearUndoLog();
  Undo.ClearCommandLog();
  Undo.SetTaskId(CurrentTimeStamp());
  // An undo snapshot is loaded in the middle of the user's work, so the console text stays.
  if (console_attached_ && !loading_snapshot_) Console.Clear();

  Attributes3D.Clear();
  Attributes2D.Clear();
  Attributes1D.Clear();
  Selection.Clear();
  Volumes.Clear();
  Areas.Clear();
  Fields.Clear();
  Surfaces.Clear();
  Triangles.Clear();
  Edges.Clear();
  Vertices.Clear();
  Layers.Clear();

  FreeSourceGeometry();
  ClearMesh();
  Description.clear();

  // Takes up index 0 in each list; loops such as the one in DeleteFlaggedVertices stop at 1 and
  // leave it alone.
  if (TaskClass == kPlaneTask || TaskClass == kLayersTask) {
    Vertices.AddVertex(0, 0, 0);
    Edges.AddEdge(0, 0);
    Areas.AddAreaPoint(true, "", 0, 0, 0);
  }
  // Makes sure Coefficients exists and empties the values of each of its records. The interval
  // lists are dropped further down, so a cleared document has none until a count is set again.
  SetTimeIntervalCount(0);
  SetOmegaIntervalCount(0);
  Layers.Clear();
  // A cleared document has one layer, so CurrentLayer 0 names an existing one.
  Layers.Add();
  CurrentLayer = 0;
  Vertices.SetPlanarFlag(1);
  OmegaIntervals.reset();
  TimeIntervals.reset();
  // A new project is drawn in the unit the program is set to; a project file
  // that stores its own unit replaces it when read.
  if (!SetLengthUnit(EditorModes().CurrentMeasure)) length_unit_ = kDefaultLengthUnit;
}

// A number outside 1 to 3 changes nothing and returns false; Clear uses that answer to fall back
// to the default unit.
bool Object_2D::SetLengthUnit(int measure) {
  if (!IsLengthUnit(measure)) return false;
  length_unit_ = measure;
  return true;
}

void Object_2D::ClearMesh() {
  // One counter serves all documents, so no two cleared meshes share a number and MeshCopy can
  // tell them apart by it.
  static std::atomic<std::uint64_t> generations{0};  // for every document of the run
  mesh_generation_ = ++generations;
  Meshed = false;
  // Switching off also empties MeshLayers, but only if the layered form was on; otherwise the call
  // returns at once.
  SetSourceAsLayers(false);
  Solved = false;
  MeshVertices.Clear();
  MeshVertices.AddVertex(0, 0, 0);
  MeshVertices.SetPlanarFlag(1);
  MeshEdges.Clear();
  MeshEdges.AddEdge(0, 0);
  MeshElements.Clear();
  MeshElements.AddElement(0, 0, 0, 0, 0, 0, 0, 0);
  MeshFields.Clear();
  MeshAreas.Clear();
}

// The flag alone decides whether anything is freed. The polygons and edges go before the vertices,
// because they were built with pointers to them.
void Object_2D::FreeSourceGeometry() {
  if (!HasSourceGeometry) return;
  SourceAreas.reset();
  SourceFields.reset();
  SourceEdges.reset();
  SourceVertices.reset();
  HasSourceGeometry = false;
}

bool Object_2D::RunLoadCallback(const std::string& file_name, bool warn, std::string& message) {
  if (on_load_) return on_load_(*this, file_name, warn, message);
  return HeadlessLoadProject(*this, file_name, warn, message);
}

// After a successful load the loader's message is replaced by what the supplement reports, or left
// empty without one. After a failed load the loader's message stays and nothing is put back.
bool Object_2D::LoadSnapshot(const std::string& file_name, std::string& message, const SnapshotSupplement* supplement) {
  loading_snapshot_ = true;
  try {
    bool loaded = RunLoadCallback(file_name, true, message);
    if (loaded) {
      message.clear();
      if (supplement != nullptr)
        message = supplement->PutBack(*this);
      else
        PutBackWithoutSupplement(*this);
    }
    loading_snapshot_ = false;
    return loaded;
  } catch (...) {
    // The flag must be reset on this way out too, or later ordinary loads would skip the material
    // matching and leave the console uncleared.
    loading_snapshot_ = false;
    throw;
  }
}

// A negative count is taken as 0. Values 5, 6, 7 cut to one interval and grown back to three
// become 5, 0, 0.
void Object_2D::SetTimeIntervalCount(int n) {
  if (n < 0) n = 0;
  if (!Coefficients) Coefficients = std::make_unique<TCoeffList>();
  if (!TimeIntervals) TimeIntervals = std::make_unique<TIntervalList>();
  // One value per time interval: a shrink drops the values of the intervals
  // that go, so that growing again brings zeros, not stale values.
  for (int i = 0; i < Coefficients->Count(); ++i) Coefficients->GetItem(i).Values.SetCount(n);
  TimeIntervals->Truncate(n);
  while (TimeIntervals->Count() < n) TimeIntervals->AddInterval(0, 0);
}

// Unlike the time intervals, these leave the coefficient values alone, since a coefficient record
// holds one value per time interval.
void Object_2D::SetOmegaIntervalCount(int n) {
  if (n < 0) n = 0;
  if (!Coefficients) Coefficients = std::make_unique<TCoeffList>();
  if (!OmegaIntervals) OmegaIntervals = std::make_unique<TIntervalList>();
  OmegaIntervals->Truncate(n);
  while (OmegaIntervals->Count() < n) OmegaIntervals->AddInterval(0, 0);
}

void Object_2D::SetSourceAsLayers(bool on) {
  if (on == source_as_layers_) return;
  // Switching on is silently ignored without a mesh or in a task that is not layered, so a caller
  // has to read the flag back to know the outcome.
  if (on && (!Meshed || TaskClass != kLayersTask)) return;
  source_as_layers_ = on;
  MeshLayers.Clear();
  // A refused build leaves no layered mesh, so the flag must not claim one.
  if (on && !MeshFields.BuildLayers(Layers)) {
    source_as_layers_ = false;
    MeshLayers.Clear();
  }
}

void Object_2D::DeleteFlaggedVertices() {
  // Runs from the end so that a deletion does not shift the items still to be visited. Going up,
  // with 4 and 5 flagged, deleting 4 would move 5 into its place and skip it.
  for (int i = Vertices.Count() - 1; i >= 1; --i) {
    const VertexData* vertex = Vertices.GetItem(i);
    if (vertex != nullptr && vertex->Selected != 0) Vertices.Delete(i);
  }
}

namespace {

// The first word of a line as a real, the way a Fortran list read takes it.
std::optional<long double> FirstReal(const std::string& line) {
  // Blanks and tabs are skipped, then the word runs to a blank, tab or comma: "  1.5E-3,7" gives
  // 1.5E-3. An empty line, or one whose first word is empty because a comma comes first, gives no
  // value.
  size_t from = 0;
  while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
  size_t to = from;
  while (to < line.size() && line[to] != ' ' && line[to] != '\t' && line[to] != ',') ++to;
  if (to == from) return std::nullopt;
  return ParseReal(line.substr(from, to - from));
}

bool ReadTextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  // The file is opened in binary mode, so a line ending in CR LF still carries its CR here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

void Object_2D::ReadNodalResult(const std::string& file_name, int slot) {
  if (slot < 0 || slot >= kResultCount) return;
  std::ifstream in;
  try {
    // An exception from the path search is swallowed, and the test below then reports it like any
    // file that could not be opened.
    if (const auto found = FindPathNoCase(file_name)) in.open(*found, std::ios::binary);
  } catch (const std::exception&) {
  }
  if (!in.is_open()) ThrowInternalError(FormatText("Ошибка доступа к файлу \n%s", {file_name}), __FILE__, __LINE__);
  // The whole file is read and its line count checked before any node is written, so a file of the
  // wrong length leaves the results untouched.
  std::vector<std::string> lines;
  try {
    for (std::string line; ReadTextLine(in, line);) lines.push_back(std::move(line));
  } catch (const std::exception&) {
    ThrowInternalError(FormatText("Error reading file: %s", {file_name}), __FILE__, __LINE__);
  }
  // One line per mesh node, blank lines at the end aside: a file of another
  // node count is another mesh's, whose first lines would pass for this one's.
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  // Item 0 is the placeholder, so it does not count as a node; the max keeps an empty list from
  // giving a negative number.
  const auto nodes = static_cast<std::size_t>(std::max(MeshVertices.Count() - 1, 0));
  if (lines.size() != nodes) {
    const bool missing = lines.size() < nodes;
    ThrowInternalError(FormatText(missing ? "Error reading file: %s, line %d: missing (the mesh has %d nodes)"
                                          : "Error reading file: %s, line %d: more node lines than the mesh has "
                                            "nodes (%d)",
                                  {file_name, static_cast<long long>(std::min(lines.size(), nodes) + 1),
                                   static_cast<long long>(nodes)}),
                       __FILE__, __LINE__);
  }
  for (std::size_t i = 1; i <= nodes; ++i) {
    std::optional<long double> value = FirstReal(lines[i - 1]);
    if (!value) {
      // A line that cannot be read does not stop the reading: its node gets 0 after a warning, and
      // the next lines keep their nodes.
      LogWarning(FormatText("Неверная %d строчка в файле %s", {static_cast<long long>(i), file_name}));
      value = 0;
    }
    if (VertexData* node = MeshVertices.GetItem(static_cast<int>(i))) node->Results[static_cast<size_t>(slot)] = *value;
  }
}

void Object_2D::FollowMaterialBase(MaterialObject* base) {
  // The old follower is released before a new one is made, so two never follow the areas at once;
  // a null base just ends the following.
  material_follower_.reset();
  if (base != nullptr) material_follower_ = std::make_unique<AreaMaterialIndexFollower>(*base, Areas);
}

}  // namespace morvis
