/*
 * Adapts Object_2D to the ViewDocument interface by forwarding each request to a document fetched
 * through a stored function. That function decides the binding: a view made for a given document
 * stays with it, while the global view looks its document up again at every call. No document is
 * owned or copied here.
 */
#include "ui/viewport/document/object_2d_view.h"

#include <functional>

#include "kernel/command/execution/current_document.h"
#include "kernel/document/project/global_document.h"
#include "kernel/document/project/model_units.h"
#include "kernel/document/project/object_2d.h"

namespace morvis {

namespace {

// Asks its source for the document on every call, so a view held by a window
// follows the global document however long the window lives.
class DocumentView : public ViewDocument {
 public:
  explicit DocumentView(std::function<Object_2D*()> source) : source_(std::move(source)) {}

  Vertex_List& Vertices() override { return Doc().Vertices; }
  Edge_List& Edges() override { return Doc().Edges; }
  Composite_List& Areas() override { return Doc().Areas; }
  Skew_fields& Fields() override { return Doc().Fields; }
  Vertex_List& MeshVertices() override { return Doc().MeshVertices; }
  Edge_List& MeshEdges() override { return Doc().MeshEdges; }
  Element_List_Old& MeshElements() override { return Doc().MeshElements; }
  Skew_fields& MeshFields() override { return Doc().MeshFields; }
  // The flag decides first: while it is off, the result is nullptr even if the pointer still holds
  // fields.
  Skew_fields* SourceFields() override {
    Object_2D& d = Doc();
    return d.HasSourceGeometry ? d.SourceFields.get() : nullptr;
  }
  std::uint8_t TaskClass() const override { return Doc().TaskClass; }
  std::int32_t CurrentLayer() const override { return Doc().CurrentLayer; }
  bool Meshed() const override { return Doc().Meshed; }
  bool HasResults() const override { return Doc().Solved; }
  long double LengthUnitFactor() const override { return DocumentUnitFactor(Doc()); }
  const TCoeffList* Coefficients() const override { return Doc().Coefficients.get(); }
  int TimeIntervalCount() const override { return Doc().TimeIntervalCount(); }

 private:
  // Dereferences without a null check, so the source must yield a document whenever a member is
  // called. Being const, it still hands out a writable document, which the const getters share.
  Object_2D& Doc() const { return *source_(); }
  std::function<Object_2D*()> source_;
};

}  // namespace

std::unique_ptr<ViewDocument> MakeDocumentView(Object_2D& document) {
  // Captures by reference, hence the document must outlive the view.
  return std::make_unique<DocumentView>([&document] { return &document; });
}

ViewDocument& GlobalDocumentView() {
  // Built once, on first use, and holding the function rather than its result, so it may be
  // created before any document exists.
  static DocumentView view(&GlobalDocument);
  return view;
}

bool GlobalDocumentExists() { return GlobalDocument() != nullptr; }

// Binds to the document current now; a later change of CurrentDocument does not redirect the view.
std::unique_ptr<ViewDocument> CurrentDocumentView() {
  if (CurrentDocument == nullptr) return nullptr;
  return MakeDocumentView(*CurrentDocument);
}

}  // namespace morvis
