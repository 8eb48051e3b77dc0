// The help window's topic tree against the plain recursive reading of its
// rule, and the bounds past which a topic list is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "ui/help/tests/thread_seconds.h"
#include "ui/help/topic_tree.h"

namespace morvis {
namespace {

// "caption(child, child(...))" of each root, children in tree order.
std::string Shape(const std::vector<tMVHint>& topics, const HelpTopicTree& tree, size_t node) {
  std::string text = topics[tree.nodes[node].topic].Title;
  const std::vector<size_t>& children = tree.nodes[node].children;
  if (children.empty()) return text;
  text += "(";
  for (size_t i = 0; i < children.size(); ++i) text += (i ? ", " : "") + Shape(topics, tree, children[i]);
  return text + ")";
}
std::vector<std::string> Shapes(const std::vector<tMVHint>& topics) {
  const HelpTopicTree tree = BuildHelpTopicTree(topics);
  std::vector<std::string> roots;
  for (const size_t root : tree.roots) roots.push_back(Shape(topics, tree, root));
  return roots;
}

// The rule read literally: a recursive walk over the whole list for every
// node, then each level sorted. Slow, and the independent answer.
struct Reference {
  const std::vector<tMVHint>& topics;
  std::set<std::int32_t> placed;

  std::vector<std::string> Children(std::int32_t number) {
    std::vector<std::pair<std::string, std::string>> children;  // caption, shape
    for (const tMVHint& topic : topics) {
      if (topic.ParentId != number || placed.count(topic.Id) != 0) continue;
      placed.insert(topic.Id);
      children.emplace_back(topic.Title, Wrap(topic.Title, Children(topic.Id)));
    }
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> shapes;
    for (auto& child : children) shapes.push_back(std::move(child.second));
    return shapes;
  }
  static std::string Wrap(const std::string& caption, const std::vector<std::string>& children) {
    if (children.empty()) return caption;
    std::string text = caption + "(";
    for (size_t i = 0; i < children.size(); ++i) text += (i ? ", " : "") + children[i];
    return text + ")";
  }
  std::vector<std::string> Roots() {
    std::vector<std::pair<std::string, std::string>> roots;
    for (const tMVHint& topic : topics) {
      if (topic.Id != 0) continue;
      roots.emplace_back(topic.Title, Wrap(topic.Title, Children(0)));
      placed.insert(0);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> shapes;
    for (auto& root : roots) shapes.push_back(std::move(root.second));
    return shapes;
  }
};

TEST(HelpTopicTree, MatchesTheRecursiveRuleOnListsOfEveryShape) {
  // Few numbers and captions, so that duplicates, second roots, cycles,
  // orphans, a 0 below another topic and equal captions all turn up.
  std::mt19937 random(20240611);
  for (int list = 0; list < 400; ++list) {
    SCOPED_TRACE(list);
    std::vector<tMVHint> topics;
    const int count = std::uniform_int_distribution<int>(0, 24)(random);
    for (int i = 0; i < count; ++i) {
      tMVHint topic;
      topic.Id = std::uniform_int_distribution<std::int32_t>(0, 9)(random);
      topic.ParentId = std::uniform_int_distribution<std::int32_t>(-1, 9)(random);
      topic.Title = std::string(1, static_cast<char>('a' + std::uniform_int_distribution<int>(0, 5)(random)));
      topics.push_back(topic);
    }
    EXPECT_EQ(Shapes(topics), (Reference{topics, {}}.Roots()));
  }
}

TEST(HelpTopicTree, SecondRootsHaveNoChildrenAndLevelsCountFromTheRoots) {
  const std::vector<tMVHint> topics = {{0, -1, "Первый", ""}, {1, 0, "Раздел", ""}, {2, 1, "Страница", ""},
                                       {0, -1, "Второй", ""}, {3, 0, "Ещё", ""},    {9, 8, "Сирота", ""}};
  EXPECT_EQ(Shapes(topics), (std::vector<std::string>{"Второй", "Первый(Ещё, Раздел(Страница))"}));
  EXPECT_EQ(BuildHelpTopicTree(topics).levels, 3u);
  EXPECT_EQ(BuildHelpTopicTree({}).levels, 0u);
}

// `count` topics: one root and chains of `chain` topics hanging from it.
std::vector<tMVHint> Chains(size_t count, size_t chain) {
  std::vector<tMVHint> topics = {{0, -1, "root", ""}};
  for (size_t i = 1; i < count; ++i) {
    const auto id = static_cast<std::int32_t>(i);
    topics.push_back({id, (i - 1) % chain == 0 ? 0 : id - 1, "t" + std::to_string(i), ""});
  }
  return topics;
}

TEST(HelpTopicTree, AListPastTheBoundsIsRefusedAndOneAtThemIsNot) {
  std::vector<tMVHint> orphans = Chains(5000, 5000);
  orphans.erase(orphans.begin());  // no root: nothing is shown, however deep
  struct Case {
    const char* what;
    std::vector<tMVHint> topics;
    const char* breach;  // the start of the reason; "" for none
  };
  const Case cases[] = {
      {"as many topics as allowed, as deep as allowed", Chains(kMaxHelpTopics, kMaxHelpTopicLevels - 1), ""},
      {"one topic more", Chains(kMaxHelpTopics + 1, 1), "10001 тем"},
      {"one level more", Chains(kMaxHelpTopicLevels + 1, kMaxHelpTopicLevels), "темы вложены на 33 уровней"},
      {"40 000 nested", Chains(40000, 40000), "40000 тем"},
      {"a deep chain that reaches no root", orphans, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string breach = HelpTopicLimitBreach(c.topics);
    EXPECT_EQ(breach.substr(0, std::string(c.breach).size()), c.breach);
    EXPECT_EQ(breach.empty(), std::string(c.breach).empty());
  }
  EXPECT_EQ(BuildHelpTopicTree(Chains(kMaxHelpTopics, kMaxHelpTopicLevels - 1)).levels,
            static_cast<size_t>(kMaxHelpTopicLevels));
}

// The tree's cost grows with the list whatever its shape, far past the
// bounds (which the tree itself does not rely on): sixteen times the topics
// cost some twenty times as much (the sort of each level, and a list that no
// longer fits the processor's cache), where a walk over the list per node
// would cost 256 times. Each size is timed a few times and the fastest kept,
// so that a busy machine cannot make the small one look cheap.
TEST(HelpTopicTree, ItsCostGrowsInProportionToTheList) {
  struct Shape {
    const char* what;
    size_t chain;
  };
  const Shape shapes[] = {{"one chain", 0}, {"flat", 1}, {"chains 31 deep", 31}};
  auto fastest = [](const std::vector<tMVHint>& topics) {
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
      const double start = morvis::testing::ThreadSeconds();
      const HelpTopicTree tree = BuildHelpTopicTree(topics);
      best = std::min(best, morvis::testing::ThreadSeconds() - start);
      EXPECT_EQ(tree.nodes.size(), topics.size());
    }
    return best;
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    const size_t small_count = 4000, large_count = 16 * small_count;
    const double small = fastest(Chains(small_count, shape.chain == 0 ? small_count : shape.chain));
    const double large = fastest(Chains(large_count, shape.chain == 0 ? large_count : shape.chain));
    EXPECT_LT(large, 96 * small) << small_count << " topics: " << small << " s, " << large_count << " topics: " << large
                                 << " s";
  }
}

}  // namespace
}  // namespace morvis
