#include "ui/help/topic_tree.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/format_text.h"

namespace morvis {
namespace {

// Topics by parent number, each group in list order.
using ChildLists = std::unordered_map<std::int32_t, std::vector<size_t>>;

// A node whose children are being placed: the group of its number and how
// far that group has been looked at.
struct Frame {
  size_t node;
  const std::vector<size_t>* group;
  size_t next;
  size_t level;
};

}  // namespace

HelpTopicTree BuildHelpTopicTree(const std::vector<tMVHint>& topics) {
  ChildLists children_of;
  for (size_t i = 0; i < topics.size(); ++i) children_of[topics[i].ParentId].push_back(i);

  HelpTopicTree tree;
  std::unordered_set<std::int32_t> placed;
  // A number whose group has been looked at to its end: every topic in it is
  // placed, so a later node of that number (a second root) gets no children.
  std::unordered_set<std::int32_t> exhausted;
  auto group_of = [&](std::int32_t number) -> const std::vector<size_t>* {
    if (exhausted.count(number) != 0) return nullptr;
    const auto found = children_of.find(number);
    return found == children_of.end() ? nullptr : &found->second;
  };
  auto add_node = [&](size_t topic) {
    tree.nodes.push_back({topic, {}});
    return tree.nodes.size() - 1;
  };

  std::vector<Frame> stack;
  for (size_t i = 0; i < topics.size(); ++i) {
    if (topics[i].Id != 0) continue;
    const size_t root = add_node(i);
    tree.roots.push_back(root);
    tree.levels = std::max<size_t>(tree.levels, 1);
    stack.push_back({root, group_of(0), 0, 1});
    while (!stack.empty()) {
      Frame& frame = stack.back();
      if (frame.group == nullptr || frame.next == frame.group->size()) {
        if (frame.group != nullptr) exhausted.insert(topics[tree.nodes[frame.node].topic].Id);
        stack.pop_back();
        continue;
      }
      const size_t topic = (*frame.group)[frame.next++];
      if (!placed.insert(topics[topic].Id).second) continue;
      const size_t parent = frame.node;
      const size_t level = frame.level + 1;
      const size_t child = add_node(topic);
      tree.nodes[parent].children.push_back(child);
      tree.levels = std::max(tree.levels, level);
      stack.push_back({child, group_of(topics[topic].Id), 0, level});
    }
    placed.insert(0);
  }

  auto by_caption = [&](size_t a, size_t b) {
    return topics[tree.nodes[a].topic].Title < topics[tree.nodes[b].topic].Title;
  };
  std::stable_sort(tree.roots.begin(), tree.roots.end(), by_caption);
  for (HelpTopicTree::Node& node : tree.nodes) std::stable_sort(node.children.begin(), node.children.end(), by_caption);
  return tree;
}

std::string HelpTopicCountBreach(size_t count) {
  if (count <= kMaxHelpTopics) return {};
  return FormatText("%s тем — больше %s, которые вмещает справка",
                    {std::to_string(count), std::to_string(kMaxHelpTopics)});
}

std::string HelpTopicLimitBreach(const std::vector<tMVHint>& topics) {
  if (std::string breach = HelpTopicCountBreach(topics.size()); !breach.empty()) return breach;
  const size_t levels = BuildHelpTopicTree(topics).levels;
  if (levels > static_cast<size_t>(kMaxHelpTopicLevels))
    return FormatText("темы вложены на %s уровней — больше %s, которые показывает справка",
                      {std::to_string(levels), std::to_string(kMaxHelpTopicLevels)});
  return {};
}

}  // namespace morvis
