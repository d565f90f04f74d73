/*
 * Turns the name a scene's button carries into the MenuController operation it runs, through a
 * constant table searched from the front. The table keeps no state and needs no controller: what
 * comes back is a pointer to a member function, to be called on a controller later. Text and
 * pointer are tied by their table row alone, so renaming an operation in C++ leaves the name the
 * scene uses as it was.
 */
#include "menus/MenuOperation.h"

#include "menus/MenuController.h"

#include <algorithm>
#include <iterator>

namespace {

struct NamedOperation {
    // Views a string literal, which lives as long as the program, so nothing is copied.
    std::string_view name;
    // The type admits no arguments, so PayAndPlayChallenge(int) or ChangeTab could not be listed
    // here.
    MenuOperation operation;
};

using M = MenuController;

// Only what a button of the scene names: everything else calls the function
// itself.
constexpr NamedOperation namedOperations[] = {
    {"GoToHomeScreen", &M::GoToHomeScreen},
    {"Replay", &M::Replay},
    {"PlayEndlessMode", &M::PlayEndlessMode},
    {"ReplayChallengeLevel", &M::ReplayChallengeLevel},
    {"GiveChallengeUp", &M::GiveChallengeUp},
    {"Play", &M::Play},
    {"OpenAndPlayChallenge", &M::OpenAndPlayChallenge},
    {"OpenFailPopup", &M::OpenFailPopup},
    {"CloseMissionCompletedPopup", &M::CloseMissionCompletedPopup},
    {"CloseMissionsPopup", &M::CloseMissionsPopup},
    {"CloseUnlockItemPopup", &M::CloseUnlockItemPopup},
    {"CloseChestPopup", &M::CloseChestPopup},
    {"CloseChallengeUnlockedPopup", &M::CloseChallengeUnlockedPopup},
    {"CloseErrorPopup", &M::CloseErrorPopup},
    {"CloseRatePopup", &M::CloseRatePopup},
    {"RateGame", &M::RateGame},
    {"OpenSettingsPopup", &M::OpenSettingsPopup},
    {"CloseSettingsPopup", &M::CloseSettingsPopup},
    {"ToggleSoundEffects", &M::ToggleSoundEffects},
    {"ToggleHapticFeedBack", &M::ToggleHapticFeedBack},
    {"OpenMissionsPopup", &M::OpenMissionsPopup},
    {"OpenChallengesPopup", &M::OpenChallengesPopup},
    {"CloseChallengesPopup", &M::CloseChallengesPopup},
    {"WatchAdToRevive", &M::WatchAdToRevive},
    {"WatchAdToSkipLevel", &M::WatchAdToSkipLevel},
    {"WatchAdToPlayDiamondLevel", &M::WatchAdToPlayDiamondLevel},
    {"WatchAdToUnlockItem", &M::WatchAdToUnlockItem},
    {"WatchAdToGetGems", &M::WatchAdToGetGems},
    {"WatchAdToDoubleGems", &M::WatchAdToDoubleGems},
    {"WatchAdToGetKeys", &M::WatchAdToGetKeys},
    {"SkipBossLevel", &M::SkipBossLevel},
    {"WatchAdToReplayChallenge", &M::WatchAdToReplayChallenge},
    {"OpenBallStore", &M::OpenBallStore},
    {"OpenFlipperStore", &M::OpenFlipperStore},
    {"OpenBackgroundStore", &M::OpenBackgroundStore},
    {"CloseStore", &M::CloseStore},
    {"UnlockRandomBallItem", &M::UnlockRandomBallItem},
    {"UnlockRandomFlipperItem", &M::UnlockRandomFlipperItem},
    {"UnlockRandomBackgroundItem", &M::UnlockRandomBackgroundItem},
    {"WatchAdToUnlockRandomBallItem", &M::WatchAdToUnlockRandomBallItem},
    {"WatchAdToUnlockRandomFlipperItem", &M::WatchAdToUnlockRandomFlipperItem},
    {"WatchAdToUnlockRandomBackgroundItem", &M::WatchAdToUnlockRandomBackgroundItem},
};

} // namespace

MenuOperation MenuOperationNamed(std::string_view name)
{
    // The whole text must match, letter case included: "Play" does not find "PlayEndlessMode". Of
    // two rows with one name the first would win.
    const auto* found = std::find_if(std::begin(namedOperations), std::end(namedOperations),
                                     [&](const NamedOperation& entry) { return entry.name == name; });
    // The end pointer lies past the last row and must not be read, so a miss becomes null, which a
    // caller has to test for before calling through it.
    return found == std::end(namedOperations) ? nullptr : found->operation;
}
