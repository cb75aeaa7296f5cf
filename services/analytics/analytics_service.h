// The analytics interface the game reports play to: progression, design, resource and ad events.
// Sending never fails from the caller's side: there is nothing to check and nothing to retry.
#pragma once

#include <string_view>

namespace services {

/// Where a level attempt is: started, completed, failed, or left without an outcome.
enum class ProgressionStatus { Start, Complete, Fail, Undefined };
/// Currency earned (source) or spent (sink).
enum class ResourceFlow { Source, Sink };
enum class AdAction { Show, Clicked, FailedShow, RewardReceived };
enum class AdType { RewardedVideo, Interstitial, Banner };

/// The names the event log uses: "start", "sink", "show", "rewarded_video", ...
std::string_view toString(ProgressionStatus status);
std::string_view toString(ResourceFlow flow);
std::string_view toString(AdAction action);
std::string_view toString(AdType type);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  /// Starts the service; events sent before it are kept and go out now. Later calls do nothing.
  virtual void initialize() = 0;
  /// A level attempt's progress; `progression` names the level ("Level_7").
  virtual void progressionEvent(ProgressionStatus status, std::string_view progression) = 0;
  /// A design event; its id is parts separated by colons ("UI_Navigation:Screen_Open:MainMenu").
  virtual void designEvent(std::string_view eventId) = 0;
  /// Currency moved: `amount` of `currency` for the item `itemType` / `itemId`.
  virtual void resourceEvent(ResourceFlow flow, std::string_view currency, double amount,
                             std::string_view itemType, std::string_view itemId) = 0;
  /// Something happened to an ad.
  virtual void adEvent(AdAction action, AdType type, std::string_view network,
                       std::string_view placement) = 0;
};

}  // namespace services
