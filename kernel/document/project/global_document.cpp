#include "kernel/document/project/global_document.h"

#include "kernel/command/execution/command_journal.h"
#include "kernel/command/execution/current_document.h"
#include "kernel/document/project/object_2d.h"
#include "kernel/materials/material_base.h"

namespace morvis {
namespace {

// Freed by DestroyGlobalDocument only, never by static destruction, which
// could run after the services and lists it reports to.
Object_2D*& Instance() {
  static Object_2D* document = nullptr;
  return document;
}

}  // namespace

Object_2D& CreateGlobalDocument() {
  Object_2D*& document = Instance();
  if (document == nullptr) {
    document = new Object_2D();
    document->AttachConsole(true);
    document->FollowMaterialBase(GlobalMaterialBase());
    SetCommandJournal(&document->Undo);
  }
  CurrentDocument = document;
  return *document;
}

Object_2D* GlobalDocument() { return Instance(); }

void DestroyGlobalDocument() {
  Object_2D*& document = Instance();
  if (document == nullptr) return;
  if (InstalledCommandJournal() == &document->Undo) SetCommandJournal(nullptr);
  if (CurrentDocument == document) CurrentDocument = nullptr;
  delete document;
  document = nullptr;
}

}  // namespace morvis
