// How the help topics' time grows with the cache, and how long a refusal
// takes: start-up with caches of legal sizes (reading and checking the cache,
// then making the window's tree), a cache and an update answer of 40 000
// nested topics (both refused), and the tree alone far past the bounds.
//
//   QT_QPA_PLATFORM=offscreen help_topics_benchmark [scratch folder]
//
// Every figure is the fastest of three runs, in milliseconds of wall time.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/app_dir.h"
#include "platform/settings_store.h"
#include "ui/help/help_topics.h"
#include "ui/help/inet_browse.h"
#include "ui/help/topic_tree.h"
#include "ui/help/topic_update.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// `best` starts above any real time, so the first run replaces it. `work` runs three times in a
// row and must leave things fit for its own next run; that is why the start-up measurements below
// pair each StartHelpTopics with EndHelpTopics.
double FastestMs(const std::function<void()>& work) {
  double best = 1e300;
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

// A root and `count` - 1 topics in chains `chain` long below it.
std::vector<morvis::tMVHint> Chains(int count, int chain) {
  std::vector<morvis::tMVHint> topics = {{0, -1, "Root", "http://a/"}};
  // Topic i hangs from the root when i - 1 is a multiple of `chain`, otherwise from topic i - 1.
  // With `chain` 31, topics 1 and 32 hang from the root and 2 to 31 each from the one before. A
  // `chain` of 1 puts them all under the root; `chain` equal to `count` makes a single chain. It
  // is a divisor, so it must not be 0.
  for (int i = 1; i < count; ++i)
    topics.push_back({i, (i - 1) % chain == 0 ? 0 : i - 1, "Topic " + std::to_string(i * 7919 % count),
                      "http://a/" + std::to_string(i)});
  return topics;
}

void WriteCache(const fs::path& folder, const std::vector<morvis::tMVHint>& topics) {
  // Binary mode keeps CR LF as written on any platform. The stream closes on return, so the file
  // is complete before a caller loads or measures it. The name must match HelpTopicCache.
  std::ofstream out(folder / "MVContent.txt", std::ios::binary);
  for (const morvis::tMVHint& t : topics)
    out << t.Id << ';' << t.ParentId << ';' << t.Title << ';' << t.Link << ";0\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "help_topics_benchmark";
  fs::create_directories(folder);
  // Both redirections must precede the first StartHelpTopics, because EndHelpTopics writes the
  // cache and the update number back.
  morvis::SetAppDirOverride(folder);
  morvis::SetSettingsFile(folder / "settings.ini");
  morvis::TInetBrowse window;

  std::printf("start-up with a legal cache (chains 31 deep)\n%8s %14s %12s %12s\n", "topics", "cache bytes",
              "load+check", "tree");
  for (const int count : {1250, 2500, 5000, 10000}) {
    WriteCache(folder, Chains(count, 31));
    // EndHelpTopics saves an accepted cache again, so the second and third runs read what the run
    // before wrote.
    const double load = FastestMs([] {
      morvis::StartHelpTopics();
      morvis::EndHelpTopics();
    });
    // The timed runs left the list empty; BuildTopicTree reads that shared list, so it is filled
    // once more.
    morvis::StartHelpTopics();
    const double tree = FastestMs([&] { window.BuildTopicTree(); });
    morvis::EndHelpTopics();
    std::printf("%8d %14ju %12.1f %12.1f\n", count,
                static_cast<std::uintmax_t>(fs::file_size(folder / "MVContent.txt")), load, tree);
  }

  // A refused cache is not written over by EndHelpTopics, so all three runs meet this same file.
  WriteCache(folder, Chains(40000, 40000));
  const double refused_cache = FastestMs([] {
    morvis::StartHelpTopics();
    morvis::EndHelpTopics();
  });
  std::printf("cache of 40 000 nested topics (%ju bytes) refused at start-up: %.1f ms\n",
              static_cast<std::uintmax_t>(fs::file_size(folder / "MVContent.txt")), refused_cache);

  std::string answer = "<UPDATE><UPDATENUMBER>20</UPDATENUMBER><DATA>";
  for (int i = 1; i <= 40000; ++i)
    answer += "<ADD><THEME>" + std::to_string(i) + "</THEME><UPTHEME>" + std::to_string(i - 1) +
              "</UPTHEME><TITLE>Тема " + std::to_string(i) + "</TITLE><LINK>http://site.test/" + std::to_string(i) +
              "</LINK></ADD>\n";
  answer += "</DATA></UPDATE>";
  morvis::tMVHintList topics;
  for (const morvis::tMVHint& t : morvis::BuiltInHelpTopics("http://a/")) topics.Append(t);
  std::string reason;
  morvis::TopicUpdateOutcome outcome{};
  const double refused_update = FastestMs([&] {
    // Set afresh so that each run starts from update 5, whatever the one before did. The answer
    // comes from memory, which keeps network time out of the figure.
    std::int32_t last = 5;
    outcome = morvis::UpdateHelpTopics(
        topics, last, "http://h/", [&](const std::string&) { return answer; }, reason);
  });
  std::printf("update answer of 40 000 nested topics (%zu bytes) %s in %.1f ms: %s\n", answer.size(),
              outcome == morvis::TopicUpdateOutcome::kBadAnswer ? "refused" : "TAKEN", refused_update, reason.c_str());

  std::printf("the tree alone, past the bounds\n%8s %12s %12s\n", "topics", "one chain", "flat");
  for (const int count : {20000, 80000, 320000}) {
    // Calling BuildHelpTopicTree directly passes by the count check that BuildTopicTree makes
    // first.
    const auto chain = Chains(count, count), flat = Chains(count, 1);
    std::printf("%8d %12.1f %12.1f\n", count, FastestMs([&] { morvis::BuildHelpTopicTree(chain); }),
                FastestMs([&] { morvis::BuildHelpTopicTree(flat); }));
  }
  return 0;
}
