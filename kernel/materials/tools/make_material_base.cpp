// make_material_base <table> <Materials.mb>: writes the material base shipped
// beside the program from its readable table. Run by the build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "kernel/materials/material_record_codec.h"
#include "kernel/materials/tools/material_table.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3) {
    std::cerr << "usage: make_material_base <table> <Materials.mb>\n";
    return 2;
  }
  const fs::path table_path = argv[1], base_path = argv[2];
  std::ifstream table(table_path, std::ios::binary);
  if (!table) {
    std::cerr << table_path.string() << ": cannot be read\n";
    return 1;
  }
  std::ostringstream text;
  text << table.rdbuf();

  std::vector<morvis::MaterialRecord> materials;
  try {
    materials = morvis::ReadMaterialTable(text.str());
  } catch (const std::exception& e) {
    std::cerr << table_path.string() << ": " << e.what() << "\n";
    return 1;
  }

  // Written beside the target and renamed, so a failed run leaves no half base.
  fs::path temporary = base_path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const morvis::MaterialRecord& material : materials) {
      const morvis::MaterialRecordBytes bytes = morvis::EncodeMaterialRecord(material);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out.close();
    if (!out) {
      std::cerr << temporary.string() << ": cannot be written\n";
      return 1;
    }
  }
  std::error_code ec;
  fs::rename(temporary, base_path, ec);
  if (ec) {
    std::cerr << base_path.string() << ": " << ec.message() << "\n";
    fs::remove(temporary, ec);
    return 1;
  }
  return 0;
}
