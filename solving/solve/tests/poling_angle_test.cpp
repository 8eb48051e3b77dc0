// An area poled in another direction than the model's y: the angle of its
// local axes ("Угол поворота локальной системы координат"), kept in the
// project file's $AreaAngles, turns the material about its axis 2. The models
// of docs/commands.md, drawn by a command file, saved, given their angles in
// the project file and solved by morvis-run, against hand formulas from
// PZT-4's published constants, which the command files set in the material
// base as the shipped static example does.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/testing/recording_services.h"
#include "solving/solve/tests/program_folder.h"

namespace morvis {
namespace {

constexpr double kPzt4C33 = 11.5e10, kPzt4E33 = 15.1;
// d31 = e31 (s11 + s12) + e33 s13 of PZT-4's compliance (published
// -123 pC/N; here from the stiffness c11 13.9, c12 7.78, c13 7.43, c33 11.5 (1e10 N/m²)).
double Pzt4D31() {
  const double c11 = 13.9e10, c12 = 7.78e10, c13 = 7.43e10, e31 = -5.2;
  // The transversely isotropic inverse: s11 + s12 = c33 / D, s13 = -c13 / D,
  // D = c33 (c11 + c12) - 2 c13².
  const double D = kPzt4C33 * (c11 + c12) - 2 * c13 * c13;
  return e31 * (kPzt4C33 / D) + kPzt4E33 * (-c13 / D);
}

// The lines of the static example that set PZT-4's values, from its first
// MPROP to its last.
std::string Pzt4Values() {
  std::ifstream in(MORVIS_EXAMPLES_DIR "/pzt_disk.inp");
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const size_t first = all.find("MPROP,PZT-4,");
  const size_t last = all.rfind("MPROP,PZT-4,");
  EXPECT_NE(first, std::string::npos);
  return all.substr(first, all.find('\n', last) + 1 - first);
}

class PolingAngle : public ::testing::Test, public testing::ProgramFolder {
 protected:
  // Draws and saves the model, writes the angles into the project file as
  // the areas panel would keep them, then loads and solves it.
  std::vector<double> Solve(const std::string& drawing, const std::string& angles, const std::string& probes) {
    dir.Write("draw.inp", Pzt4Values() + drawing + "SAVEFILE,model.sdo\n");
    EXPECT_EQ(RunCommandFile("draw.inp", "draw.log"), 0) << Log("draw.log");
    std::string project = dir.Read("MODEL.SDO");
    const size_t units = project.find("$Units");
    EXPECT_NE(units, std::string::npos) << project;
    if (!angles.empty()) project.insert(units, "$AreaAngles\r\n" + angles);
    dir.Write("MODEL.SDO", project);
    dir.Write("solve.inp",
              "LOADFILE,model.sdo\nSETSOLVOPT,OMEGA,0\nSETSOLVOPT,TASKTYPE,1\nMESH\nSOLVE,false\n" + probes);
    EXPECT_EQ(RunCommandFile("solve.inp", "solve.log"), 1) << Log("solve.log");
    return PrintedNumbers(Log("solve.log"));
  }

  testing::ScopedRecordingServices services;
};

// Two 1 mm layers of PZT-4 between smooth walls (bottom and sides held
// normally, plane strain), electrodes 0 and 100 V on the outer faces, the top
// free: T_yy = 0 in both, the field -V/2h in both, each layer's strain
// s e33 E / c33 with s its poling's sign. Reversed (angle pi), the upper
// layer undoes the lower's: the top stays where it was.
TEST_F(PolingAngle, AReversedLayerUndoesTheStrainOfTheOther) {
  const std::string drawing =
      "NEWFILE\nSSOL,STATPLANE\nSETMESHOPT,MAXAREA,0.5\nSETMESHOPT,MINANGLE,28\nSETMESHOPT,STEINER,100000\n"
      "UNITS,MM\nKP,0,0\nKP,10,0\nKP,10,1\nKP,0,1\nKP,10,2\nKP,0,2\n"
      "LINEKP,1,2\nLINEKP,2,3\nLINEKP,3,4\nLINEKP,4,1\nLINEKP,3,5\nLINEKP,5,6\nLINEKP,6,4\n"
      "ADDAREA,5,0.5,MATERIAL=PZT-4\nADDAREA,5,1.5,MATERIAL=PZT-4\n"
      "MV,1,UN_S1,0\nMV,1,UN_S2,0\nMV,2,UN_S1,0\nMV,2,UN_S2,0\nMV,4,UN_S1,0\nMV,4,UN_S2,0\n"
      "MV,5,UN_S1,0\nMV,5,UN_S2,0\nMV,7,UN_S1,0\nMV,7,UN_S2,0\n"
      "MV,1,PHI_S1,0\nMV,6,PHI_S1,100\n";
  const std::string probes = "$M=VALUE,5,1,R=1\n$T=VALUE,5,2,R=1\n$P=VALUE,5,1,R=2\nPRNVAR,M\nPRNVAR,T\nPRNVAR,P\n";
  const double field = -100 / 2e-3, h = 1e-3, layer = kPzt4E33 * field / kPzt4C33 * h;  // -6.5652e-9 m
  const struct {
    const char* angles;  // of $AreaAngles: the count, then position and angle
    double middle, top;
  } cases[] = {
      {"", layer, 2 * layer}, {"1\r\n2 3.14159265358979\r\n", layer, 0}, {"1\r\n1 3.14159265358979\r\n", -layer, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angles);
    const std::vector<double> printed = Solve(drawing, c.angles, probes);
    ASSERT_EQ(printed.size(), 3u) << Log("solve.log");
    EXPECT_NEAR(printed[0], c.middle, 1e-9 * std::abs(layer));
    EXPECT_NEAR(printed[1], c.top, 1e-9 * std::abs(layer));
    EXPECT_NEAR(printed[2], 50, 1e-9);
  }
}

// A thin PZT-4 ring (r 20 to 20.5 mm, 1 mm high, axisymmetric, held axially
// on its lower face) turned by +-pi/2 is poled along +-r. Free, with 100 V on
// its outer face against 0 on its inner, it strains as d31 says along the hoop:
// u_r = R d31 E_r at the mean radius R, E_r = -V/t (the 1/r field over the
// thin wall and the stresses it leaves are below 0.1 %).
TEST_F(PolingAngle, ARingTurnedByAQuarterIsPoledRadially) {
  const std::string drawing =
      "NEWFILE\nSSOL,STATSYMM\nSETMESHOPT,MAXAREA,0.005\nSETMESHOPT,MINANGLE,28\nSETMESHOPT,STEINER,100000\n"
      "UNITS,MM\nKP,20,0\nKP,20.5,0\nKP,20.5,1\nKP,20,1\nLINEKP,1,2\nLINEKP,2,3\nLINEKP,3,4\nLINEKP,4,1\n"
      "ADDAREA,20.25,0.5,MATERIAL=PZT-4\nMV,1,UN_S1,0\nMV,1,UN_S2,0\nMV,4,PHI_S1,0\nMV,2,PHI_S1,100\n";
  const double R = 20.25e-3, field = -100 / 0.5e-3, u = R * Pzt4D31() * field;  // 5.0145e-7 m
  for (const double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign);
    const std::string angle = sign > 0 ? "1.5707963267949" : "-1.5707963267949";
    const std::vector<double> printed =
        Solve(drawing, "1\r\n1 " + angle + "\r\n", "$U=VALUE,20.25,0.5,R=0\nPRNVAR,U\n");
    ASSERT_EQ(printed.size(), 1u) << Log("solve.log");
    EXPECT_NEAR(printed[0], sign * u, 1e-3 * std::abs(u));
  }
}

}  // namespace
}  // namespace morvis
