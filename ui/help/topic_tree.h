#pragma once
// The tree the help window shows over the topic list, and the bounds a list
// keeps to be cached and shown at all.
//
// Each topic numbered 0 is a root, in list order. Below a node hang, in list
// order, the topics whose parent is the node's number and whose own number
// is not placed yet, each with all of its own children before the next one
// is looked at: a number is shown at most once, and a topic whose parents
// never reach a root is not shown. Every level is then put in caption order
// (equal captions keep list order).
//
// The tree is made without recursion from the topics grouped by parent
// number, so its cost grows with the list's length (and the sort of each
// level), whatever the list's shape.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/help/help_topics.h"

namespace morvis {

/// The most topics a list may hold, and the most levels its tree may have
/// (the roots are level 1). A cache or an update past either is refused
/// whole; far more than a help site needs, and few enough for the window.
inline constexpr size_t kMaxHelpTopics = 10000;
inline constexpr int kMaxHelpTopicLevels = 32;

struct HelpTopicTree {
  struct Node {
    size_t topic = 0;              // index in the list
    std::vector<size_t> children;  // indexes into `nodes`, in caption order
  };
  std::vector<Node> nodes;
  std::vector<size_t> roots;  // indexes into `nodes`, in caption order
  size_t levels = 0;          // 0 without roots
};

HelpTopicTree BuildHelpTopicTree(const std::vector<tMVHint>& topics);

/// Why `topics` may not be cached or shown, in the user's words; "" when
/// they keep both bounds.
std::string HelpTopicLimitBreach(const std::vector<tMVHint>& topics);
/// The same for a list of `count` topics, whatever their tree.
std::string HelpTopicCountBreach(size_t count);

}  // namespace morvis
