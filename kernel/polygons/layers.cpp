/*
 * Holds the layer stack and the prisms in each layer through owning pointers, so a layer or prism
 * already handed out stays at its address while the lists grow, and dies when it is deleted or its
 * list is cleared.
 */
#include "kernel/polygons/layers.h"

#include <algorithm>

namespace morvis {

std::unique_ptr<TPrizma_Element> TPrizma_Element::CreatePrism() {
  auto prism = std::make_unique<TPrizma_Element>();
  prism->SetIsPrism(1);
  return prism;
}

// Nodes fill in call order, so the role of each slot follows from the order of the calls; a sixth
// index is dropped silently.
void TPrizma_Element::AddNode(std::int32_t index) {
  if (node_count_ >= static_cast<std::int32_t>(nodes_.size())) return;
  nodes_[static_cast<size_t>(node_count_++)] = index;
}

// Only the nodes go back to -1; marks and parent index keep their values.
void TPrizma_Element::Reset() {
  nodes_.fill(-1);
  node_count_ = 0;
}

TPrizma_Element* TMV_Layer::GetItem(int k) const {
  if (k < 0 || k >= Count()) return nullptr;
  return elements_[static_cast<size_t>(k)].get();
}

int TMV_Layer::Add(std::unique_ptr<TPrizma_Element> element) {
  elements_.push_back(std::move(element));
  return Count() - 1;
}

TMV_Layer* TMV_Layers::GetLayer(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return layers_[static_cast<size_t>(i)].get();
}

TMV_Layer& TMV_Layers::Add(long double thickness, std::int32_t sub_layers) {
  layers_.push_back(std::make_unique<TMV_Layer>());
  layers_.back()->Thickness = thickness;
  layers_.back()->SubLayers = sub_layers;
  return *layers_.back();
}

// Layers above the deleted one move down by one index.
void TMV_Layers::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  layers_.erase(layers_.begin() + i);
}

// With thicknesses 2, 3 and 5, n = 2 gives 5; zero or negative n gives 0.
long double TMV_Layers::TotalThickness(int n) const {
  long double sum = 0;
  for (int i = 0; i < std::min(n, Count()); ++i) sum += layers_[static_cast<size_t>(i)]->Thickness;
  return sum;
}

}  // namespace morvis
