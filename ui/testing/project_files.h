#pragma once
// Small projects written for the tests: one triangle and one area in it per
// material given (at least one triangle), saved as a 5.0 project file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/sdo_writer.h"
#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_object.h"

namespace morvis::testing {

struct AreaMaterial {
  std::string name;
};

inline void WriteProject(const std::filesystem::path& file, const std::vector<AreaMaterial>& areas,
                         const std::string& task_type = "STATPLANE") {
  Object_2D document;
  document.TaskType = task_type;
  for (size_t k = 0; k < std::max<size_t>(areas.size(), 1); ++k) {
    const long double x = 20.0L * static_cast<long double>(k);
    const int a = document.Vertices.AddVertex(x, 0, 0);
    const int b = document.Vertices.AddVertex(x + 10, 0, 0);
    const int c = document.Vertices.AddVertex(x, 10, 0);
    document.Edges.AddEdge(a, b);
    document.Edges.AddEdge(b, c);
    document.Edges.AddEdge(c, a);
    if (k < areas.size()) {
      const int i = document.Areas.AddAreaPoint(false, "area", x + 2, 2, 0);
      document.Areas.GetItem(i).MaterialName = areas[k].name;
    }
  }
  SaveSdoFile50(document, file.string());
}

/// Appends a live record to the base.
inline int AddMaterial(MaterialObject& base, const std::string& name, double density) {
  base.AppendEmpty();
  base.GoLast();
  MaterialRecord record;
  record.Name = name;
  record.DENS = density;
  base.WriteCurrent(record);
  return base.RecordCount() - 1;
}

}  // namespace morvis::testing
