#pragma once
// Registration of the material-base commands (MPROP).
namespace morvis {

/// Declares "MPROP,NAME,PROP,VALUE,INDEX1=#,INDEX2=#;UNDO" and binds its handler.
void RegisterMaterialCommands();

}  // namespace morvis
