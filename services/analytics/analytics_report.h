// The summary `hitchyard --analytics-report` prints from the event log: per level its starts,
// completions, failures and abandons, and the purchases. A line that is not a valid event (a
// torn last line after a crash) is skipped with a warning; reading never fails.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace services {

class AnalyticsReport {
 public:
  /// What happened to one level's attempts.
  struct Level {
    std::string name;
    int starts = 0;
    int completions = 0;
    int failures = 0;
    /// Left without an outcome (progression status undefined).
    int abandons = 0;
  };
  /// Everything bought with one currency for one item.
  struct Purchase {
    std::string itemType;
    std::string itemId;
    std::string currency;
    int count = 0;
    double total = 0;
  };

  /// Reads an event log; `source` names it in warnings.
  static AnalyticsReport read(std::istream& in, std::string_view source);
  /// Counts one more log in (a log moved aside when full, then the one after it).
  void add(std::istream& in, std::string_view source);

  /// Levels in play order (Level_2 before Level_10), then any other names.
  const std::vector<Level>& levels() const { return levels_; }
  /// Resource sinks, by item then currency.
  const std::vector<Purchase>& purchases() const { return purchases_; }
  int events() const { return events_; }
  int sessions() const { return static_cast<int>(sessions_.size()); }
  /// Lines skipped as not valid events.
  int skipped() const { return skipped_; }

  /// The printed summary.
  std::string format() const;

 private:
  /// Makes the indexes below point at the sorted lists again.
  void reindex();

  std::vector<Level> levels_;
  std::vector<Purchase> purchases_;
  /// Where each level and purchase is in its list: one look-up an event, so a log of any size
  /// is read in one pass.
  std::unordered_map<std::string, std::size_t> levelAt_;
  std::unordered_map<std::string, std::size_t> purchaseAt_;
  std::unordered_set<std::string> sessions_;
  int events_ = 0;
  int skipped_ = 0;
};

}  // namespace services
