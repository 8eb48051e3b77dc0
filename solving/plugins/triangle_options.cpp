/*
 * Shows and changes three numbers of the triangulator's switch line through a load, decode, encode
 * and save cycle on the ini file. Both reading functions load and check the line, then print each
 * row of kMeshOptions with ValueOf. SetMeshOption finds the row, loads the file, turns the switch
 * on or off, and encodes the line again; it saves only when the new line passes CheckSwitchLine.
 * No state is kept between calls, so each one sees the file as it is then.
 */
#include "solving/plugins/triangle_options.h"

#include <cmath>
#include <optional>

#include "platform/exchange_numbers.h"
#include "platform/format_text.h"
#include "platform/number_text.h"
#include "platform/text_case.h"
#include "preprocessing/triangle/switch_line.h"
#include "preprocessing/triangle/switch_table.h"
#include "preprocessing/triangle/triangulator_params.h"

namespace morvis::plugin {
namespace {

struct MeshOption {
  const char* name;
  char letter;
  const char* kind;
  const char* meaning;
};

// The letter ties a row to its switch flag, its number in TriangulatorParams and its range in
// SwitchNumber. The kind text is shown both in the listing and in the refusal of a bad value, so
// it has to agree with the range tested there.
constexpr MeshOption kMeshOptions[] = {
    {"MAXAREA", 'a',
     "число больше 0 и меньше 1E+100; пусто - без ключа -a: площадь треугольников не ограничена ни общей границей, ни "
     "своей у "
     "каждой области",
     "наибольшая площадь треугольника в единицах модели в квадрате, ключ -a"},
    {"MINANGLE", 'q',
     "число от 0 до 34 (большего наименьшего угла триангулятор не достигает: он добавлял бы точки, пока не "
     "исчерпает память); пусто - без ключа -q",
     "наименьший угол треугольника в градусах, ключ -q"},
    {"STEINER", 'S', "целое число от 0; пусто - без ограничения",
     "наибольшее число добавляемых точек Штейнера, ключ -S"},
};

// Letters other than 'a' and 'q' fall through to steiner_points, so a new row in kMeshOptions
// needs its own branch here.
double TriangulatorParams::* NumberOf(char letter) {
  return letter == 'a' ? &TriangulatorParams::max_area
         : letter == 'q' ? &TriangulatorParams::min_angle
                         : &TriangulatorParams::steiner_points;
}

bool Load(TriangulatorParams& params, std::string& message) {
  std::string error;
  if (!params.LoadIni(std::string(kTriangleIniName), error)) {
    message = "Не удалось прочитать " + std::string(kTriangleIniName) + ": " + error;
    return false;
  }
  // The flags and numbers that ValueOf and SetMeshOption use are taken from the decoded line, so
  // this has to follow LoadIni.
  params.DecodeSwitches();
  return true;
}

// Load, for showing the values: a switch line the mesher would refuse (a
// damaged number) is refused here too, rather than shown as the numbers
// decoding makes of it.
bool LoadForReading(TriangulatorParams& params, std::string& message) {
  if (!Load(params, message)) return false;
  const SwitchLineCheck check = CheckSwitchLine(params.switch_line);
  if (!check.ok) {
    message = "Файл " + std::string(kTriangleIniName) + " повреждён: " + check.message;
    return false;
  }
  return true;
}

std::string ValueOf(const TriangulatorParams& params, const MeshOption& option) {
  // The flag decides, not the number: a switch that is off shows as empty whatever its field
  // holds.
  if (!params.checked[static_cast<size_t>(TriangleSwitchIndex(option.letter))]) return "";
  return FormatSwitchNumber(params.*NumberOf(option.letter));
}

std::string AcceptedNames() {
  std::string names;
  for (const MeshOption& o : kMeshOptions) names += (names.empty() ? "" : ", ") + std::string(o.name);
  return names;
}

// The number for the switch, or nothing when it is out of the switch's range
// or does not survive the line's ten decimals.
std::optional<double> SwitchNumber(const MeshOption& option, const std::string& value) {
  const std::optional<long double> parsed = ParseReal(value);
  // Tested after narrowing, because a number such as 1E400 can fit a long double and still be
  // infinite as a double.
  if (!parsed || !std::isfinite(static_cast<double>(*parsed))) return std::nullopt;
  const double v = static_cast<double>(*parsed);
  switch (option.letter) {
    case 'a':
      // The area is formatted and read back as the line will carry it: 1E-12 is above 0 but
      // becomes 0 with ten decimals, so it is refused.
      if (!(v > 0) || !FitsExchangeFiles(v) || !(ParseReal(FormatSwitchNumber(v)).value_or(0) > 0)) return std::nullopt;
      break;
    case 'q':
      if (!(v >= 0 && v <= kMaxMinimumAngle)) return std::nullopt;
      break;
    default:
      // Whole numbers only: for 2.5 floor gives 2, which differs, so nothing is returned.
      if (!(v >= 0 && v <= 2e9 && std::floor(v) == v)) return std::nullopt;
  }
  return v;
}

}  // namespace

bool MeshOptionValues(std::string& text) {
  TriangulatorParams params;
  if (!LoadForReading(params, text)) return false;
  // The separator depends on text being empty, so leftovers from the caller would put a line break
  // before the first option.
  text.clear();
  for (const MeshOption& o : kMeshOptions) text += (text.empty() ? "" : "\r\n") + std::string(o.name) + "=" + ValueOf(params, o);
  return true;
}

bool MeshOptionListing(std::string& text) {
  TriangulatorParams params;
  if (!LoadForReading(params, text)) return false;
  text.clear();
  for (const MeshOption& o : kMeshOptions)
    text += "\r\n" + std::string(o.name) + "=" + ValueOf(params, o) + "  (" + o.kind + "; " + o.meaning + ")";
  return true;
}

bool SetMeshOption(std::string_view option, std::string& message) {
  const size_t eq = option.find('=');
  // Without '=' eq is npos and the whole text becomes the name. "minangle = 28" gives the name
  // "minangle", which matches MINANGLE, and the value "28".
  const std::string name = Trim(option.substr(0, eq));
  const MeshOption* chosen = nullptr;
  for (const MeshOption& o : kMeshOptions)
    if (SameTextAscii(o.name, name)) chosen = &o;
  if (chosen == nullptr) {
    message = FormatText("Неизвестный параметр (%s). Допустимые параметры: %s", {name, AcceptedNames()});
    return false;
  }
  TriangulatorParams params;
  // Load, not LoadForReading: the line is checked after the change, so one that fails as it stands
  // can still be mended by setting the number at fault.
  if (!Load(params, message)) return false;
  // The npos test is needed because npos + 1 wraps to 0, and the name would then be taken as its
  // own value.
  const std::string value = eq == std::string_view::npos ? "" : Trim(option.substr(eq + 1));
  const size_t item = static_cast<size_t>(TriangleSwitchIndex(chosen->letter));
  if (value.empty()) {
    params.checked[item] = false;
  } else {
    const std::optional<double> number = SwitchNumber(*chosen, value);
    if (!number) {
      message = FormatText("Значение (%s) не подходит для параметра %s: нужно %s",
                           {value, chosen->name, std::string(chosen->kind)});
      return false;
    }
    params.checked[item] = true;
    params.*NumberOf(chosen->letter) = *number;
  }
  // The check and the message below read switch_line, which holds the old switches until this
  // call.
  params.EncodeSwitches();
  const SwitchLineCheck check = CheckSwitchLine(params.switch_line);
  if (!check.ok) {
    message = "Строка ключей " + params.switch_line + " не годится для триангулятора: " + check.message;
    return false;
  }
  std::string error;
  if (!params.SaveIni(std::string(kTriangleIniName), kDefaultPolName, error)) {
    message = "Не удалось записать " + std::string(kTriangleIniName) + ": " + error;
    return false;
  }
  return true;
}

}  // namespace morvis::plugin
