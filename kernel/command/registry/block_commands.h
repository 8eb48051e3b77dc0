#pragma once
// The block keywords of command files (FOR/ROF, DO/OD, IF/ELSE/FI): declared
// so that command-file lines can be checked, but without handlers, so run as
// single commands they report "Command %s not implemented".
namespace morvis {

void DeclareBlockCommands();

}  // namespace morvis
