#pragma once
// How results are shown: the one program-wide record that the windows read and
// write directly and that solver management and a few kernel operations touch
// (task kind of the current solver plug-in, natural frequencies, "Dividing").
// It starts zeroed; the preferences fill their fields when they are applied.
#include <cstdint>
#include <vector>

#include "kernel/global/result_names.h"

namespace morvis {

struct ViewOptionsRecord {
  std::uint8_t ResultSlot = 0;        // result shown, 0..54
  ResultSlotSet AvailableResults;     // slots the current solution provides
  bool ShowScale = false;
  bool ShowSource = false;
  bool Chart_FE = false;
  bool ShowVectorResults = false;
  bool ShowDeform = false;
  bool Deform_FE = false;
  bool DeformChart = false;
  std::int32_t DeformZoom = 0;        // 0..100
  bool ShowIsolines = false;
  std::uint8_t InterpolationRule = 0; // 0 SQRT, 1 Linear, 2 Bilinear, 3 Cubic, 4 Newton
  bool UseOpenGL = false;
  std::uint8_t ShadingMode = 0;
  std::int32_t BitsPerPixel = 0;
  bool LineAntialiasing = false;
  bool PolygonAntialiasing = false;
  bool Dividing = false;              // new geometry splits the edges it meets
  std::uint8_t TaskType = 0;          // task kind of the solver plug-in: 3 modal, 4 harmonic, 5 transient, 255 none
  std::int32_t CurrentStep = -1;      // chosen step, mode or frequency; -1 none
  std::vector<double> Frequencies;    // natural frequencies, indexed like the step list
};

/// The program-wide record.
ViewOptionsRecord& ViewOptions();

/// Applies the preferences the record holds at start-up: "Dividing" (an
/// integer, non-zero on; default on). A value that is not an integer keeps
/// the default and is logged.
void LoadViewOptionPreferences();

}  // namespace morvis
