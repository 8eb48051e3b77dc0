#pragma once
// What a project would write to its file, without the parts that change by
// merely working with it (the journals, the snapshot counter, the task
// identity and the stored file name). Two equal fingerprints mean nothing
// worth saving has changed in between, whether by commands or by the
// window's direct edits.
#include <string>

namespace morvis {

class Object_2D;

std::string ProjectFingerprint(const Object_2D& document);

}  // namespace morvis
