#pragma once
// An input file as the solver program of a task reads it. Each program of the
// package opens only some of the files morvis writes, and of those it reads
// some values to no effect (stored, or not read at all): in the edge-value
// tables the second end's potential (one potential per edge, its first) and
// the two zeros that close the rows, the impedance at the end of
// ReGRUSF.TXT rows (a rho c side absorbs as its medium's rho c), the local
// axes in ImGRVF.TXT (taken from ReGRVF.TXT), the acoustic columns of GR.TXT
// in the solvers without a medium; in DATA1.TXT the envelope room factor
// Scheme (every envelope grows as it needs), the frequency OMEGA outside the
// static solvers and modalaxi (whose listing prints it), its repetition on
// line 4, and the task type outside the plane solvers (plane stress is a
// plane model's choice); in DATA19.TXT EquNum and MaxEigenNum, and what one
// mode of the eigen stage leaves to the other (the shift and the part of the
// spectrum in band mode, the band outside it). Two files that differ in such
// values only hand the program the same model, and its run writes the same
// result files byte for byte, so the run identity compares them in this
// view: each unread value replaced by one mark, everything else byte for
// byte. The solver options live in the settings, shared by the task types,
// so an option one program reads must not make another program's model
// "another".
//
// A value is marked only where it stands in the layout morvis writes (reals
// of 21 columns, one blank between; integers right-aligned in their fields,
// 5 columns or those of the wide layout) and is itself a well-formed number
// of that form that the program takes without complaint: then any reader,
// by columns or by words, sees the other values in the same places. A line
// of another layout (a file written by hand) is kept whole, so that a
// difference there is never taken for none; a value read only in one mode
// is marked only when the file itself says the mode.
//
// What is known here fails safe: a file is passed over only when it is one
// that another program of the package reads and this one is known not to
// open; a file no entry names (one a writer has begun to write since) is
// compared whole for every program, at the cost of a solve, never of a
// wrong read.
//
// Only the package's own programs are known here: for a task whose program
// is of another origin every file and value may be read, and the files are
// compared byte for byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvis {

/// The console solvers of the package.
enum class SolverProgram { kPiezoplane, kPiezoaxi, kModalaxi, kAcouplane, kAcouaxi, kTranplane, kTranaxi };

/// All of them, in the order above.
inline constexpr SolverProgram kSolverPrograms[] = {
    SolverProgram::kPiezoplane, SolverProgram::kPiezoaxi,  SolverProgram::kModalaxi, SolverProgram::kAcouplane,
    SolverProgram::kAcouaxi,    SolverProgram::kTranplane, SolverProgram::kTranaxi};

/// The package's program that a task's "SolverEXE" command line starts, its
/// name compared without regard to case and without ".exe", as the program
/// is found (kernel/tasks/solver_program.h); nullopt for any other program.
std::optional<SolverProgram> PackageSolverProgram(const std::string& command_line);

/// The program's own name, as the task file starts it ("tranplane").
std::string_view SolverProgramName(SolverProgram program);

/// The input files (lower-cased) `program` opens.
const std::vector<std::string_view>& ProgramInputFiles(SolverProgram program);

/// Whether the input file `name` (lower-cased, as InputFileCapture keeps the
/// names) may hand `program` anything: one it opens, or one no entry here
/// names. False only for a file another program opens and this one does not.
bool ProgramOpensInputFile(SolverProgram program, std::string_view name);

/// One value of an input file that the program reads to no effect, where it
/// stands in the file's text.
struct UnreadValue {
  std::size_t at = 0;     ///< its first byte
  std::size_t size = 0;   ///< its bytes
  bool real = false;      ///< a real of 21 columns; else an integer right-aligned in them
  std::string_view what;  ///< which value ("DATA1.TXT Scheme")
};

/// The values of the input file `name` (lower-cased) with the text `text`
/// that `program` reads to no effect, in the order they stand.
std::vector<UnreadValue> UnreadValues(SolverProgram program, std::string_view name, std::string_view text);

/// The text of the input file `name` (lower-cased) with the values `program`
/// does not read marked.
std::string InputReadView(SolverProgram program, std::string_view name, std::string_view text);

}  // namespace morvis
