#include "kernel/document/project/project_load.h"

#include <exception>

#include "kernel/command/execution/exception_class_name.h"
#include "kernel/document/project/object_2d.h"
#include "platform/case_path.h"

namespace morvis {
namespace {

// The area polygons are rebuilt in the target from the same seed points in
// the same order as the loader built them, so they come out the same.
void RebuildFields(Object_2D& target, const Object_2D& loaded) {
  for (int i = 0; i < loaded.Fields.Count(); ++i) {
    const Skew_field* source = loaded.Fields.GetItem(i);
    const int index = target.Fields.AddFieldAtPoint(source->SeedPoint());
    if (index < 0) continue;
    Skew_field* field = target.Fields.GetItem(index);
    field->SetAreaIndex(source->AreaIndex());
    field->SetHole(source->IsHole());
    field->SetColor(source->GetColor());
  }
}

std::string FileNameOnDisk(const std::string& file_name) {
  try {
    if (const auto found = FindPathNoCase(file_name)) return found->string();
  } catch (const std::exception&) {
    // Several spellings match: the name as given.
  }
  return file_name;
}

}  // namespace

void AdoptProject(Object_2D& target, Object_2D& loaded) {
  target.SetTaskClass(loaded.GetTaskClass());
  target.Clear();
  target.Vertices.Assign(loaded.Vertices);
  target.Edges.Assign(loaded.Edges);
  target.Areas.Assign(loaded.Areas);
  RebuildFields(target, loaded);

  target.Layers.Clear();
  for (int i = 0; i < loaded.Layers.Count(); ++i) {
    const TMV_Layer* layer = loaded.Layers.GetLayer(i);
    target.Layers.Add(layer->Thickness, layer->SubLayers);
  }
  target.CurrentLayer = loaded.CurrentLayer;

  target.TimeIntervals = std::move(loaded.TimeIntervals);
  target.OmegaIntervals = std::move(loaded.OmegaIntervals);
  std::swap(target.Coefficients, loaded.Coefficients);

  target.Description = loaded.Description;
  target.TaskType = loaded.TaskType;
  target.SetLengthUnit(loaded.GetLengthUnit());
  target.Version = loaded.Version;
  target.FileName = loaded.FileName;

  target.Undo.SetTaskId(loaded.Undo.TaskId);
  target.Undo.SetSnapshotCount(loaded.Undo.SnapshotCount);
  target.Undo.UndoLevel = loaded.Undo.UndoLevel;
  target.Undo.UndoLog = loaded.Undo.UndoLog;
  target.Undo.CommandLog = loaded.Undo.CommandLog;
}

bool LoadProject(Object_2D& target, const std::string& file_name, bool warn, std::string& message) {
  message.clear();
  Object_2D loaded;
  try {
    if (!loaded.LoadFromFile(file_name, warn, &message, !target.LoadingSnapshot())) return false;
  } catch (const std::exception& e) {
    message = ExceptionClassName(e) + "\r\n" + e.what();
    return false;
  }
  AdoptProject(target, loaded);
  // A project opened by the user saves back to the file it was read from,
  // wherever the file was copied or moved; only an undo snapshot keeps the
  // name of the project it was taken from.
  // The name as the file is spelled on the disk: command lines reach here
  // upper-cased, and a save must find the same file again.
  if (!target.LoadingSnapshot()) target.FileName = FileNameOnDisk(file_name);
  return true;
}

}  // namespace morvis
