// Every action that takes and gives reaches the store as one commit: a kill
// at any write of the store's file or journal leaves the store either before
// the whole action or after it, never with the price taken and nothing given.

#include "board/BoardController.h"
#include "core/StoredKeys.h"
#include "menus/ChestButton.h"
#include "menus/ChestManager.h"
#include "menus/PagerController.h"
#include "menus/StoreManager.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "tests/board/BoardPeer.h"
#include "tests/menus/MenuFixture.h"
#include "tests/platform/StoreFileHook.h"

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

class OneCommitTest : public MenuFixture {
protected:
    using Keys = std::function<bool(const std::string&)>;

    fs::path StorePath() const { return folder / "player.db"; }

    // The store file and its journal as they stand: what a kill now leaves.
    void CopyStoreTo(const fs::path& to) const
    {
        fs::create_directories(to);
        for (const char* suffix : {"", "-journal"})
            if (fs::exists(StorePath().string() + suffix))
                fs::copy_file(StorePath().string() + suffix, to / ("player.db" + std::string(suffix)));
    }

    // What a game started on such a copy reads, the keys that `part` picks.
    static nlohmann::json StateOf(const fs::path& copy, const Keys& part)
    {
        nlohmann::json picked = nlohmann::json::object();
        const nlohmann::json all = KeyValueStore((copy / "player.db").string()).ToJson();
        for (const auto& [key, value] : all.items())
            if (part(key))
                picked[key] = value;
        return picked;
    }

    // Runs `setUp` and then `action` on a store in a file, copying the file
    // and its journal before each write, truncation, sync and deletion, and
    // checks that each copy holds the keys `part` picks all as before the
    // action or all as after it.
    void ExpectOneCommit(const Keys& part, const std::function<void()>& setUp, const std::function<void()>& action)
    {
        using Op = StoreFileHook::Op;
        const fs::path copies = folder / "kills";
        int written = 0;
        bool watching = false;
        StoreFileHook hook([&](Op op, const std::string& file) {
            bool write = op == Op::Write || op == Op::Truncate || op == Op::Sync || op == Op::Delete;
            if (watching && write && file.rfind(StorePath().string(), 0) == 0)
                CopyStoreTo(copies / std::to_string(written++));
            return SQLITE_OK;
        });
        KeyValueStore file(StorePath().string());
        KeyValueStore::SetShared(&file);
        // The scene goes before the store it saves to, whatever the checks find.
        struct Restore {
            OneCommitTest& test;
            ~Restore()
            {
                test.engine.reset();
                KeyValueStore::SetShared(&test.store);
            }
        } restore{*this};

        setUp();
        ASSERT_TRUE(file.Save());
        CopyStoreTo(copies / "before");
        watching = true;
        action();
        watching = false;
        CopyStoreTo(copies / "after");

        const nlohmann::json before = StateOf(copies / "before", part);
        const nlohmann::json after = StateOf(copies / "after", part);
        ASSERT_NE(before, after) << "the action changed nothing in the store";
        ASSERT_GT(written, 0);
        // The keys the action changes, as a kill at each write leaves them.
        auto changed = [&](const nlohmann::json& state) {
            nlohmann::json shown = nlohmann::json::object();
            for (const auto& [key, value] : after.items())
                if (!before.contains(key) || before[key] != value)
                    shown[key] = state.contains(key) ? state[key] : nullptr;
            return shown.dump();
        };
        std::vector<std::string> split;
        for (int n = 0; n < written; ++n)
            if (nlohmann::json at = StateOf(copies / std::to_string(n), part); at != before && at != after)
                split.push_back("write " + std::to_string(n + 1) + ": " + changed(at));
        EXPECT_TRUE(split.empty()) << split.size() << " of " << written << " kills leave the action half done, first "
                                   << (split.empty() ? "" : split.front()) << "; before " << changed(before) << ", after " << changed(after);
    }

    static Keys Named(std::vector<std::string> names, std::vector<std::string> prefixes = {})
    {
        return [names = std::move(names), prefixes = std::move(prefixes)](const std::string& key) {
            for (const std::string& name : names)
                if (key == name)
                    return true;
            for (const std::string& prefix : prefixes)
                if (key.rfind(prefix, 0) == 0)
                    return true;
            return false;
        };
    }

    BoardController& board() const { return *BoardController::instance; }

    // The end of a regular level won with three keys: the chest room is dealt and shown.
    void OpenChestRoom()
    {
        controller().noOfKeysCollected = 3;
        KeyValueStore::Shared().SetInt(StoredKeys::noOfKeysCollected, 3);
        controller().currentLevel = 5;
        menu().OpenSuccessPopup();
        Frames(2);
        ASSERT_NE(menu().settings.chestManager.get(), nullptr);
    }

    static constexpr const char* gemMission = StoredKeys::missionProgress[static_cast<int>(MissionType::gem)];
    // A tap's press takes 0.2 s and the chest opens at its end.
    static constexpr int pressFrames = 25;
};

TEST_F(OneCommitTest, ABuyWithGemsTakesThemAndGivesTheItemInOneCommit)
{
    ExpectOneCommit(
        Named({StoredKeys::totalGemCount, StoredKeys::activeBallItemNo, gemMission}, {StoredKeys::ballItemState}),
        [&] {
            KeyValueStore::Shared().SetInt(StoredKeys::totalGemCount, 1000);
            LaunchMenus();
            menu().OpenBallStore();
            Frames(80);
            StoreManager& shop = *menu().StoreFor(ItemType::ball);
            TapObject(&shop.pagerButtons[static_cast<std::size_t>(StoreManager::GemPage(ItemType::ball) - 1)]
                           ->gameObject());
            Frames(60);
            ASSERT_EQ(shop.pageNo, StoreManager::GemPage(ItemType::ball));
        },
        [&] {
            menu().UnlockRandomBallItem();
            Frames(5);
        });
}

TEST_F(OneCommitTest, OpeningAChallengeTakesItsPriceAndOpensItInOneCommit)
{
    const int n = 2;
    ExpectOneCommit(
        Named({StoredKeys::totalGemCount, StoredKeys::challengeOpenState + std::to_string(n), gemMission}),
        [&] {
            // The catalog is filled at the first launch.
            LaunchMenus();
            KeyValueStore::Shared().SetInt(StoredKeys::currentLevel, Challenges::challengeList[n].challengeUnlockLevel);
            KeyValueStore::Shared().SetInt(StoredKeys::totalGemCount, Challenges::challengeList[n].challengePrice + 5);
            LaunchMenus();
        },
        [&] {
            ASSERT_EQ(controller().totalGemCount, Challenges::challengeList[n].challengePrice + 5);
            menu().PayAndPlayChallenge(n);
            Frames(5);
        });
}

TEST_F(OneCommitTest, AMissionReachedIsMarkedPaidAndPaysItsGemsInOneCommit)
{
    const char* levelMission = StoredKeys::missionProgress[static_cast<int>(MissionType::regular)];
    const char* levelPaid = StoredKeys::missionCompleted[static_cast<int>(MissionType::regular)];
    ExpectOneCommit(
        Named({StoredKeys::totalGemCount, levelPaid, gemMission}),
        [&] {
            KeyValueStore::Shared().SetInt(StoredKeys::totalGemCount, 100);
            KeyValueStore::Shared().SetInt(levelMission, 5);
            LaunchMenus();
            DailyMissions::todaysMissions = {DailyMission(MissionType::regular, 3, 40),
                                             DailyMission(MissionType::boss, 2, 25),
                                             DailyMission(MissionType::score, 50, 25)};
        },
        [&] {
            menu().OpenMissionsPopup();
            Frames(5);
        });
    DailyMissions::todaysMissions = {};
    DailyMissions::ResetMissionProgress();
}

TEST_F(OneCommitTest, AChestTakesItsKeyAndGivesItsRewardInOneCommit)
{
    ExpectOneCommit(
        Named({StoredKeys::totalGemCount, StoredKeys::noOfKeysCollected, gemMission},
              {StoredKeys::ballItemState, StoredKeys::flipperItemState, StoredKeys::activeBallItemNo,
               StoredKeys::activeFlipperItemNo}),
        [&] {
            LaunchMenus();
            OpenChestRoom();
            ASSERT_FALSE(HasFatalFailure());
        },
        [&] {
            TapObject(&menu().settings.chestManager->chests[0]->gameObject());
            Frames(pressFrames);
        });
}

TEST_F(OneCommitTest, TheKeyVideoGivesItsKeysInOneCommit)
{
    ExpectOneCommit(
        Named({StoredKeys::noOfKeysCollected}),
        [&] {
            LaunchMenus();
            WaitForAVideo();
            OpenChestRoom();
            ASSERT_FALSE(HasFatalFailure());
            for (int chest = 0; chest < 3; ++chest) {
                TapObject(&menu().settings.chestManager->chests[chest]->gameObject());
                Frames(pressFrames);
            }
            // Out of keys: the key video is offered.
            Frames(201);
        },
        [&] {
            TapButton(menu().settings.chestPopup, "WatchAdToGetKeys");
            Frames(611);
        });
}

TEST_F(OneCommitTest, AWonLevelPaysItsGemsAndMovesOnInOneCommit)
{
    ExpectOneCommit(
        Named({StoredKeys::currentLevel, StoredKeys::totalGemCount, StoredKeys::keyCollected, gemMission,
               StoredKeys::missionProgress[static_cast<int>(MissionType::regular)],
               StoredKeys::missionProgress[static_cast<int>(MissionType::score)]}),
        [&] {
            LaunchGame(7);
            controller().gameMode = GameMode::regular;
            controller().startGame = true;
            engine->LoadScene("MainScene");
            Frames(2);
            BoardPeer::Level(board()).gameInProgress = true;
        },
        [&] {
            // The skip plays the remaining baskets in, then wins.
            board().SkipLevel();
            Frames(120);
            ASSERT_TRUE(board().LevelWon());
        });
}

} // namespace
