#pragma once
// SEL,MODE=S,TYPE=V,NUM=# changes one selection of the document: TYPE V
// vertices, E edges, S surfaces; MODE NONE (clear), S (only NUM), U (NUM
// out), A (NUM in), ALL (every index from 0, the placeholder included) or XML
// (the indices that the children of user variable NUM hold, e.g.
// <XML ><I >3</I><I >7</I> </XML>). Another TYPE changes nothing.
//
// SELXML,TYPE=V runs the same handler and gives, as its result, the
// selection in that form, so "$L=SELXML,E" keeps the edge selection in L.
//
// Every failure says why. An index given by NUM for S or A must lie in the
// list, as in the XML form (checked there index by index: the indices before
// a bad one stay selected).
#include <string>

#include "kernel/command/registry/command_parameters.h"

namespace morvis {

void RegisterSelectionCommands();

int Cmd_SELXML(tCommandParametersList& parameters, int& flags, std::string& message, std::string& undo,
               int journalling, std::string& result);

}  // namespace morvis
