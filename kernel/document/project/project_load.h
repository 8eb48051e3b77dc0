#pragma once
// Loading a project without risking the open one: the file is read into a
// fresh document, and only when that succeeded does the target take it over.
// The target keeps its list objects (cleared and refilled, with their change
// notices), so windows and sets that follow them stay attached.
#include <string>

namespace morvis {

class Object_2D;

/// True when the project was read and named after `file_name` (an undo
/// snapshot keeps its stored name, see Object_2D::LoadSnapshot); `message`
/// then holds the loader's notes, empty when none. False with the loader's
/// message (shown in boxes too when `warn`), the target untouched. Faults of a damaged file
/// (index and range errors) come back as a false result, the message naming
/// the exception's class.
bool LoadProject(Object_2D& target, const std::string& file_name, bool warn, std::string& message);

/// Makes `target` hold what `loaded` holds of a project file: class, geometry,
/// areas with their polygons, layers, intervals, coefficients, description,
/// task type, length unit, version, file name and the journals. `loaded` is
/// left spent.
void AdoptProject(Object_2D& target, Object_2D& loaded);

}  // namespace morvis
