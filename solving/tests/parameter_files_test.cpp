/*
 * Pins the exact text of the two solver input files DATA1 and DATA19, then the way they reach the
 * disk. The first two tests format a local parameter record; the last two write from the shared
 * SolverParameters() record into a temporary current folder, so they set that record before
 * comparing its text.
 */
#include "solving/input/parameter_files.h"

#include <gtest/gtest.h>

#include "kernel/exchange/solver_input_error.h"
#include "kernel/global/internal_error.h"
#include "platform/testing/temp_dir.h"

namespace morvis {
namespace {

TEST(ParameterFiles, Data1CarriesTaskTypeSchemeAndOmegaTwice) {
  SolverParametersRecord p;
  p.Omega = 1000;
  EXPECT_EQ(Data1Text(p), "1\r\n3\r\n 1.00000000000000E+03\r\n 1.00000000000000E+03\r\n");
}

// Only Shear and W2 were entered in Hz and come out multiplied by 2π; the remaining lines are the
// record's values as they stand.
TEST(ParameterFiles, Data19CarriesTheEigenParametersWithFrequenciesInRadiansPerSecond) {
  SolverParametersRecord p;
  p.EigenNum = 4;
  p.Shear = 12000;  // Hz: 12000·2π = 75398.2236861550...
  // W2 = 10 Hz: 62.8318530717959...
  EXPECT_EQ(Data19Text(p),
            "    0\r\n"
            " 3000\r\n"
            "   10\r\n"
            " 5000\r\n"
            " 1.00000000000000E-06\r\n"
            " 7.53982236861550E+04\r\n"
            "    4\r\n"
            "    1\r\n"
            "    3\r\n"
            " 0.00000000000000E+00\r\n"
            " 6.28318530717959E+01\r\n");
}

TEST(ParameterFiles, WrittenIntoTheCurrentFolderReplacingAnyCaseVariant) {
  testing::TempDir dir;
  testing::ScopedCurrentDir here(dir.path());
  // The name differs from DATA1.txt in case, so a writer that ignored the variant would leave two
  // files on a case-sensitive disk.
  dir.Write("data1.TXT", "old");
  SolverParameters() = SolverParametersRecord{};
  WriteData1();
  WriteData19();
  EXPECT_EQ(dir.Read("data1.TXT"), Data1Text(SolverParameters()));
  EXPECT_FALSE(std::filesystem::exists(dir / "DATA1.txt"));
  EXPECT_EQ(dir.Read("DATA19.TXT"), Data19Text(SolverParameters()));
}

TEST(ParameterFiles, AFileThatCannotBeWrittenRaises) {
  testing::TempDir dir;
  testing::ScopedCurrentDir here(dir.path());
  // A folder holding the file's name makes the write fail.
  std::filesystem::create_directory(dir / "DATA1.txt");
  EXPECT_THROW(WriteData1(), InternalError);

  SolverParameters() = SolverParametersRecord{};
  SolverParameters().Shear = 2e99L;  // ·2π reaches 1e100, beyond the 21 columns
  try {
    WriteData19();
    ADD_FAILURE() << "no exception";
  } catch (const SolverInputFileError& e) {
    EXPECT_STREQ(e.what(), "Error writing DATA19.TXT");
  }
  // The record outlives the test, so the oversized Shear must not stay in it.
  SolverParameters() = SolverParametersRecord{};
}

}  // namespace
}  // namespace morvis
