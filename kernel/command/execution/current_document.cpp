/*
 * Defines the shared document pointer, null until something sets it.
 */
#include "kernel/command/execution/current_document.h"

namespace morvis {

Object_2D* CurrentDocument = nullptr;

}  // namespace morvis
