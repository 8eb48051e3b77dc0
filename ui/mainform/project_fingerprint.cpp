#include "ui/mainform/project_fingerprint.h"

#include "kernel/document/project/sdo_writer.h"

namespace morvis {

std::string ProjectFingerprint(const Object_2D& document) {
  std::string text = FormatSdoText(document, SdoVersion::k50, "");
  // The 5.0 layout writes the journal sections in one run, from $TaskId to
  // the end of $FileName; the sections after them are model data again.
  const std::string from = "\r\n$TaskId\r\n";
  const std::string to = "\r\n$FileName\r\n";
  const size_t begin = text.find(from);
  const size_t end = text.rfind(to);
  if (begin != std::string::npos && end != std::string::npos && end > begin) text.erase(begin, end + to.size() - begin);
  return text;
}

}  // namespace morvis
