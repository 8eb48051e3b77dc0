#pragma once
// The 29 switches of the Triangle mesher as the switch editor lists them, in
// their fixed order: item i of each check list is the letter at position i.
#include <array>
#include <string_view>

namespace morvis {

inline constexpr int kTriangleSwitchCount = 29;
inline constexpr std::string_view kTriangleSwitchLetters = "prqaAcevngBPNEIOXzoYSiFlsCQVh";

struct TriangleSwitchItem {
  char letter;
  std::string_view english;
  std::string_view russian;
};

/// The items in list order.
const std::array<TriangleSwitchItem, kTriangleSwitchCount>& TriangleSwitchItems();

/// Position of a switch letter in the list (case-sensitive); -1 for none.
int TriangleSwitchIndex(char letter);

}  // namespace morvis
