/*
 * Builds a polygon's vertex chain by copying points out of the vertex list through MakeRecord, and
 * leaves the outcome in ErrorCode and ErrorText. Add, Insert and Item reset both on entry, so a
 * code must be read before the next such call wipes it.
 */
#include "kernel/lists/containers/simple_vertex_list.h"

#include <exception>

#include "kernel/global/internal_error.h"
#include "kernel/lists/containers/vertex_list.h"
#include "platform/format_text.h"

namespace morvis {
namespace {

std::string StandardError(const std::string& message) {
  return FormatText("Стандартная ошибка:\n%s", {message});
}

}  // namespace

void Simple_VertexList::ClearError() {
  ErrorCode = 0;
  ErrorText.clear();
}

void Simple_VertexList::FailNotInGeometry(std::int32_t i) {
  // Code and text are set before the throw, so a caller that catches it can still read them.
  ErrorCode = 3;
  ErrorText = FormatText("Вершина %d не принадлежит исходной геометрии", {i});
  ThrowInternalError(ErrorText, __FILE__, __LINE__);
}

SimpleVertex Simple_VertexList::MakeRecord(std::int32_t i) {
  const Point3 p = vertices_->GetPoint(i);
  return {i, p, p, 0};
}

int Simple_VertexList::Add(std::int32_t i) {
  ClearError();
  // The null test must come first, as Count and MakeRecord both read through vertices_.
  if (vertices_ == nullptr || i <= 0 || i >= vertices_->Count()) FailNotInGeometry(i);
  items_.push_back(MakeRecord(i));
  return Count() - 1;
}

void Simple_VertexList::Insert(int position, std::int32_t i) {
  ClearError();
  if (vertices_ == nullptr || i < 0 || i >= vertices_->Count()) FailNotInGeometry(i);
  if (position < 0 || position > Count()) {
    ErrorCode = 4;
    ErrorText = StandardError("List index out of bounds (" + std::to_string(position) + ")");
    // Nothing is thrown here, so only ErrorCode tells the caller that the vertex was not inserted.
    return;
  }
  items_.insert(items_.begin() + position, MakeRecord(i));
}

SimpleVertex& Simple_VertexList::Item(int position) {
  ClearError();
  if (position < 0 || position >= Count()) {
    ErrorCode = 4;
    ErrorText = StandardError("List index out of bounds");
    ThrowInternalError("Simple_VertexList.GetItem index:" + std::to_string(position), __FILE__, __LINE__);
  }
  return items_[static_cast<size_t>(position)];
}

SimpleVertex Simple_VertexList::GetItem(int position) { return Item(position); }

void Simple_VertexList::Assign(const Simple_VertexList* other) {
  if (other == nullptr || other == this) return;
  const std::vector<SimpleVertex> source = other->items_;
  items_.clear();
  try {
    // Points are read afresh from this list's own vertices, so working points edited in other are
    // not carried over. The first index Add refuses ends the loop, and the vertices before it
    // stay.
    for (const SimpleVertex& v : source) Add(v.VertexIndex);
  } catch (const std::exception& e) {
    ErrorCode = 4;
    ErrorText = StandardError(e.what());
  }
}

void Simple_VertexList::Delete(int position) {
  // Called for its range check, which throws before the erase on a bad position.
  Item(position);
  items_.erase(items_.begin() + position);
}

void Simple_VertexList::SetCapacity(int n) {
  if (n > 0) items_.reserve(static_cast<size_t>(n));
}

}  // namespace morvis
