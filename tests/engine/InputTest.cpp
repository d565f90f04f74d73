/*
 * Feeds key and touch events straight into the static Input state and reads back what a game would
 * see in that frame. A table of short scripts covers the pointer, comparing its held flag, both
 * edges and its position; a separate test follows a plain key through EndFrame and ReleaseAll. The
 * state is shared by the whole process, so it is reset before use and again at the end.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// The pointer's state right after `events`, with no EndFrame in between, so both edges can be set
// at once: Space down and up gives held false, wentDown true and wentUp true.
struct PressCase {
    std::string name;
    std::function<void()> events;
    bool held;
    bool wentDown;
    bool wentUp;
    Vec2 position;
};

// Unlike {} and the touch points in the table, so the position tells whether a key or a touch
// placed the pointer.
const Vec2 mainAction{400, 300};
}

// One input plays the game: Space, Return and the bound switch key press the
// pointer where the screen's main action is, and merge with the touch into
// one press that lets go when the last of them does.
TEST(InputPressKeys, PressKeysAndTheTouchMergeIntoOnePointer)
{
    // clang-format off
    const std::vector<PressCase> cases = {
        {"space presses at the main action", [] { Input::KeyDown("Space"); }, true, true, false, mainAction},
        {"return too", [] { Input::KeyDown("Return"); }, true, true, false, mainAction},
        {"the bound switch key too", [] { Input::SetSwitchKey("F"); Input::KeyDown("F"); }, true, true, false, mainAction},
        {"an unbound key is only a key", [] { Input::KeyDown("F"); }, false, false, false, {}},
        {"tab is only a key", [] { Input::KeyDown("Tab"); }, false, false, false, {}},
        {"a tap within a frame shows both edges", [] { Input::KeyDown("Space"); Input::KeyUp("Space"); },
         false, true, true, mainAction},
        {"a key over a held touch keeps its place",
         [] { Input::PointerDown({10, 20}); Input::KeyDown("Space"); }, true, true, false, {10, 20}},
        {"a touch over a held key moves it", [] { Input::KeyDown("Space"); Input::PointerDown({10, 20}); },
         true, true, false, {10, 20}},
        {"the touch let go of keeps the key's press",
         [] { Input::KeyDown("Space"); Input::PointerDown({10, 20}); Input::PointerUp({10, 20}); },
         true, true, false, {10, 20}},
        {"the last to let go lets go",
         [] { Input::KeyDown("Space"); Input::PointerDown({10, 20}); Input::KeyUp("Space"); Input::PointerUp({11, 21}); },
         false, true, true, {11, 21}},
        {"two presses of one key need two releases",
         [] { Input::KeyDown("Return"); Input::KeyDown("Return"); Input::KeyUp("Return"); }, true, true, false, mainAction},
        {"a key up never pressed is nothing", [] { Input::KeyUp("Space"); }, false, false, false, {}},
        {"a switch key unbound while held still lets go",
         [] { Input::SetSwitchKey("F"); Input::KeyDown("F"); Input::SetSwitchKey(""); Input::KeyUp("F"); },
         false, true, true, mainAction},
        {"focus lost lets go of keys", [] { Input::KeyDown("Space"); Input::ReleaseAll(); }, false, true, true, mainAction},
    };
    // clang-format on
    for (const PressCase& test : cases) {
        SCOPED_TRACE(test.name);
        Input::Reset();
        // Cases without a press expect {}, so the pointer must not stay where the last case left
        // it.
        Input::PointerMove({});
        // F is bound by the case just before the one where F must press nothing.
        Input::SetSwitchKey("");
        Input::SetMainActionPoint(mainAction);
        test.events();
        EXPECT_EQ(Input::PointerHeld(), test.held);
        EXPECT_EQ(Input::PointerWentDown(), test.wentDown);
        EXPECT_EQ(Input::PointerWentUp(), test.wentUp);
        EXPECT_EQ(Input::PointerPosition(), test.position);
    }
    Input::SetSwitchKey("");
    Input::Reset();
}

TEST(InputPressKeys, KeysAreHeldUntilLetGoAndTheirEdgesLastAFrame)
{
    Input::Reset();
    Input::KeyDown("Tab");
    EXPECT_TRUE(Input::KeyWentDown("Tab"));
    EXPECT_TRUE(Input::KeyHeld("Tab"));
    EXPECT_FALSE(Input::KeyWentDown("Escape"));
    // Ends the edge but not the hold.
    Input::EndFrame();
    EXPECT_FALSE(Input::KeyWentDown("Tab"));
    EXPECT_TRUE(Input::KeyHeld("Tab"));
    Input::ReleaseAll();
    EXPECT_FALSE(Input::KeyHeld("Tab"));
    // Only the release is listed: the KeyDown belongs to the frame already ended. Asserted, as the
    // next lines read element 0.
    ASSERT_EQ(Input::Events().size(), 1u);
    EXPECT_EQ(Input::Events()[0].kind, Input::Event::Kind::keyUp);
    EXPECT_EQ(Input::Events()[0].key, "Tab");
    // Without a point of the game's, a key presses the middle of the screen.
    Input::Reset();
    Input::KeyDown("Space");
    EXPECT_EQ(Input::PointerPosition(), (Vec2{Screen::width() * 0.5f, Screen::height() * 0.5f}));
    Input::Reset();
}
