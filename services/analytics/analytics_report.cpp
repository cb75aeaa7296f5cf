// Reading the event log back into per-level counts and purchases.
#include "services/analytics/analytics_report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "services/analytics/analytics_service.h"

namespace services {
namespace {

using Json = nlohmann::json;

/// N of "Level_N", for play order.
std::optional<long> levelNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "Level_";
  // The bare prefix is refused as well, as it has no number to read.
  if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) {
    return std::nullopt;
  }
  long n = 0;
  const char* begin = name.data() + kPrefix.size();
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(begin, end, n);
  // The whole tail must be a number that fits: "Level_12" gives 12, while "Level_12b" and a number
  // too big for long give nothing.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

// Null covers both a missing field and one that is not a string. The pointer looks into `event`
// and is good only while that object lives.
const std::string* stringField(const Json& event, const char* key) {
  auto it = event.find(key);
  return it != event.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

/// One text for the item type, id and currency together, each led by its length so that no two
/// purchases share one (a JSON string may hold any character, a NUL included).
std::string purchaseKey(const AnalyticsReport::Purchase& p) {
  // Type "a" with id "bc" and no currency gives "1:a2:bc0:", while "ab" with "c" gives
  // "2:ab1:c0:"; plain joining would make them equal.
  std::string key;
  for (const std::string* part : {&p.itemType, &p.itemId, &p.currency}) {
    key += std::to_string(part->size());
    key += ':';
    key += *part;
  }
  return key;
}

std::string amountText(double amount) {
  char text[32];
  // Fifteen digits hide binary rounding in sums: 0.1 + 0.2 prints as 0.3, and whole amounts print
  // without a decimal point.
  std::snprintf(text, sizeof text, "%.15g", amount);
  return text;
}

}  // namespace

AnalyticsReport AnalyticsReport::read(std::istream& in, std::string_view source) {
  AnalyticsReport report;
  report.add(in, source);
  return report;
}

// Merges one stream into the counts already held, so several logs can be added in turn. Entries
// are appended while reading, with the two maps giving each one's index, then sorted and indexed
// again at the end. Line numbers restart with each call, so `source` is what tells the logs apart
// in warnings.
void AnalyticsReport::add(std::istream& in, std::string_view source) {
  AnalyticsReport& report = *this;
  std::string line;
  int lineNumber = 0;
  auto skip = [&](std::string_view why) {
    ++report.skipped_;
    hy::Log::warning(hy::cat(source, " line ", lineNumber, ": ", why, "; skipped"));
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    // Blank lines are passed over without counting as skipped.
    if (line.empty()) continue;
    // The false turns exceptions off, so a damaged line comes back as a discarded value and
    // reading goes on.
    const Json event = Json::parse(line, nullptr, false);
    if (event.is_discarded() || !event.is_object()) {
      skip("not a JSON object (torn or damaged)");
      continue;
    }
    const std::string* kind = stringField(event, "kind");
    if (!kind) {
      skip("no event kind");
      continue;
    }
    if (*kind == "progression") {
      const std::string* status = stringField(event, "status");
      const std::string* name = stringField(event, "progression");
      if (!status || !name) {
        skip("progression event without status or name");
        continue;
      }
      // The map offers the index a new entry would get: a new name takes it and is appended below,
      // a known name keeps its old one.
      const auto [at, added] = report.levelAt_.try_emplace(*name, report.levels_.size());
      if (added) report.levels_.push_back({*name});
      // Taken only after the append, which may move the whole vector.
      Level* const it = &report.levels_[at->second];
      if (*status == toString(ProgressionStatus::Start)) {
        ++it->starts;
      } else if (*status == toString(ProgressionStatus::Complete)) {
        ++it->completions;
      } else if (*status == toString(ProgressionStatus::Fail)) {
        ++it->failures;
      } else {
        // Any status other than the three above is counted here.
        ++it->abandons;
      }
    } else if (*kind == "resource") {
      const std::string* flow = stringField(event, "flow");
      auto amount = event.find("amount");
      // Checked before the flow is looked at, so a resource event that is no purchase is also
      // skipped when its amount is missing.
      if (!flow || amount == event.end() || !amount->is_number()) {
        skip("resource event without flow or amount");
        continue;
      }
      // Only sinks become purchases; other flows still count as events.
      if (*flow == toString(ResourceFlow::Sink)) {
        const std::string* type = stringField(event, "itemType");
        const std::string* id = stringField(event, "itemId");
        const std::string* currency = stringField(event, "currency");
        // Missing fields become empty text, so purchases lacking the same fields and agreeing in
        // the rest share one row.
        Purchase key{type ? *type : "", id ? *id : "", currency ? *currency : ""};
        const auto [at, added] =
            report.purchaseAt_.try_emplace(purchaseKey(key), report.purchases_.size());
        if (added) report.purchases_.push_back(key);
        Purchase* const it = &report.purchases_[at->second];
        ++it->count;
        it->total += amount->get<double>();
      }
    }
    // Only an event counted counts its session: a skipped line is not part of the report.
    if (const std::string* session = stringField(event, "session")) {
      report.sessions_.insert(*session);
    }
    // Kinds other than the two above also reach this line and count, with or without a session.
    ++report.events_;
  }
  std::stable_sort(report.levels_.begin(), report.levels_.end(),
                   [](const Level& a, const Level& b) {
                     const auto na = levelNumber(a.name), nb = levelNumber(b.name);
                     // Compares as numbers, so Level_2 comes before Level_10, which plain text
                     // order would reverse.
                     if (na && nb) return *na < *nb;
                     // Exactly one name has a number here, and that one goes first; names without
                     // numbers follow in text order.
                     if (na || nb) return na.has_value();
                     return a.name < b.name;
                   });
  std::stable_sort(report.purchases_.begin(), report.purchases_.end(),
                   [](const Purchase& a, const Purchase& b) {
                     return std::tie(a.itemType, a.itemId, a.currency) <
                            std::tie(b.itemType, b.itemId, b.currency);
                   });
  // Sorting moved the entries, so the stored indices are stale; without this the next add would
  // count into the wrong rows.
  reindex();
}

void AnalyticsReport::reindex() {
  // Each entry's key is already in its map from add, so assigning overwrites the old index and
  // nothing needs clearing.
  for (std::size_t i = 0; i < levels_.size(); ++i)
    levelAt_[levels_[i].name] = i;
  for (std::size_t i = 0; i < purchases_.size(); ++i)
    purchaseAt_[purchaseKey(purchases_[i])] = i;
}

std::string AnalyticsReport::format() const {
  std::string out = hy::cat(events_, events_ == 1 ? " event" : " events", " in ", sessions(),
                            sessions() == 1 ? " session" : " sessions");
  if (skipped_ > 0) out += hy::cat(" (", skipped_, skipped_ == 1 ? " line" : " lines", " skipped)");
  out += "\n\n";
  char row[160];
  // These column widths must match the row format in the loop below, or the headings drift from
  // their numbers.
  std::snprintf(row, sizeof row, "%-12s %7s %12s %9s %9s\n", "level", "starts", "completions",
                "failures", "abandons");
  out += row;
  if (levels_.empty()) out += "(no level played)\n";
  for (const Level& l : levels_) {
    std::snprintf(row, sizeof row, "%-12s %7d %12d %9d %9d\n", l.name.c_str(), l.starts,
                  l.completions, l.failures, l.abandons);
    out += row;
  }
  out += "\npurchases\n";
  if (purchases_.empty()) out += "(none)\n";
  // Each line gives the number of purchases and the summed amount: two of 50 and 70 read "2 x,
  // 120".
  for (const Purchase& p : purchases_) {
    out += hy::cat(p.itemType, " ", p.itemId, ": ", p.count, " x, ", amountText(p.total), " ",
                   p.currency, "\n");
  }
  return out;
}

}  // namespace services
