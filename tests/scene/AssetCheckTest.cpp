// The asset check of --check-assets, run on every build: a missing picture,
// clip, text or font would otherwise show only as a placeholder and a log line.

#include "app/AssetCheck.h"
#include "tests/ScratchPath.h"
#include "tests/core/GameFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

class AssetCheck : public GameFixture {};

TEST_F(AssetCheck, EveryPictureClipTextAndFontOfEveryBoardIsThere)
{
    std::vector<std::string> missing = CheckAssets();
    std::string list;
    for (const std::string& line : missing)
        list += line + "\n";
    EXPECT_TRUE(missing.empty()) << list;
}

// A copy of the resources (links to the files) with one ball picture gone and
// one flipper picture damaged: the check names both and nothing else.
TEST_F(AssetCheck, AMissingOrDamagedItemPictureIsNamed)
{
    namespace fs = std::filesystem;
    const fs::path copy = ScratchPath();
    const fs::path resources = RIMSHOT_RESOURCE_DIR;
    const std::string gone = "art/store/ball_07_candy_ball.svg";
    const std::string damaged = "art/store/flipper_30_duck_flipper.svg";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources)) {
        fs::path relative = fs::relative(entry.path(), resources);
        if (entry.is_directory())
            fs::create_directories(copy / relative);
        else if (relative != gone && relative != damaged)
            fs::create_symlink(entry.path(), copy / relative);
    }
    std::ofstream(copy / damaged) << "\x89PNG\r\n";

    std::vector<std::string> missing = CheckItemPictures(copy.string());
    fs::remove_all(copy);
    std::sort(missing.begin(), missing.end());
    EXPECT_EQ(missing, (std::vector<std::string>{"picture " + gone, "picture " + damaged}));
    EXPECT_TRUE(CheckItemPictures(RIMSHOT_RESOURCE_DIR).empty());
}
