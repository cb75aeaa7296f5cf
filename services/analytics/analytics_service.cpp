// The event log's names of the analytics enumerations.
#include "services/analytics/analytics_service.h"

namespace services {

// Gives each enumerator the fixed word that JsonlAnalytics writes into an event's JSON fields.
// Every overload returns a view of a string literal, so the result stays valid for the whole run.
// Changing a word makes new log lines differ from those already written.
std::string_view toString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
    case ProgressionStatus::Undefined:
      return "undefined";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "undefined";
}

std::string_view toString(ResourceFlow flow) {
  return flow == ResourceFlow::Sink ? "sink" : "source";
}

std::string_view toString(AdAction action) {
  switch (action) {
    case AdAction::Show:
      return "show";
    case AdAction::Clicked:
      return "clicked";
    case AdAction::FailedShow:
      return "failed_show";
    case AdAction::RewardReceived:
      return "reward_received";
  }
  return "show";
}

std::string_view toString(AdType type) {
  switch (type) {
    case AdType::RewardedVideo:
      return "rewarded_video";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::Banner:
      return "banner";
  }
  return "rewarded_video";
}

}  // namespace services
