#pragma once
// Shared set-up of the project-file tests: a scratch folder that is also the
// program folder (snapshots, warnings log), recording services, and files
// written in the project file's code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/testing/recording_services.h"
#include "platform/app_dir.h"
#include "platform/cp1251.h"
#include "platform/testing/temp_dir.h"

namespace morvis {

/// One edge entry of a 5.0 project file: a straight edge from vertex `a` to
/// `b` with no conditions and no time functions. The numbers are text, so
/// that a test can damage them.
inline std::string PlainEdgeEntry(const std::string& n, const std::string& a, const std::string& b) {
  std::string line = n + " " + a + " " + b + " 0";
  for (int i = 0; i < 22; ++i) line += " 0";
  line += " 0 0 0 0 0 0 0 0 FALSE 0 0";
  for (int i = 0; i < 24; ++i) line += " -1";
  line += "\r\n";
  for (int i = 0; i < 6; ++i) line += "None_coefficients\r\n";
  return line;
}

class SdoFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAppDirOverride(dir.path()); }
  void TearDown() override { SetAppDirOverride({}); }

  /// Writes UTF-8 text as a Windows-1251 file below the scratch folder.
  std::string WriteProject(const std::string& name, const std::string& utf8) {
    return dir.Write(name, Utf8ToCp1251(utf8)).string();
  }
  /// A file's lines, decoded (CR LF removed), for readable comparisons.
  std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    const std::string text = Cp1251ToUtf8(bytes);
    size_t from = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
      lines.push_back(text.substr(from, at - from));
      from = at + 2;
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
  }

  testing::TempDir dir;
  testing::ScopedRecordingServices services;
};

}  // namespace morvis
