#pragma once
// The document the command handlers work on. Both executors set it to the
// document they were given right before calling a handler; handlers of every
// subsystem reach the document through it. It keeps the last document set.
namespace morvis {

class Object_2D;

extern Object_2D* CurrentDocument;

}  // namespace morvis
