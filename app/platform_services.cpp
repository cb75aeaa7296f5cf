// Making the run's services and the analytics report command.
#include "app/platform_services.h"

#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>
#include <system_error>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/file_ops.h"
#include "services/ads/house_ad_overlay.h"
#include "services/analytics/analytics_report.h"

namespace app {

// Builds the services a run needs and hands them to the runtime, and separately prints the
// analytics summary. provideTo registers pointers to this object's own members, so the object must
// stay in place while the runtime uses them; headless_ only picks which URL opener is registered.
// printAnalyticsReport needs no runtime: it reads the older log, then the current one, through
// FileOps into one report. Both halves build the log's path from JsonlAnalytics::kFileName.
PlatformServices::PlatformServices(const Options& options, const std::filesystem::path& dataDir)
    : ads(services::parseHouseAdMode(options.ads).value_or(services::HouseAdMode::Fill)),
      analytics(dataDir / services::JsonlAnalytics::kFileName),
      headless_(options.headless) {}

void PlatformServices::provideTo(hy::Runtime& runtime) {
  runtime.provide<services::AdService>(&ads);
  runtime.provide<services::AnalyticsService>(&analytics);
  runtime.provide<services::UrlOpener>(headless_ ? static_cast<services::UrlOpener*>(&headlessUrls)
                                                 : &urls);
  runtime.addSystem(ads);
  services::HouseAdOverlay::create(runtime, ads);
}

int printAnalyticsReport(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / services::JsonlAnalytics::kFileName;
  // The log moved aside when full holds the earlier events: it is read first.
  services::AnalyticsReport report;
  bool found = false;
  bool unreadable = false;
  // Only a regular file is read: a FIFO or device in the log's place would block or never end.
  hy::FileOps& ops = *hy::FileOps::posix();
  // 64 << 20 is 67108864 bytes, and the limit is passed for each of the two files separately.
  constexpr std::size_t kMaxLogBytes = std::size_t{64} << 20U;
  for (const std::filesystem::path& log : {services::JsonlAnalytics::olderFile(file), file}) {
    std::string text;
    const std::error_code error = ops.readFile(log, text, kMaxLogBytes);
    if (error == std::errc::no_such_file_or_directory) continue;
    if (error) {
      hy::PathKind kind = hy::PathKind::Missing;
      // The kind is named only when kindOf succeeds and finds something other than a file;
      // otherwise the warning shows readFile's own message.
      const bool told =
          !ops.kindOf(log, kind) && kind != hy::PathKind::File && kind != hy::PathKind::Missing;
      hy::Log::warning(
          hy::cat("Not reading the analytics log ", log.string(), ": ",
                  told ? hy::cat("it is ", hy::describePathKind(kind)) : error.message()));
      unreadable = true;
      continue;
    }
    found = true;
    std::istringstream in(std::move(text));
    report.add(in, log.string());
  }
  if (!found) {
    if (unreadable) return kExitFailure;
    std::printf("No analytics recorded yet (no %s)\n", file.string().c_str());
    return kExitOk;
  }
  const std::string text = report.format();
  std::fwrite(text.data(), 1, text.size(), stdout);
  // One unreadable log fails the command even when the other was read and its summary printed.
  return unreadable ? kExitFailure : kExitOk;
}

}  // namespace app
