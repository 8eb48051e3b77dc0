#pragma once
// The layer stack of a layered ("LAYERS") task and the prism elements of the
// built layered model. In the geometry stack a layer's Thickness is its
// thickness; in a built list it is the height of the layer's top.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace morvis {

/// An element of the layered model.
class TSimple_Element {
 public:
  virtual ~TSimple_Element() = default;
  /// Stores the index in the next free node; nothing when all are in use.
  virtual void AddNode(std::int32_t index) = 0;
  virtual void Reset() = 0;

  std::uint8_t IsPrism() const { return is_prism_; }
  std::uint8_t Marked() const { return marked_; }
  std::int32_t ParentIndex() const { return parent_index_; }
  std::int32_t NodeCount() const { return node_count_; }
  void SetIsPrism(std::uint8_t value) { is_prism_ = value; }
  void SetMarked(std::uint8_t value) { marked_ = value; }
  void SetParentIndex(std::int32_t value) { parent_index_ = value; }

 protected:
  std::uint8_t is_prism_ = 0;
  std::uint8_t marked_ = 0;  // some face carries a non-zero Mark
  std::int32_t parent_index_ = 0;
  std::int32_t node_count_ = 0;
};

/// A prism: its nodes are field indexes of the mesh's area polygons: 0 the
/// bottom triangle, 1..3 the walls over its edges 0..2, 4 the top triangle.
class TPrizma_Element : public TSimple_Element {
 public:
  TPrizma_Element() { Reset(); }
  /// The same with IsPrism 1.
  static std::unique_ptr<TPrizma_Element> CreatePrism();

  void AddNode(std::int32_t index) override;
  void Reset() override;
  const std::array<std::int32_t, 5>& Nodes() const { return nodes_; }

 private:
  std::array<std::int32_t, 5> nodes_{};
};

/// The most sub-layers one layer may be divided into where they fill memory
/// (one height per sub-layer and polygon in the layered export): far more
/// than a layered model uses, far fewer than a 32-bit count allows.
inline constexpr std::int32_t kMaxSubLayers = 10000;

class TMV_Layer {
 public:
  long double Thickness = 0;
  std::int32_t SubLayers = 0;

  int Count() const { return static_cast<int>(elements_.size()); }
  /// nullptr outside the layer.
  TPrizma_Element* GetItem(int k) const;
  int Add(std::unique_ptr<TPrizma_Element> element);
  void Clear() { elements_.clear(); }

 private:
  std::vector<std::unique_ptr<TPrizma_Element>> elements_;
};

/// The layers in stack order, index 0 at the bottom.
class TMV_Layers {
 public:
  int Count() const { return static_cast<int>(layers_.size()); }
  /// nullptr outside the list.
  TMV_Layer* GetLayer(int i) const;
  /// Appends a layer; returns it.
  TMV_Layer& Add(long double thickness = 0, std::int32_t sub_layers = 0);
  void Delete(int i);
  void Clear() { layers_.clear(); }
  /// Sum of Thickness over layers 0..n-1 (all of them when n exceeds the count).
  long double TotalThickness(int n) const;

 private:
  std::vector<std::unique_ptr<TMV_Layer>> layers_;
};

}  // namespace morvis
