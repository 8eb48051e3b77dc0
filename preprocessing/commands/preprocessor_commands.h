/*
 * Offers one call that registers the pre-processor's commands, and the handlers which that
 * registration binds. The handlers share one signature, so a single table can hold them all. A
 * handler takes its input from `parameters`, and its outcome goes back through the status it
 * returns and the reference arguments.
 */
#pragma once
// The pre-processor's commands: drawing geometry (KP, KPS, LINEKP, CIRCLE,
// ARC), probing results (VALUE, ELEV), conditions and loads (MV,
// GETCONDITION, TRAC), areas (ADDAREA, AUTOAREAS, AREAM, AREAS), and what the
// view windows draw, drag and edit (LINE, RECT, BEZIER, MOVEKP, TRANSLATE,
// KPNORMAL, EDGEPARAM). Every handler works on CurrentDocument and follows
// the handler contract of kernel/command/registry/command_handlers.h.
#include <string>

namespace morvis {

// Used only by reference below, so a declaration is enough here.
class tCommandParametersList;

/// Declares the commands and binds their handlers; once, at start-up.
void RegisterPreprocessorCommands();

int Cmd_KP(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
          int journalling, std::string& result);
int Cmd_KPS(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
           int journalling, std::string& result);
int Cmd_LINEKP(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);
int Cmd_CIRCLE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
              int journalling, std::string& result);
int Cmd_ARC(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
           int journalling, std::string& result);
int Cmd_VALUE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_ELEV(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
            int journalling, std::string& result);
// Changes a copy of the record's conditions and stores it on success; the inverse may be several
// MV lines whose order matters.
int Cmd_MV(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
          int journalling, std::string& result);
int Cmd_GETCONDITION(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                    int journalling, std::string& result);
int Cmd_TRAC(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
            int journalling, std::string& result);
int Cmd_ADDAREA(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
// Registered with kRefreshAreas, so that refresh is reported even when the command fails.
int Cmd_AUTOAREAS(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
int Cmd_AREAM(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_LINE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_RECT(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);
int Cmd_BEZIER(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
// Without Z the key point keeps its height. The inverse is another MOVEKP with all three old
// coordinates.
int Cmd_MOVEKP(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);
// Moves each key point once, even if selected edges share it: with edges 1-2 and 2-3 selected and
// DX=5, point 2 moves by 5, not 10. All new places are checked before the first move. With EDGE
// given, the selection is ignored.
int Cmd_TRANSLATE(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                  int journalling, std::string& result);
// Leaving EDGE out keeps the link to an edge, while EDGE=0 removes it. The inverse always names
// EDGE, so the old link returns in either case.
int Cmd_KPNORMAL(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                 int journalling, std::string& result);
// NAME selects the field: STEPS takes 0 to 255, DN_IM_S1 and DN_IM_S2 take a real number. Another
// name fails and changes nothing.
int Cmd_EDGEPARAM(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
                  int journalling, std::string& result);
int Cmd_AREAS(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
             int journalling, std::string& result);

}  // namespace morvis
