// The whole road with the package's own programs: a command file run by
// morvis-run draws a PZT-4 cylinder or disc, meshes it and solves it with
// piezoaxi, modalaxi, acouaxi, tranplane or tranaxi, in a program folder
// laid out as the build lays it out; the field post-processor fieldaxi4 then
// gives the stresses that ELEV reads back.
//
// The static check: a free cylinder between two electrodes, the bottom held
// axially and the axis radially, is in a uniform field E = -V/H along z. Its
// exact solution is stress-free: u_r = d31·E·r, u_z = d33·E·z, where d31 and
// d33 follow from the material's stiffness c and piezoelectric constants e
// (c·S = eᵀ·E for the strains S). The quadratic elements reproduce it exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kernel/lists/records/material_record.h"
#include "kernel/materials/material_object.h"
#include "kernel/testing/recording_services.h"
#include "platform/case_path.h"
#include "platform/testing/temp_dir.h"
#include "solving/solve/tests/program_folder.h"

namespace morvis {
namespace {

namespace fs = std::filesystem;

class RealSolverRun : public ::testing::Test, public testing::ProgramFolder {
 protected:
  testing::ScopedRecordingServices services;
};

// R = 10 mm, H = 5 mm; edges 1 bottom, 2 outside, 3 top, 4 axis.
constexpr const char* kCylinder =
    "UNITS,MM\r\n"
    "KP,0,0\r\nKP,10,0\r\nKP,10,5\r\nKP,0,5\r\n"
    "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
    "ADDAREA,5,2.5,MATERIAL=PZT-4\r\n";

struct NodalSolution {
  double x, y, u, v, phi;
};

// The VERTEX elements of SOL's text: coordinates and the non-zero results.
std::vector<NodalSolution> ParseSolution(const std::string& xml) {
  std::vector<NodalSolution> nodes;
  const std::regex vertex("<VERTEX ([^>]*)>");
  const auto attribute = [](const std::string& attributes, const std::string& name) {
    std::smatch m;
    const std::regex pattern("(^| )" + name + "=\"([^\"]*)\"");
    return std::regex_search(attributes, m, pattern) ? std::stod(m[2].str()) : 0.0;
  };
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), vertex); it != std::sregex_iterator(); ++it) {
    const std::string a = (*it)[1].str();
    nodes.push_back({attribute(a, "X"), attribute(a, "Y"), attribute(a, "u"), attribute(a, "v"),
                     attribute(a, "phi")});
  }
  return nodes;
}

// d31 and d33 from c·S = e₃ᵀ·E with S = (S1, S2, S3) and S1 = S2 by symmetry.
std::array<double, 2> PiezoelectricStrainConstants(const MaterialRecord& m) {
  const auto& c = m.CM;
  const double e31 = m.EM[0][2], e33 = m.EM[2][2];
  // (c11 + c12)·d31 + c13·d33 = e31;  2·c13·d31 + c33·d33 = e33
  const double a = c[0][0] + c[0][1], b = c[0][2], p = 2 * c[0][2], q = c[2][2];
  const double det = a * q - b * p;
  return {(e31 * q - b * e33) / det, (a * e33 - p * e31) / det};
}

MaterialRecord ShippedMaterial(const fs::path& base_file, const std::string& name) {
  MaterialObject base(base_file);
  MaterialRecord record;
  for (int i = 0; i < base.RecordCount(); ++i) {
    base.SetCurrentIndex(i);
    if (base.ReadCurrent(record) && record.Name == name) return record;
  }
  ADD_FAILURE() << name << " not in the base";
  return record;
}

TEST_F(RealSolverRun, StaticCylinderBetweenElectrodesStrainsAsD31AndD33Say) {
  dir.Write("cylinder.inp", std::string("NEWFILE\r\nSSOL,STATSYMM\r\n") + kCylinder +
                                "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,4,UN_S1,0\r\nMV,4,UN_S2,0\r\n"
                                "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1,100\r\nMV,3,PHI_S2,100\r\n"
                                "MESH\r\nSOLVE,false\r\n$S=SOL\r\nXMLSAVE,sol.xml,S\r\n");
  ASSERT_EQ(RunCommandFile("cylinder.inp"), 0) << Log();
  const std::vector<NodalSolution> nodes = ParseSolution(dir.Read("SOL.XML"));
  ASSERT_GT(nodes.size(), 8u) << Log();

  const auto [d31, d33] = PiezoelectricStrainConstants(ShippedMaterial(dir / "Materials.mb", "PZT-4"));
  const double volts = 100, height = 0.005, field = -volts / height;
  const double u_scale = std::abs(d31 * field * 0.010), v_scale = std::abs(d33 * field * height);
  for (const NodalSolution& n : nodes) {
    const double r = n.x / 1000, z = n.y / 1000;  // the model is in millimetres, the results in metres
    SCOPED_TRACE("node at r=" + std::to_string(n.x) + " z=" + std::to_string(n.y));
    EXPECT_NEAR(n.u, d31 * field * r, 1e-6 * u_scale);
    EXPECT_NEAR(n.v, d33 * field * z, 1e-6 * v_scale);
    EXPECT_NEAR(n.phi, volts * z / height, 1e-6 * volts);
  }
}

// A condition the task's solver does not apply is said: SOLVE ends with a
// hint naming the edge, and the solver's listing names it too.
TEST_F(RealSolverRun, SolveSaysWhatTheTasksSolverDoesNotApply) {
  const std::string electrodes =
      "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,4,UN_S1,0\r\nMV,4,UN_S2,0\r\n"
      "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1,100\r\nMV,3,PHI_S2,100\r\n";
  struct Case {
    const char* task;
    std::string conditions;
    const char* hint;
    const char* listing;
  } cases[] = {
      {"STATSYMM", electrodes + "MV,2,SIGMA_N_STAMP_S1,1E6\r\nMV,2,SIGMA_N_STAMP_S2,1E6\r\n",
       "edge 2: the normal stamp load (SIGMA_N_STAMP) is not applied by this task type (STATSYMM)",
       "WARNING: model edge 2: the normal stamp load (SIGMA_N_STAMP) is not applied by the static and "
       "single-frequency solvers"},
      {"TRANSSYMM",
       electrodes + "MV,2,SIGMA_T_STAMP_S1,1E6\r\nMV,2,SIGMA_T_STAMP_S2,1E6\r\nTIME,0,2E-6,SUB=2,SHOW=1\r\n",
       "edge 2: the tangential stamp load (SIGMA_T_STAMP) is not applied by this task type (TRANSSYMM)",
       "WARNING: model edge 2: the tangential stamp load (SIGMA_T_STAMP) is not applied by the transient solvers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    dir.Write("unapplied.inp",
              std::string("NEWFILE\r\nSSOL,") + c.task + "\r\n" + kCylinder + c.conditions + "MESH\r\nSOLVE,false\r\n");
    ASSERT_EQ(RunCommandFile("unapplied.inp"), 1) << Log();
    EXPECT_NE(Log().find(c.hint), std::string::npos) << Log();
    const std::vector<std::string> listing = SolverFileLines("REZULT1.TXT");
    EXPECT_NE(std::find(listing.begin(), listing.end(), c.listing), listing.end()) << c.listing;
  }
}

// The shipped task file names no program for MODALPLANE: SOLVE says which
// task type has none, and where it should be named.
TEST_F(RealSolverRun, ATaskTypeWithoutASolverProgramIsNamed) {
  dir.Write("modalplane.inp", std::string("NEWFILE\r\nSSOL,MODALPLANE\r\n") + kCylinder + "MESH\r\nSOLVE,false\r\n");
  ASSERT_EQ(RunCommandFile("modalplane.inp"), 2) << Log();
  EXPECT_NE(Log().find("Для задачи (MODALPLANE) не задана программа решателя (SolverEXE в morvis_tasks.ini)"),
            std::string::npos)
      << Log();
}

// An option set with SETSOLVOPT reaches the input file the task's solver
// reads it from: a static task's frequency lines 3 and 4 of DATA1.TXT, a
// modal task's number of modes and shift DATA19.TXT; the modal run then
// gives the four modes asked for, each in a file of its own.
TEST_F(RealSolverRun, SolverOptionsReachTheirInputFiles) {
  struct Case {
    const char* task;
    const char* conditions;
    const char* options;
    const char* file;
    size_t lines;                                          // the file has at least these
    std::vector<std::pair<size_t, const char*>> expected;  // line index, text
  } cases[] = {
      {"STATSYMM",
       "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1,100\r\nMV,3,PHI_S2,100\r\n",
       "SETSOLVOPT,OMEGA,1000\r\n",
       "DATA1.TXT",
       4,
       {{2, " 1.00000000000000E+03"}, {3, " 1.00000000000000E+03"}}},
      {"MODALSYMM",
       "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1,0\r\nMV,3,PHI_S2,0\r\nMV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\n",
       "SETSOLVOPT,EIGENNUM,4\r\nSETSOLVOPT,SHEAR,12000\r\n",
       "DATA19.TXT",
       9,
       {{5, " 7.53982236861550E+04"}, {6, "    4"}}},  // 12000 Hz · 2π, four modes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    dir.Write("options.inp", std::string("NEWFILE\r\nSSOL,") + c.task + "\r\n" + kCylinder + c.conditions + "MESH\r\n" +
                                 c.options + "SOLVE,false\r\n");
    ASSERT_EQ(RunCommandFile("options.inp"), 0) << Log();
    const std::vector<std::string> lines = SolverFileLines(c.file);
    ASSERT_GE(lines.size(), c.lines) << Log();
    for (const auto& [index, text] : c.expected) EXPECT_EQ(lines[index], text) << c.file << " line " << index + 1;
  }
  // The modal run (the last): four frequencies, each mode in a file of its own.
  EXPECT_EQ(SolverFileLines("DATA1000.TXT").size(), 4u);
  for (const char* mode : {"deform.1", "deform.4"}) EXPECT_TRUE(fs::exists(dir / "solvers" / mode)) << mode;
}

// Without a window, NEWFILE takes the task type the task-type box would
// show: the task file's first, or the one SSOL chose last.
TEST_F(RealSolverRun, NewFileWithoutSsolMeshesWithTheFirstTaskType) {
  dir.Write("new.inp", std::string("NEWFILE\r\n") + kCylinder + "MESH\r\nSAVEFILE,new.sdo\r\n");
  EXPECT_EQ(RunCommandFile("new.inp"), 0) << Log();
  EXPECT_NE(dir.Read("NEW.SDO").find("$TaskType\r\nSTATPLANE\r\n"), std::string::npos);

  dir.Write("kept.inp", std::string("SSOL,STATSYMM\r\nNEWFILE\r\n") + kCylinder + "MESH\r\nSAVEFILE,kept.sdo\r\n");
  EXPECT_EQ(RunCommandFile("kept.inp"), 0) << Log();
  EXPECT_NE(dir.Read("KEPT.SDO").find("$TaskType\r\nSTATSYMM\r\n"), std::string::npos);
}

// The F values of an ELEV result by the X of their points (all found).
std::vector<std::array<double, 2>> ParseElevation(const std::string& xml) {
  std::vector<std::array<double, 2>> points;
  const std::regex point("<POINT X=\"([^\"]*)\" Y=\"[^\"]*\" F=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), point); it != std::sregex_iterator(); ++it)
    points.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str())});
  return points;
}

// Probes where users put them: on the top electrode, on the axis and at the
// key points of the outline. u_r = d31·E·r, u_z = d33·E·z, phi = 100 z / H.
TEST_F(RealSolverRun, ProbesOnTheOutlineAndTheAxisOfTheShippedExample) {
  std::ifstream example(MORVIS_EXAMPLES_DIR "/pzt_disk.inp", std::ios::binary);
  std::string commands((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
  struct Probe {
    const char* line;  // x, y in mm
    double r, z;       // in m
    int slot;          // 0 u_r, 1 u_z, 2 phi
  } probes[] = {
      {"VALUE,5,2,R=2", 0.005, 0.002, 2},    // the top face
      {"VALUE,0,2,R=2", 0, 0.002, 2},        // a key point on the axis
      {"VALUE,0,1,R=1", 0, 0.001, 1},        // the axis
      {"VALUE,0,1.3,R=0", 0, 0.0013, 0},     // the axis: no radial displacement
      {"VALUE,10,2,R=0", 0.010, 0.002, 0},   // the outer key point of the top
      {"VALUE,10,0.7,R=0", 0.010, 0.0007, 0},  // the outer face
      {"VALUE,7.5,0,R=1", 0.0075, 0, 1},     // the bottom face
  };
  for (const Probe& p : probes) commands += std::string("\r\n$P=") + p.line + "\r\nPRNVAR,P";
  commands += "\r\n$E=ELEV,0,2,10,2,STEPS=10,R=PHI\r\nXMLSAVE,top.xml,E\r\n";
  dir.Write("probes.inp", commands);
  ASSERT_EQ(RunCommandFile("probes.inp"), 1) << Log();
  const std::vector<double> printed = PrintedNumbers(Log());
  ASSERT_EQ(printed.size(), 2 + std::size(probes)) << Log();
  const auto [d31, d33] = PiezoelectricStrainConstants(ShippedMaterial(dir / "Materials.mb", "PZT-4"));
  const double field = -100 / 0.002;
  const double scale[3] = {std::abs(d31 * field * 0.01), std::abs(d33 * field * 0.002), 100};
  for (size_t k = 0; k < std::size(probes); ++k) {
    const Probe& p = probes[k];
    const double exact[3] = {d31 * field * p.r, d33 * field * p.z, -field * p.z};
    EXPECT_NEAR(printed[2 + k], exact[p.slot], 1e-6 * scale[p.slot]) << p.line;
  }
  const std::string top = dir.Read("TOP.XML");
  EXPECT_EQ(top.find("BREAK"), std::string::npos) << top;
  const std::vector<std::array<double, 2>> points = ParseElevation(top);
  ASSERT_EQ(points.size(), 11u) << top;
  for (const auto& [x, phi] : points) EXPECT_NEAR(phi, 100, 1e-6) << "x = " << x;
}

// The mesh density from a command file: SETMESHOPT writes the maximum area
// into triangle.ini as the switch editor does, and MESH follows it.
TEST_F(RealSolverRun, MeshOptionsSetTheDensityOfMesh) {
  auto elements = [&](const std::string& area) {
    dir.Write("mesh.inp", std::string("NEWFILE\r\nSSOL,STATSYMM\r\n") + kCylinder + "SETMESHOPT,MAXAREA," + area +
                              "\r\nSETMESHOPT,MINANGLE,30\r\nMESH\r\n");
    // MESH says that the switch, smaller than the area's own 10 mm², bounds it.
    EXPECT_EQ(RunCommandFile("mesh.inp"), 1) << Log();
    EXPECT_NE(Log().find("ограничена ключом триангулятора MAXAREA: не более " + area + " мм²"), std::string::npos)
        << Log();
    EXPECT_EQ(SolverFileLines("triangle.ini").at(1), "-p-q30-a" + area + "-a-A-e-Q");
    const std::vector<std::string> ele = SolverFileLines("a_poly.ele");
    return ele.empty() ? 0L : std::stol(ele[0]);
  };
  const long coarse = elements("4");
  const long fine = elements("0.05");
  // The cylinder's section is 50 mm²: at least area / MAXAREA triangles.
  EXPECT_GE(coarse, 50 / 4);
  EXPECT_GE(fine, 50 / 0.05);
  EXPECT_LT(coarse * 5, fine);
}

// A steel tube, a = 100 mm to b = 200 mm, held axially at both ends (plane
// strain), under an internal pressure p. Lamé: T_rr = A - B / r², T_oo =
// A + B / r², T_zz = 2 nu A with A = p a² / (b² - a²), B = A b². Read back
// along the mid-height radius: within 0.5 % of p inside, 2 % on the faces.
TEST_F(RealSolverRun, PostprocessedStressesOfAThickTubeFollowLame) {
  const double a = 100, b = 200, p = 1e6;
  dir.Write("lame.inp",
            "NEWFILE\r\nSSOL,STATSYMM\r\nUNITS,MM\r\n"
            "KP,100,0\r\nKP,200,0\r\nKP,200,20\r\nKP,100,20\r\n"
            "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
            "ADDAREA,150,10,MATERIAL=STEEL\r\nAREAS,1,PHI,FALSE\r\n"
            "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,3,UN_S1,0\r\nMV,3,UN_S2,0\r\n"
            "MV,4,SIGMA_N_S1,-1e6\r\nMV,4,SIGMA_N_S2,-1e6\r\n"
            "MESH\r\nSOLVE,false\r\nPOSTMASK,NODAL=4\r\nPOSTPROC\r\n"
            "$TRR=ELEV,100,10,200,10,STEPS=20,R=TRR\r\nXMLSAVE,trr.xml,TRR\r\n"
            "$TOO=ELEV,100,10,200,10,STEPS=20,R=Too\r\nXMLSAVE,too.xml,TOO\r\n"
            "$TZZ=ELEV,100,10,200,10,STEPS=20,R=tzz\r\nXMLSAVE,tzz.xml,TZZ\r\n");
  ASSERT_EQ(RunCommandFile("lame.inp"), 0) << Log();
  const MaterialRecord steel = ShippedMaterial(dir / "Materials.mb", "STEEL");
  const double nu = steel.CM[0][1] / (steel.CM[0][0] + steel.CM[0][1]);
  const double A = p * a * a / (b * b - a * a), B = A * b * b;
  struct Component {
    const char* file;
    std::function<double(double)> exact;
  } components[] = {{"TRR.XML", [&](double r) { return A - B / (r * r); }},
                    {"TOO.XML", [&](double r) { return A + B / (r * r); }},
                    {"TZZ.XML", [&](double) { return 2 * nu * A; }}};
  for (const Component& c : components) {
    const std::vector<std::array<double, 2>> points = ParseElevation(dir.Read(c.file));
    ASSERT_EQ(points.size(), 21u) << c.file << "\n" << Log();
    for (const auto& [r, value] : points) {
      const bool face = r == a || r == b;
      EXPECT_NEAR(value, c.exact(r), (face ? 0.02 : 0.005) * p) << c.file << " at r = " << r;
    }
  }
}

// A solid steel cylinder, 20 mm high, held axially at its base, its top moved
// up by 10 µm (displacements are in metres), free at its side: a uniform
// axial stress sigma = E 1e-5 / 0.02, which the quadratic elements, the fits
// and the averaging keep exactly; its principal stress and both intensities
// are sigma. What is left comes from the solver: its quadrature constants
// carry eight digits, so its displacements miss the linear field by about
// 2e-10 of their size, and the stresses by up to 7e-9 sigma.
TEST_F(RealSolverRun, PostprocessedUniformAxialStressIsExact) {
  const MaterialRecord steel = ShippedMaterial(dir / "Materials.mb", "STEEL");
  const double lambda = steel.CM[0][1], mu = (steel.CM[0][0] - steel.CM[0][1]) / 2;
  const double sigma = mu * (3 * lambda + 2 * mu) / (lambda + mu) * 1e-5 / 0.02;
  std::string commands =
      "NEWFILE\r\nSSOL,STATSYMM\r\nUNITS,MM\r\n"
      "KP,0,0\r\nKP,10,0\r\nKP,10,20\r\nKP,0,20\r\n"
      "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
      "ADDAREA,5,10,MATERIAL=STEEL\r\nAREAS,1,PHI,FALSE\r\n"
      "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,4,UN_S1,0\r\nMV,4,UN_S2,0\r\n"
      "MV,3,UN_S1,1e-5\r\nMV,3,UN_S2,1e-5\r\n"
      "MESH\r\nSOLVE,false\r\nPOSTMASK,NODAL=46\r\nPOSTPROC\r\n";
  const char* names[] = {"TZZ", "TRR", "TOO", "TRZ", "T1", "TI", "TE"};
  for (const char* name : names)
    commands += std::string("$V=ELEV,0,0,10,20,STEPS=10,R=") + name + "\r\nXMLSAVE," + name + ".xml,V\r\n";
  dir.Write("axial.inp", commands);
  ASSERT_EQ(RunCommandFile("axial.inp"), 0) << Log();
  for (const char* name : names) {
    const std::vector<std::array<double, 2>> points = ParseElevation(dir.Read(std::string(name) + ".XML"));
    ASSERT_EQ(points.size(), 11u) << name << "\n" << Log();
    const bool axial = std::string(name) != "TRR" && std::string(name) != "TOO" && std::string(name) != "TRZ";
    for (const auto& [r, value] : points)
      EXPECT_NEAR(value, axial ? sigma : 0.0, 1e-8 * sigma) << name << " at r = " << r;
  }
}

// The shipped example's disk, free to expand between its electrodes, strains
// uniformly: S_zz = d33 E_z, S_rr = S_oo = d31 E_z, E_z = -100 V / 2 mm. The
// program folder is fresh, with no mask chosen yet: POSTPROC runs the
// post-processor on the fixed masks, which hold the strains and the field.
TEST_F(RealSolverRun, ThePostprocessorRunsInAFreshFolderOnTheFixedMasks) {
  ASSERT_FALSE(FindPathNoCase(dir / "solvers" / "MASKAU.TXT"));
  ASSERT_FALSE(FindPathNoCase(dir / "solvers" / "MASKAE.TXT"));
  std::ifstream example(MORVIS_EXAMPLES_DIR "/pzt_disk.inp", std::ios::binary);
  std::string commands{std::istreambuf_iterator<char>(example), std::istreambuf_iterator<char>()};
  commands += "\r\nPOSTPROC\r\n";
  const char* names[] = {"Szz", "Srr", "Soo", "Ez", "Er"};
  for (const char* name : names)
    commands += std::string("$V=ELEV,0,1,10,1,STEPS=10,R=") + name + "\r\nXMLSAVE," + name + ".xml,V\r\n";
  dir.Write("fresh.inp", commands);
  ASSERT_EQ(RunCommandFile("fresh.inp"), 1) << Log();  // 1: the example prints two values

  const auto [d31, d33] = PiezoelectricStrainConstants(ShippedMaterial(dir / "Materials.mb", "PZT-4"));
  const double field = -100 / 0.002;
  const std::map<std::string, double> exact = {
      {"Szz", d33 * field}, {"Srr", d31 * field}, {"Soo", d31 * field}, {"Ez", field}, {"Er", 0}};
  for (const char* name : names) {
    std::string file = std::string(name) + ".XML";  // XMLSAVE names its file in capitals
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::vector<std::array<double, 2>> points = ParseElevation(dir.Read(file));
    ASSERT_EQ(points.size(), 11u) << name << "\n" << Log();
    const double scale = std::string(name)[0] == 'E' ? std::abs(field) : std::abs(d33 * field);
    for (const auto& [r, value] : points) EXPECT_NEAR(value, exact.at(name), 1e-6 * scale) << name << " at r = " << r;
  }
  EXPECT_EQ(dir.Read("solvers/MASKAU.TXT"), "    1\r\n    0\r\n");
  EXPECT_EQ(dir.Read("solvers/MASKAE.TXT"), "    3\r\n    0\r\n    1\r\n    2\r\n");
}

// The shipped example meshed finely (maximum triangle area 0.0004 mm²):
// 38 915 vertices, 115 863 edges, 76 950 triangles, 154 777 nodes of the
// 6-node mesh. Edge, node and equation numbers no longer fit the five
// columns of the exchange files: every file that holds one is written in the
// wide layout and read back whole, and the solution is the closed form's.
TEST_F(RealSolverRun, ModelPastFiveColumnNumbersSolvesEndToEnd) {
  dir.Write("solvers/triangle.ini", "Current Project\r\n-p-q28-a0.0004-A-e-Q\r\na_poly.pol\r\n");
  ASSERT_EQ(RunCommandFile(MORVIS_EXAMPLES_DIR "/pzt_disk.inp"), 1) << Log();
  const std::vector<double> printed = PrintedNumbers(Log());
  ASSERT_EQ(printed.size(), 2u) << Log();
  const auto [d31, d33] = PiezoelectricStrainConstants(ShippedMaterial(dir / "Materials.mb", "PZT-4"));
  const double field = -100 / 0.002, z = 0.001;
  EXPECT_NEAR(printed[0], d33 * field * z, 1e-6 * std::abs(d33 * field * z));
  EXPECT_NEAR(printed[1], 50, 1e-6);

  // data12.txt holds vertex numbers, which still fit: the classic layout,
  // with its unpadded count. The files with edge or node numbers past the
  // five columns are wide and say so.
  const std::vector<std::string> edges = SolverFileLines("data12.txt");
  ASSERT_GE(edges.size(), 2u);
  EXPECT_EQ(edges[0], "115863");
  EXPECT_EQ(edges[1].size(), 20u) << edges[1];
  for (const char* file : {"data13.txt", "DATA22.TXT", "DATA23.TXT", "DEFORM.TXT"})
    EXPECT_EQ(SolverFileLines(file).at(0), "#MORVIS WIDE INTEGERS I12") << file;
  const std::vector<std::string> deform = SolverFileLines("DEFORM.TXT");
  EXPECT_GT(deform.size(), 100000u);
  EXPECT_EQ(deform[100000].substr(0, 12), "      100000");
  // Past the crossover the automatic choice is MUMPS.
  bool mumps = false;
  for (const std::string& line : SolverFileLines("REZULT1.TXT")) mumps = mumps || line.rfind("Factorisation: MUMPS", 0) == 0;
  EXPECT_TRUE(mumps);
}

// A model that today's estimates pass but that the solver program, once it
// knows its need (MUMPS's analysis, modalaxi's envelope), finds beyond the
// memory bound stops there with its figures, and SOLVE names them and the
// area bound to change; the same model under a bound that holds it solves.
// The bound is set small (MORVIS_MEMORY_BOUND_MB): the models are small.
TEST_F(RealSolverRun, ASolverPastTheMemoryBoundStopsBeforeTakingIt) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory makes the programs' sizes no measure of these bounds";
#endif
  const auto example = [](const char* name, const std::string& from, const std::string& to) {
    std::ifstream in(std::string(MORVIS_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << name;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* what;
    std::string commands;
    const char* bound_mb;
    std::vector<std::string> refusal;  // pieces of the log; none: it solves
  };
  // The disc at 3E-3 mm²: 62 712 unknowns, 120 MB by morvis's size model,
  // some 155 MB by MUMPS's analysis (141 MB at the peak of a whole run).
  const std::string disc = example("pzt_disk.inp", "\nMESH", "\nSETMESHOPT,MINANGLE,28\nSETMESHOPT,MAXAREA,3E-3\nMESH");
  // The modes disc at 0.002 mm²: 24 294 unknowns, 41 MB by the size model;
  // its envelope of 2·10^6 entries takes some 80 MB more (170 MB at the peak).
  const std::string modes = example("pzt_disk_modes.inp", "SETMESHOPT,MAXAREA,0.01;", "SETMESHOPT,MAXAREA,0.002;");
  const Case cases[] = {
      {"a static solve under 130 MB",
       disc,
       "130",
       {"Решателю (piezoaxi) не хватит памяти: ему нужно около ", "а процессу отведено не больше 130 МБ",
        "он остановился, не заняв её. Увеличьте наибольшую площадь треугольника примерно в 1.",
        "наибольшая площадь треугольника там 0.003 (общее ограничение MAXAREA (ключ a))"}},
      {"a modal solve under 90 MB",
       modes,
       "90",
       {"Решателю (modalaxi) не хватит памяти: ему нужно около ", "а процессу отведено не больше 90 МБ"}},
      {"the static solve under 400 MB", disc, "400", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("model.inp", c.commands);
    const pid_t pid = StartCommandFile("model.inp", "run.log", {{"MORVIS_MEMORY_BOUND_MB", c.bound_mb}});
    const std::optional<int> status = testing::WaitFor(pid, std::chrono::seconds(120));
    ASSERT_TRUE(status.has_value()) << Log();
    const std::string log = Log();
    // MESH took the mesh: neither estimate before the program finds it too large.
    EXPECT_EQ(log.find("SOLVE её не решит"), std::string::npos) << log;
    for (const std::string& piece : c.refusal) EXPECT_NE(log.find(piece), std::string::npos) << piece << "\n" << log;
    if (c.refusal.empty()) {
      EXPECT_EQ(log.find("памяти"), std::string::npos) << log;
      const std::vector<double> printed = PrintedNumbers(log);
      ASSERT_EQ(printed.size(), 2u) << log;
      EXPECT_NEAR(printed[1], 50, 1e-6);
    }
  }
}

// Half of a PZT-4 disc 20 mm across and 2 mm thick, cut at its mid-plane,
// which stays flat and at the mean potential: edges 1 mid-plane (held
// axially, 0 V), 2 rim, 3 face, 4 axis (held radially).
constexpr const char* kHalfDisc =
    "UNITS,MM\r\n"
    "KP,0,0\r\nKP,10,0\r\nKP,10,1\r\nKP,0,1\r\n"
    "LINEKP,1,2\r\nLINEKP,2,3\r\nLINEKP,3,4\r\nLINEKP,4,1\r\n"
    "ADDAREA,5,0.5,MATERIAL=PZT-4\r\n"
    "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,4,UN_S1,0\r\nMV,4,UN_S2,0\r\n"
    "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\n";

// One step file: its frequency, and per node (from 1) the complex u.
struct Step {
  double frequency = 0;
  std::vector<std::complex<double>> u;
};

Step ReadStep(const fs::path& file) {
  std::ifstream in(file);
  Step step;
  in >> step.frequency;
  int node = 0;
  double v[8];
  while (in >> node >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> v[6] >> v[7]) step.u.emplace_back(v[0], v[1]);
  return step;
}

TEST_F(RealSolverRun, DiscSweptThroughItsRadialResonancePeaksAtTheModalFrequency) {
  dir.Write("solvers/triangle.ini", "Current Project\r\n-p-q28-a0.1-a-A-e-Q\r\na_poly.pol\r\n");
  // The natural frequencies with both faces short-circuited.
  dir.Write("modal.inp", std::string("NEWFILE\r\nSSOL,MODALSYMM\r\n") + kHalfDisc +
                             "MV,3,PHI_S1,0\r\nMV,3,PHI_S2,0\r\nMESH\r\n"
                             "SETSOLVOPT,EIGENNUM,2\r\nSETSOLVOPT,SHEAR,50000\r\nSOLVE,false\r\n");
  // Done, with MESH's word that the switch's 0.1 bounds the areas sized 10.
  ASSERT_EQ(RunCommandFile("modal.inp"), 1) << Log();
  const std::vector<std::string> modes = SolverFileLines("DATA1000.TXT");
  ASSERT_FALSE(modes.empty()) << Log();
  std::string first = modes[0];
  std::replace(first.begin(), first.end(), 'D', 'E');
  const double resonance = std::stod(first) / (2 * M_PI);  // circular frequency in the file
  ASSERT_GT(resonance, 100e3);
  ASSERT_LT(resonance, 130e3);

  // The same disc driven by 50 V on its face (100 V across the whole disc),
  // swept from 108 to 120 kHz in steps of 500 Hz; step 13 (114 kHz) read back.
  dir.Write("harmonic.inp", std::string("NEWFILE\r\nSSOL,HARMSYMM\r\n") + kHalfDisc +
                                "MV,3,PHI_S1,50\r\nMV,3,PHI_S2,50\r\nMESH\r\n"
                                "OMEGA,108000,120000,SUB=24,SHOW=1\r\nSOLVE,false\r\n"
                                "$L=EGLIST\r\nXMLSAVE,eglist.xml,L\r\n"
                                "POSTEG,VALUE=12\r\n$S=SOL\r\nXMLSAVE,sol.xml,S\r\n");
  ASSERT_EQ(RunCommandFile("harmonic.inp"), 1) << Log();  // MESH: the switch's bound holds
  EXPECT_NE(dir.Read("EGLIST.XML").find("COUNT=\"25\""), std::string::npos) << dir.Read("EGLIST.XML");
  EXPECT_NE(dir.Read("EGLIST.XML").find("13. Частота = 1.14000000E+005"), std::string::npos);
  double peak = 0, largest = 0;
  for (int k = 1; k <= 25; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "%08d.eg", k);
    const std::optional<fs::path> file = FindPathNoCase(dir / "solvers" / name);
    ASSERT_TRUE(file) << name;
    const Step step = ReadStep(*file);
    for (const auto& u : step.u)
      if (std::abs(u) > largest) {
        largest = std::abs(u);
        peak = step.frequency;
      }
  }
  EXPECT_LE(std::fabs(peak - resonance), 500) << "peak at " << peak << " Hz, resonance " << resonance << " Hz";

  // The chosen step is the one in the mesh (real parts).
  const Step chosen = ReadStep(*FindPathNoCase(dir / "solvers" / "00000013.eg"));
  const std::vector<NodalSolution> nodes = ParseSolution(dir.Read("SOL.XML"));
  ASSERT_EQ(nodes.size(), chosen.u.size());
  for (size_t n = 0; n < nodes.size(); ++n) EXPECT_NEAR(nodes[n].u, chosen.u[n].real(), 1e-7 * largest);  // SOL: 8 digits
}

// A steel sphere of radius a = 0.1 m whose surface moves radially by
// U0 = 1 nm, in water (rho = 1000 kg/m3, c = 1500 m/s) out to a
// pressure-release sphere R = 0.3 m where psi = 0. With the time factor
// exp(i omega t), velocity grad psi and pressure p = -i omega rho psi:
//   psi = C sin(k (R - r)) / r,  dpsi/dr (a) = i omega U0, so
//   p(r) = omega^2 rho U0 sin(k (R - r)) / (r D),
//   D = -k cos(k (R - a)) / a - sin(k (R - a)) / a^2,
// real, and the radial velocity i p'(r) / (omega rho). The quarter z >= 0 is drawn (the mid-plane rigid for the water and
// held axially for the steel), the spheres as polygons of 32 and 96 sides,
// key points at r = 0.15, 0.2, 0.25 on the mid-plane. Swept at 3 and 4 kHz;
// the 4 kHz step is chosen, post-processed by harmpost, and its pressure and
// velocity probed with ELEV.
// The radial velocity i dp/dr / (omega rho) is imaginary, omega U0 at r = a.
constexpr double kSphereRho = 1000, kSphereOmega = 2 * M_PI * 4000, kSphereU0 = 1e-9;

struct SphereField {
  double pressure;         // Pa, real
  double radial_velocity;  // m/s, the imaginary part
};

SphereField PulsatingSphereField(double r) {
  const double c = 1500, a = 0.1, R = 0.3, k = kSphereOmega / c;
  const double scale = kSphereOmega * kSphereOmega * kSphereRho * kSphereU0 /
                       (-k * std::cos(k * (R - a)) / a - std::sin(k * (R - a)) / (a * a));
  const double dp = scale * (-k * std::cos(k * (R - r)) / r - std::sin(k * (R - r)) / (r * r));
  return {scale * std::sin(k * (R - r)) / r, dp / (kSphereOmega * kSphereRho)};
}

std::string PulsatingSphereCommands() {
  std::ostringstream out;
  out << "NEWFILE\r\nSSOL,HARMSYMM\r\nUNITS,M\r\n";
  int points = 0, edges = 0;
  const auto kp = [&](double x, double y) {
    out << "KP," << std::setprecision(17) << x << "," << y << "\r\n";
    return ++points;
  };
  const auto line = [&](int i, int j) {
    out << "LINEKP," << i << "," << j << "\r\n";
    return ++edges;
  };
  const auto arc = [&](double radius, int sides) {
    std::vector<int> p;
    for (int s = 0; s <= sides; ++s)
      p.push_back(kp(radius * std::cos(M_PI / 2 * s / sides), radius * std::sin(M_PI / 2 * s / sides)));
    return p;
  };
  const int centre = kp(0, 0);
  const std::vector<int> sphere = arc(0.1, 32), outer = arc(0.3, 96);
  std::vector<int> midplane = {sphere.front()};
  for (double r : {0.15, 0.2, 0.25}) midplane.push_back(kp(r, 0));
  midplane.push_back(outer.front());
  std::vector<std::string> conditions;
  for (const int e : {line(centre, sphere.front()), line(sphere.back(), centre)})  // mid-plane, axis
    conditions.push_back("MV," + std::to_string(e) + ",UN_S1,0\r\nMV," + std::to_string(e) + ",UN_S2,0\r\n");
  for (size_t s = 0; s + 1 < sphere.size(); ++s) {
    const std::string e = std::to_string(line(sphere[s], sphere[s + 1]));
    conditions.push_back("MV," + e + ",UN_S1,1E-9\r\nMV," + e + ",UN_S2,1E-9\r\n");
  }
  for (size_t s = 0; s + 1 < midplane.size(); ++s) line(midplane[s], midplane[s + 1]);
  for (size_t s = 0; s + 1 < outer.size(); ++s)
    conditions.push_back("MV," + std::to_string(line(outer[s], outer[s + 1])) + ",ACOUSTIC,0\r\n");
  line(outer.back(), sphere.back());
  out << "ADDAREA,0.03,0.03,MATERIAL=STEEL\r\nADDAREA,0.2,0.05,MATERIAL=WATER\r\n"
         "AREAS,1,PHI,FALSE\r\nAREAS,2,XI\r\nAREAS,2,UX,FALSE\r\nAREAS,2,UY,FALSE\r\nAREAS,2,PHI,FALSE\r\n";
  for (const std::string& c : conditions) out << c;
  out << "MESH\r\nOMEGA,3000,4000,SUB=1,SHOW=1\r\nSOLVE,false\r\nPOSTEG,VALUE=1\r\n"
         "POSTMASK,NODAL=12345678,ELEMENTAL=123456\r\nPOSTPROC\r\n"
         "$P=ELEV,0.1,0,0.25,0,STEPS=3,R=P\r\nXMLSAVE,elevp.xml,P\r\n"
         "$V=ELEV,0.1,0,0.25,0,STEPS=3,R=VR\r\nXMLSAVE,elevv.xml,V\r\n";
  return out.str();
}

// The F values of an ELEVATION result.
std::vector<double> ElevationValues(const std::string& xml) {
  std::vector<double> values;
  const std::regex point("F=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), point); it != std::sregex_iterator(); ++it)
    values.push_back(std::stod((*it)[1].str()));
  return values;
}

TEST_F(RealSolverRun, PulsatingSphereGivesTheClosedFormPressureThroughHarmpost) {
  const double radii[] = {0.10, 0.15, 0.20, 0.25};
  const double quoted[] = {-7.111, 13.402, 17.008, 10.167};  // Pa
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(PulsatingSphereField(radii[i]).pressure, quoted[i], 1e-3);
  EXPECT_NEAR(PulsatingSphereField(0.1).radial_velocity, kSphereOmega * kSphereU0, 1e-15);

  dir.Write("solvers/triangle.ini", "Current Project\r\n-p-q28-a0.00004-A-e-Q\r\na_poly.pol\r\n");
  dir.Write("sphere.inp", PulsatingSphereCommands());
  ASSERT_EQ(RunCommandFile("sphere.inp"), 1) << Log();  // MESH: the switch's bound holds

  // Node number of each mid-plane point, from the refined mesh.
  const std::vector<std::string> nodes = SolverFileLines("DATA21.TXT");
  const auto node_at = [&](double r) {
    for (size_t n = 1; n < nodes.size(); ++n) {
      std::istringstream in(nodes[n]);
      double x = 0, y = 0;
      in >> x >> y;
      if (std::fabs(x - r) < 1e-9 && std::fabs(y) < 1e-9) return n;
    }
    ADD_FAILURE() << "no node at r = " << r;
    return size_t{0};
  };
  // The sphere moves out: u = U0 at (a, 0) in the chosen step.
  const Step chosen = ReadStep(*FindPathNoCase(dir / "solvers" / "00000002.eg"));
  EXPECT_EQ(chosen.frequency, 4000);
  EXPECT_NEAR(chosen.u[node_at(0.1) - 1].real(), 1e-9, 1e-12);

  const std::vector<std::string> pressure = SolverFileLines("UZ_P.txt");
  const std::vector<std::string> velocity = SolverFileLines("UZ_Vr.txt");
  const std::vector<double> probed_p = ElevationValues(dir.Read("ELEVP.XML"));
  const std::vector<double> probed_v = ElevationValues(dir.Read("ELEVV.XML"));
  ASSERT_EQ(probed_p.size(), 4u) << dir.Read("ELEVP.XML");
  ASSERT_EQ(probed_v.size(), 4u) << dir.Read("ELEVV.XML");
  for (int i = 0; i < 4; ++i) {
    const size_t n = node_at(radii[i]);
    std::istringstream p(pressure.at(n - 1)), v(velocity.at(n - 1));
    double re = 0, im = 0, v_re = 0, v_im = 0;
    p >> re >> im;
    v >> v_re >> v_im;
    const SphereField exact = PulsatingSphereField(radii[i]);
    EXPECT_NEAR(re, exact.pressure, 0.01 * std::fabs(exact.pressure)) << "r = " << radii[i];
    EXPECT_NEAR(im, 0, 1e-4 * std::fabs(exact.pressure)) << "r = " << radii[i];
    EXPECT_NEAR(v_im, exact.radial_velocity, 0.01 * kSphereOmega * kSphereU0) << "r = " << radii[i];
    // ELEV reads what POSTPROC loaded: the real parts of the nodal files.
    EXPECT_NEAR(probed_p[static_cast<size_t>(i)], re, 1e-9 * std::fabs(re)) << "r = " << radii[i];
    EXPECT_NEAR(probed_v[static_cast<size_t>(i)], v_re, 1e-9 * std::fabs(v_re) + 1e-20) << "r = " << radii[i];
  }
}

// One step file of a transient run (00000001.TM ...): its time, and per node
// (from 1) u, v and phi.
struct TimeStep {
  double time = 0;
  std::vector<std::array<double, 3>> values;
};

TimeStep ReadTimeStep(const fs::path& file) {
  std::ifstream in(file);
  TimeStep step;
  in >> step.time;
  int node = 0;
  double u = 0, v = 0, phi = 0, psi = 0;
  while (in >> node >> u >> v >> phi >> psi) step.values.push_back({u, v, phi});
  return step;
}

// A PZT-4 cylinder (or slab) held at its bottom, 100 V switched on across it
// at t = 0, integrated over 10 steps of which every second is written: the
// solve lists the five written steps with their times, and the one chosen
// is what SOL and VALUE read, node for node, with the potential on the
// electrodes as prescribed.
TEST_F(RealSolverRun, TransientTaskListsItsStepsAndReadsTheChosenOneBack) {
  for (const char* task : {"TRANSPLANE", "TRANSSYMM"}) {
    SCOPED_TRACE(task);
    dir.Write("transient.inp", std::string("NEWFILE\r\nSSOL,") + task + "\r\n" + kCylinder +
                                   "MV,1,UN_S1,0\r\nMV,1,UN_S2,0\r\nMV,1,UT_S1,0\r\nMV,1,UT_S2,0\r\n"
                                   "MV,1,PHI_S1,0\r\nMV,1,PHI_S2,0\r\nMV,3,PHI_S1,100\r\nMV,3,PHI_S2,100\r\n"
                                   "TIME,0,2E-6,SUB=10,SHOW=2\r\nMESH\r\nSOLVE,false\r\n"
                                   "$L=EGLIST\r\nXMLSAVE,steps.xml,L\r\n"
                                   "POSTEG,VALUE=2\r\n$S=SOL\r\nXMLSAVE,chosen.xml,S\r\n"
                                   "$P=VALUE,10,5,R=1\r\nPRNVAR,P\r\n");
    ASSERT_EQ(RunCommandFile("transient.inp"), 1) << Log();  // 1: PRNVAR's hint
    const std::string steps = dir.Read("STEPS.XML");
    EXPECT_NE(steps.find("COUNT=\"5\""), std::string::npos) << steps;
    for (int k = 1; k <= 5; ++k) {
      char name[16], entry[64];
      std::snprintf(name, sizeof name, "%08d.tm", k);
      const std::optional<fs::path> file = FindPathNoCase(dir / "solvers" / name);
      ASSERT_TRUE(file) << name;
      EXPECT_NEAR(ReadTimeStep(*file).time, k * 4e-7, 1e-18);
      std::snprintf(entry, sizeof entry, "%d. Время = %.8E", k, k * 4e-7);
      std::string expected = entry;
      expected.insert(expected.size() - 2, "0");  // three exponent digits
      EXPECT_NE(steps.find(expected), std::string::npos) << expected << "\n" << steps;
    }
    const TimeStep chosen = ReadTimeStep(*FindPathNoCase(dir / "solvers" / "00000003.tm"));
    const std::vector<NodalSolution> nodes = ParseSolution(dir.Read("CHOSEN.XML"));
    ASSERT_FALSE(nodes.empty()) << Log();
    ASSERT_LE(nodes.size(), chosen.values.size());
    double largest = 0;
    for (const auto& node : chosen.values) largest = std::max({largest, std::fabs(node[0]), std::fabs(node[1])});
    ASSERT_GT(largest, 0);
    for (size_t n = 0; n < nodes.size(); ++n) {
      SCOPED_TRACE("node " + std::to_string(n + 1));
      EXPECT_NEAR(nodes[n].u, chosen.values[n][0], 1e-7 * largest);  // SOL: 8 digits
      EXPECT_NEAR(nodes[n].v, chosen.values[n][1], 1e-7 * largest);
      EXPECT_NEAR(nodes[n].phi, chosen.values[n][2], 1e-6);
      if (nodes[n].y == 0) {
        EXPECT_EQ(nodes[n].phi, 0);
      }
      if (nodes[n].y == 5) {
        EXPECT_NEAR(nodes[n].phi, 100, 1e-6);
      }
    }
    const std::vector<double> printed = PrintedNumbers(Log());
    ASSERT_EQ(printed.size(), 1u) << Log();
    double expected = 0;  // v at the key point (10, 5), a mesh vertex
    for (const NodalSolution& n : nodes)
      if (n.x == 10 && n.y == 5) expected = n.v;
    EXPECT_NEAR(printed[0], expected, 1e-7 * largest);
  }
}

}  // namespace
}  // namespace morvis
