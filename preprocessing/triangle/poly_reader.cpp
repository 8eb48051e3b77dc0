#include "preprocessing/triangle/poly_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/format_text.h"
#include "preprocessing/triangle/record_reader.h"

namespace morvis {
namespace {

// Far beyond any model, small enough that counts times fields stay within int.
constexpr int kMaxPolyCount = 100'000'000;

class PolyParser {
 public:
  PolyParser(std::string_view text, std::string_view file_name)
      : records_(text), file_name_(file_name), text_size_(text.size()) {}

  PolyFileRead Parse();

 private:
  // Every failure ends the parse: the message is kept and false returned.
  bool Fail(const std::string& detail) {
    result_.message = FormatText("%s, строка %d: %s", {file_name_, records_.line(), detail});
    return false;
  }
  bool Premature() {
    result_.message = "Файл преждевременно закончился: " + file_name_;
    return false;
  }
  bool NextRecord(size_t min_fields, const std::string& expected) {
    if (!records_.Next()) return Premature();
    if (!records_.ended()) return Cut();
    if (records_.size() < min_fields) return Fail("ожидалось: " + expected);
    return true;
  }
  // The writers end every record with its line end: a last record without
  // one was cut (a maximum area "1.00000000000000E+0001" read as "1.0000").
  bool Cut() { return Fail("запись обрезана: файл кончается внутри неё, без конца строки"); }
  // A value past the record's last shifts what the file means (a value
  // inserted, records run together): refused, never passed over. Comments
  // after "#" are no values.
  bool AtMost(size_t fields) {
    if (records_.size() <= fields) return true;
    return Fail(FormatText("в строке больше значений, чем в её записи (%d): лишнее %s",
                           {static_cast<int>(fields), std::string(records_[fields])}));
  }
  bool Int(size_t field, int& value) {
    if (ParseIntField(records_[field], value)) return true;
    return Fail("неверное целое число: " + std::string(records_[field]));
  }
  bool Real(size_t field, double& value) {
    if (ParseRealField(records_[field], value)) return true;
    return Fail("неверное число: " + std::string(records_[field]));
  }
  bool Count(size_t field, const char* what, int& count) {
    if (!Int(field, count)) return false;
    if (count < 0 || count > kMaxPolyCount) return Fail(FormatText("недопустимое число %s: %d", {what, count}));
    return true;
  }
  // Room for what the text can hold at most, not for what a count claims.
  size_t Reserve(int count) const { return std::min<size_t>(static_cast<size_t>(count), text_size_ / 2 + 1); }

  bool Points();
  bool Segments();
  bool Holes();
  bool Regions();

  RecordReader records_;
  std::string file_name_;
  size_t text_size_;
  PolyFileRead result_;
  int first_number_ = 1;
};

bool PolyParser::Points() {
  if (!NextRecord(1, "число точек, размерность, число признаков, число маркеров")) return false;
  int count = 0, dimension = 2, attributes = 0, markers = 0;
  if (!Count(0, "точек", count)) return false;
  if (records_.size() > 1 && !Int(1, dimension)) return false;
  if (records_.size() > 2 && !Int(2, attributes)) return false;
  if (records_.size() > 3 && !Int(3, markers)) return false;
  if (!AtMost(4)) return false;
  if (count < 3) return Fail("нужны хотя бы три точки");
  if (dimension != 2) return Fail(FormatText("размерность должна быть 2, а не %d", {dimension}));
  if (attributes < 0 || attributes > 1000) return Fail(FormatText("недопустимое число признаков: %d", {attributes}));

  auto& points = result_.contents.points;
  points.reserve(Reserve(count));
  for (int i = 0; i < count; ++i) {
    if (!NextRecord(3, "номер точки, x, y")) return false;
    // The marker may be left out (morvis writes none); attributes likewise.
    if (!AtMost(3 + static_cast<size_t>(attributes) + (markers != 0 ? 1 : 0))) return false;
    int number = 0;
    if (!Int(0, number)) return false;
    if (i == 0) first_number_ = number == 0 ? 0 : 1;
    if (number != first_number_ + i)
      return Fail(FormatText("точки должны идти по порядку: ожидалась точка %d, а не %d", {first_number_ + i, number}));
    PolyPoint point;
    if (!Real(1, point.x) || !Real(2, point.y)) return false;
    for (int a = 0; a < attributes && 3 + a < static_cast<int>(records_.size()); ++a) {
      double ignored = 0;
      if (!Real(3 + a, ignored)) return false;
    }
    const size_t marker_field = 3 + static_cast<size_t>(attributes);
    if (markers != 0 && records_.size() > marker_field && !Int(marker_field, point.marker)) return false;
    points.push_back(point);
  }
  return true;
}

bool PolyParser::Segments() {
  if (!NextRecord(1, "число отрезков, число маркеров")) return false;
  int count = 0, markers = 0;
  if (!Count(0, "отрезков", count)) return false;
  if (records_.size() > 1 && !Int(1, markers)) return false;
  if (!AtMost(2)) return false;
  result_.contents.segment_markers = markers != 0;

  const int point_count = static_cast<int>(result_.contents.points.size());
  auto& segments = result_.contents.segments;
  segments.reserve(Reserve(count));
  for (int j = 1; j <= count; ++j) {
    // A marker the header promises must be there: without it the segment
    // would take marker 0, as if it lay inside an area.
    if (markers != 0 ? !NextRecord(4, "номер отрезка, начальная и конечная точки, граничный маркер")
                     : !NextRecord(3, "номер отрезка, начальная и конечная точки"))
      return false;
    if (!AtMost(markers != 0 ? 4 : 3)) return false;
    int number = 0;
    PolySegment segment;
    if (!Int(0, number) || !Int(1, segment.first) || !Int(2, segment.second)) return false;
    for (int* end : {&segment.first, &segment.second}) {
      if (*end < first_number_ || *end >= first_number_ + point_count)
        return Fail(FormatText("отрезок %d ссылается на точку %d, а точки занумерованы от %d до %d",
                               {j, *end, first_number_, first_number_ + point_count - 1}));
      *end += 1 - first_number_;
    }
    if (markers != 0 && !Int(3, segment.marker)) return false;
    segments.push_back(segment);
  }
  return true;
}

bool PolyParser::Holes() {
  if (!NextRecord(1, "число вырезов")) return false;
  int count = 0;
  if (!Count(0, "вырезов", count) || !AtMost(1)) return false;
  auto& holes = result_.contents.holes;
  holes.reserve(Reserve(count));
  for (int h = 0; h < count; ++h) {
    if (!NextRecord(3, "номер выреза, x, y") || !AtMost(3)) return false;
    int number = 0;
    PolyHole hole;
    if (!Int(0, number) || !Real(1, hole.x) || !Real(2, hole.y)) return false;
    holes.push_back(hole);
  }
  return true;
}

bool PolyParser::Regions() {
  if (!records_.Next()) return true;  // the region section is optional
  if (!records_.ended()) return Cut();
  int count = 0;
  if (!Count(0, "областей", count) || !AtMost(1)) return false;
  auto& regions = result_.contents.regions;
  regions.reserve(Reserve(count));
  for (int r = 0; r < count; ++r) {
    if (!NextRecord(5, "номер области, x, y, признак, максимальная площадь") || !AtMost(5)) return false;
    int number = 0;
    double attribute = 0;
    PolyRegion region;
    if (!Int(0, number) || !Real(1, region.x) || !Real(2, region.y) || !Real(3, attribute) ||
        !Real(4, region.max_area))
      return false;
    if (attribute != std::floor(attribute) || std::fabs(attribute) > std::numeric_limits<int>::max())
      return Fail("признак области должен быть целым числом: " + std::string(records_[3]));
    region.attribute = static_cast<int>(attribute);
    regions.push_back(region);
  }
  // Nothing follows the regions: a line there is one repeated, or a count
  // above it too small.
  if (records_.Next()) return Fail("строка после последней записи файла");
  return true;
}

PolyFileRead PolyParser::Parse() {
  result_.ok = Points() && Segments() && Holes() && Regions();
  if (!result_.ok) result_.contents = {};
  return std::move(result_);
}

}  // namespace

PolyFileRead ParsePolyFile(std::string_view text, std::string_view file_name) {
  return PolyParser(text, file_name).Parse();
}

}  // namespace morvis
