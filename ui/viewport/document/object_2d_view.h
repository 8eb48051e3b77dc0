#pragma once
// The project document Object_2D seen as a ViewDocument. The one place where
// the view ports depend on the document class.
#include <memory>

#include "ui/viewport/document/view_document.h"

namespace morvis {

class Object_2D;

/// A view of `document`, which must outlive it.
std::unique_ptr<ViewDocument> MakeDocumentView(Object_2D& document);

/// A view that always shows the global document (nothing while there is
/// none: its lists must not be asked for then). For the program's windows.
ViewDocument& GlobalDocumentView();
bool GlobalDocumentExists();

/// A view of the document the command handlers work on; nullptr when none.
std::unique_ptr<ViewDocument> CurrentDocumentView();

}  // namespace morvis
