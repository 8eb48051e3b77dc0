// A stand-in for a field post-processor, run by the POSTPROC tests. It works
// in its current folder, as the real ones do, and behaves by the name it was
// started under:
//   a name containing "fail": prints to both streams and exits with code 3;
//   any other name: writes nodal field files for a mesh of three nodes:
//     UZ_U.txt     1.5, 2.5, 3.5
//     UZ_Sxx.txt   the second number of each line of deform.txt when that
//                  file exists (the chosen frequency step), else 10, 20, 30
//     UZ_Bogus.txt a value name no result slot has
//     EL_1.txt     an element file, never read back
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void WriteLines(const char* name, const std::vector<std::string>& lines) {
  std::ofstream out(name, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
}

std::vector<std::string> SecondColumnOfDeform() {
  std::ifstream in("deform.txt", std::ios::binary);
  std::vector<std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string node, value;
    if (words >> node >> value) values.push_back(value);
  }
  return values;
}

}  // namespace

int main(int, char** argv) {
  const std::string name = argv[0];
  if (name.find("fail") != std::string::npos) {
    std::cout << "fake post-processor: giving up" << std::endl;
    std::cerr << "no derived fields" << std::endl;
    return 3;
  }
  WriteLines("UZ_U.txt", {"1.5", "2.5", "3.5"});
  std::vector<std::string> sxx = SecondColumnOfDeform();
  if (sxx.empty()) sxx = {"10", "20", "30"};
  WriteLines("UZ_Sxx.txt", sxx);
  WriteLines("UZ_Bogus.txt", {"1", "1", "1"});
  WriteLines("EL_1.txt", {"1"});
  std::cout << "fake post-processor: done" << std::endl;
  return 0;
}
