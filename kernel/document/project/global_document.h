#pragma once
// The global document: the one Object_2D of a run, made at start-up before
// any window and reached by the command handlers through CurrentDocument.
namespace morvis {

class Object_2D;

/// Makes the global document (once; a second call returns the same one),
/// sets CurrentDocument to it, installs its undo object as the command
/// journal, lets it clear the console window, and makes its areas follow the
/// material base when one exists.
Object_2D& CreateGlobalDocument();

/// The global document; nullptr before CreateGlobalDocument.
Object_2D* GlobalDocument();

/// Frees the global document (program end): the journal is removed and
/// CurrentDocument cleared when it pointed at it.
void DestroyGlobalDocument();

}  // namespace morvis
