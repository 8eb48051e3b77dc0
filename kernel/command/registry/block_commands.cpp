/*
 * Declares the loop and branch keywords with their parameters; only FOR's INC has a default, 1.
 */
#include "kernel/command/registry/block_commands.h"

#include "kernel/command/registry/formal_command.h"

namespace morvis {

void DeclareBlockCommands() {
  DeclareCommand("FOR,VARNAME,FROM,TO,INC=1");
  DeclareCommand("ROF");
  DeclareCommand("DO,EXPRESSION");
  DeclareCommand("OD,EXPRESSION");
  DeclareCommand("IF,EXPRESSION");
  DeclareCommand("FI");
  DeclareCommand("ELSE");
}

}  // namespace morvis
