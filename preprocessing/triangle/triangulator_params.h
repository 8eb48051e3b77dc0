#pragma once
// The mesher switch file triangle.ini: three lines, "Current Project", the
// switch line and the name of the .pol file. TriangulatorParams is the state
// the switch editor window shows and edits; LoadMesherSwitches is what a
// mesher run reads from the file before it starts.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "preprocessing/triangle/switch_line.h"
#include "preprocessing/triangle/switch_table.h"

namespace morvis {

inline constexpr std::string_view kTriangleIniName = "triangle.ini";
inline constexpr std::string_view kDefaultPolName = "a_poly.pol";

class TriangulatorParams {
 public:
  /// Reads lines 2 and 3 (line 1 is ignored; missing lines read as empty).
  /// False with `error` when the file cannot be read.
  bool LoadIni(const std::filesystem::path& file, std::string& error);

  /// Checks item i when letter i occurs anywhere in the switch line. The
  /// numbers of q, a and S are the text after the first occurrence of their
  /// letter up to the next "-" (from the start of the line when the letter is
  /// absent); a text that is not a number gives 0.
  void DecodeSwitches();

  /// Rebuilds the switch line from the checked items: "-" and the letter for
  /// each, the angle after q, the area and a further "-a" after a, the count
  /// after S.
  void EncodeSwitches();

  /// Writes the three lines (CR LF). False with `error` when it cannot.
  bool SaveIni(const std::filesystem::path& file, std::string_view pol_name, std::string& error) const;

  std::string switch_line;
  std::string pol_name;  // line 3 as read
  std::array<bool, kTriangleSwitchCount> checked{};
  double min_angle = 0;
  double max_area = 0;
  double steiner_points = 0;
};

/// The layered export's triangle.ini: "Current Project", the fixed switch set
/// with the given numbers, and `pol_name`.
bool WriteTriangleIni(std::string_view pol_name, const std::filesystem::path& ini_file, double min_angle,
                      double max_area, double steiner_points, std::string& error);

/// triangle.ini as a mesher run uses it: the switch line checked, the .pol
/// name checked to be a plain file name beside it, the switches for the mesher.
struct MesherSwitchSettings {
  bool ok = false;
  std::string message;  // why the file is refused, for the user
  std::string switch_line;
  std::string pol_name;
  /// The maximum triangle area of the line ("a" with its number), the default
  /// for areas whose own maximum is 0; 0 when the line gives none.
  double default_max_area = 0;
  SwitchLineCheck check;
  MesherSwitches mesher;
};
MesherSwitchSettings LoadMesherSwitches(const std::filesystem::path& ini_file);

/// A .pol name that names a file in the current folder and nothing else.
bool IsPlainFileName(std::string_view name);

}  // namespace morvis
