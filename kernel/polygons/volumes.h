#pragma once
// Volumes of the three-dimensional boundary model: sets of surface indexes,
// kept in a list that follows the surface list's notices (a volume that loses
// a surface is deleted) and is itself a master ("Список объемов").
#include <cstdint>
#include <memory>
#include <vector>

#include "kernel/lists/notices/link_container.h"

namespace morvis {

class tSurface_List;

class tVolume {
 public:
  explicit tVolume(tSurface_List* surfaces) : surfaces_(surfaces) {}
  /// Appends a surface index; returns its position.
  int Add(std::int32_t surface);
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Contains(std::int32_t surface) const;
  /// Every entry equal to old_index becomes new_index.
  void Replace(std::int32_t old_index, std::int32_t new_index);
  /// Sets the entry at a position (unchecked beyond the vector's own bounds).
  void SetItem(int position, std::int32_t surface) { entries_.at(static_cast<size_t>(position)) = surface; }
  const std::vector<std::int32_t>& Surfaces() const { return entries_; }

 private:
  std::vector<std::int32_t> entries_;
  tSurface_List* surfaces_;
};

class Volume_List_BREP : public ILinkEndPoint {
 public:
  explicit Volume_List_BREP(tSurface_List& surfaces);
  virtual ~Volume_List_BREP();
  Volume_List_BREP(const Volume_List_BREP&) = delete;
  Volume_List_BREP& operator=(const Volume_List_BREP&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  /// A bad i raises the internal error "Неверный индекс объема <i>".
  tVolume* GetItem(int i) const;
  /// Replaces volume i (the old one is freed).
  void SetItem(int i, std::unique_ptr<tVolume> volume);
  /// Appends a volume and sends (-1, index).
  int Add(std::unique_ptr<tVolume> volume);
  /// Frees volume i and sends its delete notice.
  void Delete(int i);
  /// Frees every volume, the last first, then the clear notice.
  void Clear();

  /// The surface list's index mappings: entries follow their surface; a
  /// volume that loses one is deleted (all such in one notice).
  void CallEvent(int kind, const tMappingList* mapping) override;
  /// "Внимание! Объект Surfaces был удален раньше чем Volumes" ("Баг").
  void LoseLink() override;

  TLinkContainer& LinkSource() { return container_; }
  tSurface_List* Surfaces() const { return surfaces_; }

 private:
  void Check(int i) const;

  std::vector<std::unique_ptr<tVolume>> items_;
  TLinkContainer container_{"Список объемов"};
  tLinkSink sink_{*this, "связь с поверхностями"};
  tSurface_List* surfaces_;
};

}  // namespace morvis
