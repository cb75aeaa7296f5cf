// The game's settings: the application identifier and the addresses it opens. One place in the
// code, no configuration file; change them here when the real store pages exist.
#pragma once

#include <string_view>

namespace game::settings {

/// The identifier the platform knows the game by.
inline constexpr std::string_view kApplicationIdentifier = "org.hitchyard.game";
/// The store's details page of an app; the identifier and language are added as query values.
inline constexpr std::string_view kStoreDetailsAddress = "https://hitchyard.example/store/details";
/// Language of the store page the rate-us button opens.
inline constexpr std::string_view kStorePageLanguage = "en";
/// The store page that lists the maker's other games.
inline constexpr std::string_view kMoreAppsUrl = "https://hitchyard.example/more-games";
/// The privacy policy.
inline constexpr std::string_view kPrivacyPolicyUrl = "https://hitchyard.example/privacy";
/// The terms of use, linked from the consent screen.
inline constexpr std::string_view kTermsUrl = "https://hitchyard.example/terms";

}  // namespace game::settings
