// Damaged project files, made by mutating the golden project at random (a
// fixed seed, so every run sees the same files): the loader refuses or reads
// them, but never crashes, hangs, raises past LoadProject, changes the
// project when it refuses, refuses without naming the line, or allocates
// more than the file can describe. A
// fixed number of files, so the test does not depend on the machine's speed.
#include <gtest/gtest.h>

#include <random>

#include "golden_project.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/document/project/project_load.h"
#include "kernel/document/project/sdo_writer.h"
#include "sdo_test_support.h"

namespace morvis {
namespace {

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  void Mutate(std::string& bytes) {
    if (bytes.empty()) {
      bytes = "Shape Description\r\n";
      return;
    }
    const size_t at = Pick(bytes.size());
    switch (Pick(7)) {
      case 0:  // one byte changed
        bytes[at] = static_cast<char>(Pick(256));
        break;
      case 1:  // a span removed
        bytes.erase(at, 1 + Pick(40));
        break;
      case 2:  // a few bytes put in
        for (size_t i = 0, n = 1 + Pick(8); i < n; ++i)
          bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<char>(Pick(256)));
        break;
      case 3: {  // a number made extreme
        static const char* const kNumbers[] = {"2147483647", "-1", "0", "99999999999", "1E4000", "-2147483648", "300"};
        size_t from = at;
        while (from < bytes.size() && !(bytes[from] >= '0' && bytes[from] <= '9')) ++from;
        size_t to = from;
        while (to < bytes.size() && bytes[to] >= '0' && bytes[to] <= '9') ++to;
        if (to > from) bytes.replace(from, to - from, kNumbers[Pick(std::size(kNumbers))]);
        break;
      }
      case 4: {  // a line repeated
        const size_t start = bytes.rfind('\n', at) == std::string::npos ? 0 : bytes.rfind('\n', at) + 1;
        const size_t end = bytes.find('\n', at);
        const std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
        bytes.insert(start, line);
        break;
      }
      case 5:  // cut short
        bytes.resize(at);
        break;
      default: {  // a keyword where values were
        static const char* const kKeywords[] = {"$Edge\r\n", "$Areas\r\n1\r\n", "$Layers\r\n", "$UndoLog\r\n",
                                                "$PhiS2\r\n1\r\n", "{", "\""};
        bytes.insert(at, kKeywords[Pick(std::size(kKeywords))]);
      }
    }
  }

 private:
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
  std::mt19937 random_;
};

TEST_F(SdoFileTest, DamagedProjectsAreRefusedOrReadButNeverCrash) {
  // Enough files for every kind of damage, alone and up to four at once.
  constexpr int kFiles = 250;
  const std::string golden = Utf8ToCp1251(golden::ProjectText());
  Mutator mutator(20240613);
  Object_2D target;
  const auto text = [&target] { return FormatSdoText(target, SdoVersion::k50, target.FileName); };
  std::string before = text();  // the project as the last accepted file left it
  int runs = 0, refused = 0;
  for (; runs < kFiles; ++runs) {
    std::string bytes = golden;
    for (int i = 0, n = 1 + runs % 4; i < n; ++i) mutator.Mutate(bytes);
    const std::string file = dir.Write("fuzz.sdo", bytes).string();
    std::string message;
    bool loaded = false;
    EXPECT_NO_THROW(loaded = LoadProject(target, file, false, message)) << "run " << runs;
    if (loaded) {
      before = text();
      continue;
    }
    ++refused;
    EXPECT_FALSE(message.empty()) << "run " << runs;
    // Every refusal names the line it met and what was expected there.
    EXPECT_NE(message.find("строка "), std::string::npos) << "run " << runs << ": " << message;
    // Refused means refused whole: nothing of the file reached the project.
    EXPECT_EQ(text(), before) << "run " << runs;
  }
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, runs);  // a change inside a text or a number can leave a readable file
}

}  // namespace
}  // namespace morvis
