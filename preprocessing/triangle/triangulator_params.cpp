/*
 * Reads and writes the mesher's three-line switch file and turns its switch line into checked
 * items and numbers and back. The editor's path is LoadIni, DecodeSwitches, the edits,
 * EncodeSwitches, SaveIni. LoadIni leaves the items and numbers as they were, and SaveIni writes
 * switch_line as it stands, so an edit reaches the file only through EncodeSwitches. A mesher run
 * takes LoadMesherSwitches instead, which reuses LoadIni but has the line judged by
 * CheckSwitchLine.
 */
#include "preprocessing/triangle/triangulator_params.h"

#include <vector>

#include "platform/case_path.h"
#include "platform/file_replace.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

// Empty lines inside the text are kept, so a line's index stays its place in the file. A final
// line break adds no empty line: "a\r\nb\r\n" gives "a" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string AccessError(const fs::path& file) { return "Ошибка доступа к файлу " + file.filename().string(); }

bool WriteIni(const fs::path& file, std::string_view switch_line, std::string_view pol_name,
              std::string& error) {
  const std::string text = "Current Project\r\n" + std::string(switch_line) + "\r\n" + std::string(pol_name) + "\r\n";
  // The options persist in the file: beside and renamed, so that a full disk
  // keeps the earlier ones.
  if (ReplaceFileContents(file, text)) return true;
  error = AccessError(file);
  return false;
}

// The number ends at the next "-": in "-q30-a0.5-a" the letter q is at 1, the next "-" at 4, and
// the text between them is "30".
double NumberAfter(const std::string& line, char letter) {
  size_t start = line.find(letter);
  start = start == std::string::npos ? 0 : start + 1;
  const size_t end = line.find('-', start);
  const auto value = ParseReal(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
  return value ? static_cast<double>(*value) : 0.0;
}

}  // namespace

bool TriangulatorParams::LoadIni(const fs::path& file, std::string& error) {
  std::optional<std::string> text;
  try {
    text = ReadFileNoCase(file);
  } catch (const AmbiguousPathError&) {
  }
  // An ambiguous name, caught above, leaves the text unset and so gets the same message as an
  // unreadable file. switch_line and pol_name keep their earlier values then.
  if (!text) {
    error = AccessError(file);
    return false;
  }
  const std::vector<std::string> lines = SplitLines(*text);
  switch_line = lines.size() > 1 ? Trim(lines[1]) : std::string();
  pol_name = lines.size() > 2 ? Trim(lines[2]) : std::string();
  return true;
}

void TriangulatorParams::DecodeSwitches() {
  for (int i = 0; i < kTriangleSwitchCount; ++i)
    checked[i] = switch_line.find(kTriangleSwitchLetters[i]) != std::string::npos;
  min_angle = NumberAfter(switch_line, 'q');
  max_area = NumberAfter(switch_line, 'a');
  steiner_points = NumberAfter(switch_line, 'S');
}

void TriangulatorParams::EncodeSwitches() {
  switch_line.clear();
  for (int i = 0; i < kTriangleSwitchCount; ++i) {
    if (!checked[i]) continue;
    const char letter = kTriangleSwitchLetters[i];
    switch_line += '-';
    switch_line += letter;
    if (letter == 'q') switch_line += FormatSwitchNumber(min_angle);
    // The further "-a" follows the number, so NumberAfter, which takes the first a, still finds
    // the area.
    if (letter == 'a') switch_line += FormatSwitchNumber(max_area) + "-a";
    if (letter == 'S') switch_line += FormatSwitchNumber(steiner_points);
  }
}

bool TriangulatorParams::SaveIni(const fs::path& file, std::string_view pol, std::string& error) const {
  return WriteIni(file, switch_line, pol, error);
}

bool WriteTriangleIni(std::string_view pol_name, const fs::path& ini_file, double min_angle, double max_area,
                      double steiner_points, std::string& error) {
  return WriteIni(ini_file, BuildFixedSwitchLine(min_angle, max_area, steiner_points), pol_name, error);
}

bool IsPlainFileName(std::string_view name) {
  // These two hold no separator, so the character test below would let them through.
  if (name.empty() || name == "." || name == "..") return false;
  // The zero character needs its own search, because a list given as a C string ends at its first
  // zero.
  return name.find_first_of("/\\*?") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// ok stays false until every test has passed. A refusal after loading still returns both texts as
// read, with the message that explains it.
MesherSwitchSettings LoadMesherSwitches(const fs::path& ini_file) {
  MesherSwitchSettings settings;
  TriangulatorParams params;
  if (!params.LoadIni(ini_file, settings.message)) return settings;
  settings.switch_line = params.switch_line;
  settings.pol_name = params.pol_name;
  if (params.pol_name.empty()) {
    settings.message = "В файле " + ini_file.filename().string() + " нет имени .pol-файла (третья строка)";
    return settings;
  }
  if (!IsPlainFileName(params.pol_name)) {
    settings.message = FormatText("Недопустимое имя .pol-файла в %s: %s",
                                  {ini_file.filename().string(), params.pol_name});
    return settings;
  }
  settings.check = CheckSwitchLine(params.switch_line);
  if (!settings.check.ok) {
    settings.message = settings.check.message;
    return settings;
  }
  settings.default_max_area = settings.check.max_area.value_or(0.0);
  settings.mesher = MesherSwitchesFor(settings.check);
  settings.ok = true;
  return settings;
}

}  // namespace morvis
