/*
 * Translates between the ad enumerations and text: one lookup turns a placement string into its
 * kind, and the overloads of name() turn enumerators into their own spelling. Nothing here keeps
 * state, and the returned views point at string literals, so callers can hold them for as long as
 * they like.
 */
#include "platform/services/AdTypes.h"

namespace bh {

// The whole string has to match, case included: "Rewarded_Android" gives Rewarded, while
// "rewarded_android" or an empty string gives nullopt, so callers must test the result before
// using it.
std::optional<AdKind> adKindOf(std::string_view placement) {
    if (placement == kInterstitialPlacement) return AdKind::Interstitial;
    if (placement == kRewardedPlacement) return AdKind::Rewarded;
    if (placement == kBannerPlacement) return AdKind::Banner;
    return std::nullopt;
}

std::string_view name(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::Rewarded: return "Rewarded";
        case AdKind::Banner: return "Banner";
    }
    // Reached only by a value that is no enumerator, such as static_cast<AdKind>(7). With no
    // default case above, compilers can warn when a new enumerator lacks a name; the other
    // overloads follow the same pattern.
    return "?";
}

std::string_view name(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return "TopLeft";
        case BannerPosition::TopCenter: return "TopCenter";
        case BannerPosition::TopRight: return "TopRight";
        case BannerPosition::Center: return "Center";
        case BannerPosition::BottomLeft: return "BottomLeft";
        case BannerPosition::BottomCenter: return "BottomCenter";
        case BannerPosition::BottomRight: return "BottomRight";
    }
    return "?";
}

std::string_view name(AdInitializationError error) {
    switch (error) {
        case AdInitializationError::InternalError: return "InternalError";
        case AdInitializationError::InvalidArgument: return "InvalidArgument";
    }
    return "?";
}

std::string_view name(AdLoadError error) {
    switch (error) {
        case AdLoadError::NotInitialized: return "NotInitialized";
        case AdLoadError::InvalidArgument: return "InvalidArgument";
        case AdLoadError::NoFill: return "NoFill";
    }
    return "?";
}

std::string_view name(AdShowError error) {
    switch (error) {
        case AdShowError::NotInitialized: return "NotInitialized";
        case AdShowError::NotReady: return "NotReady";
        case AdShowError::InvalidArgument: return "InvalidArgument";
        case AdShowError::AlreadyShowing: return "AlreadyShowing";
        case AdShowError::VideoPlayerError: return "VideoPlayerError";
        case AdShowError::InternalError: return "InternalError";
    }
    return "?";
}

std::string_view name(AdShowCompletion completion) {
    switch (completion) {
        case AdShowCompletion::Skipped: return "Skipped";
        case AdShowCompletion::Completed: return "Completed";
        case AdShowCompletion::Unknown: return "Unknown";
    }
    return "?";
}

}  // namespace bh
