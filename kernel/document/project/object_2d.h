#pragma once
// Object_2D: the project document. It owns every list of a task (geometry,
// 3-D boundary model, areas and their polygons, layers, mesh, selections,
// attributes, intervals and time-function coefficients), the task-wide
// values, the undo object and the callbacks through which LOADFILE and
// NEWFILE do their work.
//
// One instance, the global document (global_document.h), lives for the whole
// run; further instances (a file preview, a project being loaded) own their
// lists the same way, but only the global one clears the console and journals
// commands. The lists refer to each other by index and follow each other's
// change notices; they are built in an order in which every list exists
// before the lists that follow it, and torn down in the reverse order.
//
// After Clear, a PLANE or LAYERS document holds the placeholders at index 0
// (vertex (0, 0, 0), edge (0, 0), a hole at the origin) and one layer; a 3D
// document holds no placeholders.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/command/execution/mid_console.h"
#include "kernel/document/values/coeff_list.h"
#include "kernel/document/values/interval_list.h"
#include "kernel/document/selection/scene_selection.h"
#include "kernel/document/project/undo_object.h"
#include "kernel/lists/containers/composite_list.h"
#include "kernel/lists/containers/edge_list.h"
#include "kernel/lists/containers/element_list.h"
#include "kernel/lists/containers/triangle_list.h"
#include "kernel/lists/containers/vertex_list.h"
#include "kernel/polygons/attribute_list.h"
#include "kernel/polygons/layers.h"
#include "kernel/polygons/skew_fields.h"
#include "kernel/polygons/surfaces.h"
#include "kernel/polygons/volumes.h"

namespace morvis {

class MaterialObject;
class AreaMaterialIndexFollower;
class SnapshotSupplement;

/// Task classes.
enum TaskClassKind : std::uint8_t { kPlaneTask = 0, kLayersTask = 1, k3DTask = 2 };

class Object_2D {
 public:
  /// Loads a project into the document. Returns false with `message` when
  /// the file cannot be read; the document is then as it was.
  using LoadCallback =
      std::function<bool(Object_2D& document, const std::string& file_name, bool warn, std::string& message)>;
  /// Starts a new task of the class; `task_type` empty: keep the current one.
  using NewCallback = std::function<void(Object_2D& document, std::uint8_t task_class,
                                         const std::string& file_name, const std::optional<std::string>& task_type)>;
  /// The project has been written whole under the document's file name.
  using SavedCallback = std::function<void(Object_2D& document)>;

  /// Builds every list, installs the headless callbacks and clears.
  Object_2D();
  ~Object_2D();
  Object_2D(const Object_2D&) = delete;
  Object_2D& operator=(const Object_2D&) = delete;

  // ---- members, in the order they are built ----
  tUndoObject Undo{this};
  tMidConsole Console;

  Vertex_List Vertices;
  Edge_List Edges{&Vertices};
  Triangle_List Triangles{&Vertices};
  tSurface_List Surfaces{&Triangles, &Edges};
  Composite_List Areas;
  TMV_Layers Layers;
  Skew_fields Fields{&Vertices, &Layers, &Areas, &Edges};
  Volume_List_BREP Volumes{Surfaces};

  MeshVertex_List MeshVertices{Vertices};
  Edge_List MeshEdges{&MeshVertices};
  Element_List_Old MeshElements;
  Composite_List MeshAreas;
  TMV_Layers MeshLayers;
  Skew_fields MeshFields{&MeshVertices, &MeshLayers, &MeshAreas, &MeshEdges};

  tScene_Geometry_BREP Scene{&Edges, &Triangles, &Vertices, &Surfaces, &Volumes};
  tSceneSelection Selection{Scene};

  tElementAttributeList Attributes1D{&Edges.LinkSource(), "Элемент 1D"};
  tElementAttributeList Attributes2D{&Surfaces.LinkSource(), "Элемент 2D"};
  tElementAttributeList Attributes3D{&Volumes.LinkSource(), "Элемент 3D"};

  // Saved copies of the source geometry; nothing in the program makes them.
  bool HasSourceGeometry = false;
  std::unique_ptr<Vertex_List> SourceVertices;
  std::unique_ptr<Edge_List> SourceEdges;
  std::unique_ptr<Composite_List> SourceAreas;
  std::unique_ptr<Skew_fields> SourceFields;

  // Made by the first interval resize; Clear frees the interval lists, the
  // coefficient list stays.
  std::unique_ptr<TIntervalList> TimeIntervals;
  std::unique_ptr<TIntervalList> OmegaIntervals;
  std::unique_ptr<TCoeffList> Coefficients;

  std::uint8_t TaskClass = kPlaneTask;
  std::int32_t CurrentLayer = 0;
  std::int32_t CurrentTimeInterval = 0;
  std::int32_t CurrentOmegaInterval = 0;
  std::vector<std::string> Description;
  std::string TaskType;
  bool Meshed = false;
  bool Solved = false;  // commands needing results refuse "Task not solved yet" while Meshed or Solved is clear
  long double Version = 0;  // format version of the last project file read
  std::string FileName;

  // ---- operations ----
  /// Empties the document (logs, console of the global document unless a
  /// snapshot is being loaded, every list,
  /// mesh, description, intervals) and adds the placeholders of its class.
  /// TaskType, FileName, Version, the callbacks and SourceAsLayers stay; the
  /// length unit becomes the program's current one (a new project's unit).
  void Clear();
  /// Empties the mesh and adds its placeholders.
  void ClearMesh();
  /// Changes with every emptying of the mesh (a new MESH, another project, a
  /// snapshot reloaded by Undo), never to a value it had in this run: node
  /// numbers taken under one generation name other points under another.
  std::uint64_t MeshGeneration() const { return mesh_generation_; }
  /// Frees the source copies when there are some.
  void FreeSourceGeometry();

  /// Reads the project file into this document, clearing it first; sections
  /// read before a failure stay (LoadProject keeps a document whole). A file
  /// is read whole or refused (sdo_reader.cpp). Failures are shown in message
  /// boxes when `warn`; `message`, when given, receives the text, or after a
  /// successful read its notes (areas kept without a contour), empty when
  /// none. Index and range faults of a damaged file pass to the caller as
  /// exceptions. A task type that the task file does not describe is refused
  /// unless `known_task_types_only` is false (an undo snapshot of the open
  /// project, whose task type the session chose).
  bool LoadFromFile(const std::string& file_name, bool warn, std::string* message = nullptr,
                    bool known_task_types_only = true);
  /// Loads through the load callback (the headless one when none is set).
  /// The project is then named after the file read.
  bool RunLoadCallback(const std::string& file_name, bool warn, std::string& message);
  /// Loads an undo snapshot through the load callback: the project keeps the
  /// name stored in the snapshot, and the console keeps its pages (the
  /// session's record goes on across an undo). Then what the file does not
  /// hold comes back from `supplement` (the mesh, the solution, the areas'
  /// links to the material base), or without one the areas are matched with
  /// the base without a question; whichever callback is installed, so that
  /// every road of Undo gives the same model. After a load, `message` holds
  /// a note for the user when not all came back (else it is empty).
  bool LoadSnapshot(const std::string& file_name, std::string& message, const SnapshotSupplement* supplement = nullptr);
  /// True while LoadSnapshot runs.
  bool LoadingSnapshot() const { return loading_snapshot_; }

  /// One value per mesh node (lines 1..node count - 1) into result slot `slot`
  /// (0..54; other slots read nothing). A bad line reads 0 with a warning;
  /// an unreadable file, or one with fewer or more lines than the mesh has
  /// nodes (another mesh's values), raises the internal error naming the
  /// line, and nothing is read.
  void ReadNodalResult(const std::string& file_name, int slot);
  /// Deletes every selected geometry vertex, the last first.
  void DeleteFlaggedVertices();

  /// Resizes the time intervals and, with them, every coefficient value list
  /// (one value per time interval).
  void SetTimeIntervalCount(int n);
  /// Resizes the frequency intervals; the coefficient lists are not touched.
  void SetOmegaIntervalCount(int n);
  int TimeIntervalCount() const { return TimeIntervals ? TimeIntervals->Count() : 0; }
  int OmegaIntervalCount() const { return OmegaIntervals ? OmegaIntervals->Count() : 0; }
  void SetCurrentTimeInterval(std::int32_t i) { CurrentTimeInterval = i; }
  void SetCurrentOmegaInterval(std::int32_t i) { CurrentOmegaInterval = i; }

  int LayerCount() const { return Layers.Count(); }
  std::int32_t GetCurrentLayer() const { return CurrentLayer; }
  void SetCurrentLayer(std::int32_t i) { CurrentLayer = i; }

  /// The length unit the model is drawn in: 1 mm, 2 cm, 3 m. The project
  /// file keeps it, and a solve scales the model to metres by it, so a
  /// project means the same whatever unit the program is set to.
  int GetLengthUnit() const { return length_unit_; }
  /// Takes 1, 2 or 3; any other number is refused (false, unit unchanged).
  bool SetLengthUnit(int measure);

  std::uint8_t GetTaskClass() const { return TaskClass; }
  /// Stores the class only; nothing is cleared or rebuilt.
  void SetTaskClass(std::uint8_t value) { TaskClass = value; }

  bool SourceAsLayers() const { return source_as_layers_; }
  /// Switches the layered build of the mesh: on only for a meshed LAYERS
  /// task, and only when the build succeeds.
  void SetSourceAsLayers(bool on);

  void SetOnLoad(LoadCallback callback) { on_load_ = std::move(callback); }
  void SetOnNew(NewCallback callback) { on_new_ = std::move(callback); }
  const NewCallback& OnNew() const { return on_new_; }
  /// None by default: without windows nobody keeps track of saves.
  void SetOnSaved(SavedCallback callback) { on_saved_ = std::move(callback); }
  /// SAVEFILE calls it after a successful write.
  void RunSavedCallback() {
    if (on_saved_) on_saved_(*this);
  }

  /// Only the global document clears the console window on Clear.
  void AttachConsole(bool attached) { console_attached_ = attached; }

  /// Keeps the areas' material indexes in step with `base` (packs renumber
  /// records); nullptr stops following.
  void FollowMaterialBase(MaterialObject* base);

 private:
  friend class MeshCopy;  // puts a layered model back as it was built

  int length_unit_ = 2;  // centimetres, the program's default
  bool source_as_layers_ = false;
  bool console_attached_ = false;
  bool loading_snapshot_ = false;
  std::uint64_t mesh_generation_ = 0;
  LoadCallback on_load_;
  NewCallback on_new_;
  SavedCallback on_saved_;
  std::unique_ptr<AreaMaterialIndexFollower> material_follower_;
};

}  // namespace morvis
