// The asset check of --check-assets, run on every build: a missing picture,
// clip, text or font would otherwise show only as a placeholder and a log line.

#include "app/AssetCheck.h"
#include "tests/core/GameFixture.h"

class AssetCheck : public GameFixture {};

TEST_F(AssetCheck, EveryPictureClipTextAndFontOfEveryBoardIsThere)
{
    std::vector<std::string> missing = CheckAssets();
    std::string list;
    for (const std::string& line : missing)
        list += line + "\n";
    EXPECT_TRUE(missing.empty()) << list;
}
