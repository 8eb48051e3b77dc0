#pragma once
// Writing a document as a .sdo project file: version 5.0 with every section
// (Save, SAVEFILE, the undo snapshots) and the reduced layouts 3.3 and 4.0
// for older installations. Layouts and number forms: sdo_reader.cpp and
// sdo_format.h; every real in the 23-column form, lines ending in CR LF.
//
// The file is in Windows-1251, unless a text of the project holds a
// character that code page lacks: then the whole file is UTF-8 behind the
// byte-order mark, so that no text is lost; the reader decides the same way,
// once per file.
//
// The file replaces its target through platform/file_replace.h: a failed
// save leaves the previous file as it was and no side file; a link is saved
// through to its target; the file keeps its permissions.
#include <string>

namespace morvis {

class Object_2D;

enum class SdoVersion { k33, k40, k50 };

/// The file's text (UTF-8, CR LF). `stored_file_name` goes into $FileName.
std::string FormatSdoText(const Object_2D& document, SdoVersion version, const std::string& stored_file_name);

/// The file's bytes: Windows-1251 when the text fits it, else the UTF-8 text
/// behind the byte-order mark.
std::string SdoFileBytes(const std::string& utf8_text);

/// Writes the file. First every area and hole seed point that lies outside
/// its own contour moves inside it (PlaceSeedsInsideTheirContours). True when
/// the whole file was written; the document's FileName becomes `file_name`
/// then, unless `keep_file_name` (snapshots, whose $FileName holds the
/// project's own name). Failures show a box captioned "MORVIS SDO loader"
/// and return false: an ambiguous name says so. `reason`, when given,
/// receives the box's text.
bool SaveSdoFile(Object_2D& document, const std::string& file_name, SdoVersion version,
                 bool keep_file_name = false, std::string* reason = nullptr);

bool SaveSdoFile50(Object_2D& document, const std::string& file_name, std::string* reason = nullptr);
bool SaveSdoFile40(Object_2D& document, const std::string& file_name);
bool SaveSdoFile33(Object_2D& document, const std::string& file_name);

}  // namespace morvis
