#include "menus/ChallengeButton.h"
#include "tests/core/GameFixture.h"

#include <string>

class ButtonNameTest : public GameFixture {};

// The scene names what a button runs; the name is resolved as the button is
// built, so a misspelt one is an error of the scene's build (which the asset
// check of every board reports), never a tap that finds nothing.
TEST_F(ButtonNameTest, ResolvesAsTheButtonIsBuiltAndAMisspeltNameIsAnError)
{
    struct Case {
        bool onACard;
        const char* name;
        bool resolves;
    };
    const Case cases[] = {
        {false, "OpenFlipperStore", true},
        {false, "OpenFliperStore", false},
        {false, "openFlipperStore", false},
        {false, "OpenFlipperStore ", false},
        // A card's own actions are no menu operations, and the other way round.
        {false, "OpenChallenge", false},
        {true, "OpenChallenge", true},
        {true, "WatchAdToReplayChallenge", true},
        {true, "GoToHomeScreen", false},
    };
    Engine scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.onACard ? " on a card" : ""));
        Log::ClearRecent();
        GameObject* object = scene.CreateObject("Button");
        ButtonManager* button =
            c.onACard ? object->AddComponent<ChallengeButton>() : object->AddComponent<ButtonManager>();
        EXPECT_EQ(button->SetMethodName(c.name), c.resolves);
        EXPECT_EQ(button->RunsAnOperation(), c.resolves);
        EXPECT_EQ(button->methodName(), c.name);
        EXPECT_EQ(Log::Contains("no operation named \"" + std::string(c.name) + "\" for Button"), !c.resolves);
    }
}
