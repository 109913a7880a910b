#pragma once
// What the ad service and its callers share: the placements the game uses, the kinds of ad,
// where a banner sits, and the enumerations its notifications carry. Log lines print an error
// kind or a completion state by its name().

#include <optional>
#include <string_view>

namespace bh {

// The placements set up for the game at the ad service.
inline constexpr std::string_view kInterstitialPlacement = "Interstitial_Android";
inline constexpr std::string_view kBannerPlacement = "Banner_Android";
inline constexpr std::string_view kRewardedPlacement = "Rewarded_Android";

enum class AdKind { Interstitial, Rewarded, Banner };

// The kind of a placement the service knows, or nothing for an unknown one.
std::optional<AdKind> adKindOf(std::string_view placement);

enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

enum class AdInitializationError {
    InternalError,    // the service could not start (the simulated failure)
    InvalidArgument,  // no game identifier, or another one than the service started with
};

enum class AdLoadError {
    NotInitialized,   // load before initialise, or initialisation failed
    InvalidArgument,  // a placement the service does not know
    NoFill,           // nothing to show for that placement right now
};

enum class AdShowError {
    NotInitialized,
    NotReady,          // the placement has not been loaded (or its ad was already shown)
    InvalidArgument,   // unknown placement, or a banner asked for as a full-screen ad
    AlreadyShowing,    // another full-screen ad is on screen
    VideoPlayerError,  // the ad could not be played (the simulated failure)
    InternalError,     // nowhere to show it (no scene)
};

// How a full-screen ad ended, as the player's device reports it.
enum class AdShowCompletion { Skipped, Completed, Unknown };

std::string_view name(AdKind kind);
std::string_view name(BannerPosition position);
std::string_view name(AdInitializationError error);
std::string_view name(AdLoadError error);
std::string_view name(AdShowError error);
std::string_view name(AdShowCompletion completion);

}  // namespace bh
