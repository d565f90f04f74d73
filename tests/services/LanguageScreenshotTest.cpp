// A screen of the game's own texts (level title, popup title, task text,
// compliment, button, error message) drawn headless in languages of different
// scripts and directions, saved as PNG for a look, and checked for the things
// a look would catch: every text drawn, in its language's font, with glyphs
// for all of it, and nothing running off the screen.

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizerUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// One text of the screen: its key, the values for its placeholders, its height above the middle of
// the screen and its letter height, both in world units. Empty values mark a text that needs none.
struct ScreenText {
    const char* key;
    std::vector<std::string> values;
    float y;
    float height;
};

// Laid out like the success popup over the board, on a phone held upright.
static const ScreenText screenTexts[] = {
    {"Level_Number", {"12"}, 4.2f, 0.8f},
    {"Success_Title", {}, 2.8f, 0.6f},
    {"ChallengeText_Timed", {"5", "30"}, 1.6f, 0.4f},
    {"Compliment_9", {}, 0.4f, 0.6f},
    {"Common_Continue", {}, -1.2f, 0.5f},
    {"Error_Message", {}, -2.6f, 0.35f},
    {"Video_CloseWarning", {}, -3.6f, 0.35f},
};
static constexpr int screenWidth = 540;
static constexpr int screenHeight = 960;
// Half the visible height in world units: 11.36 units fill 960 pixels, about 84.5 pixels each. The
// screen is then about 6.4 units wide, so texts 5.6 wide leave a margin on both sides.
static constexpr float cameraSize = 5.68f;
static constexpr float textWidth = 5.6f;

class LanguageScreenshotTest : public ::testing::TestWithParam<Language> {
protected:
    // The log is cleared last, after the language has changed, so the final check for missing
    // texts sees only messages from building and drawing the screen.
    LanguageScreenshotTest()
    {
        KeyValueStore::SetShared(&store);
        Screen::SetSize(screenWidth, screenHeight);
        LocalizationManager::ChangeActiveLanguage(GetParam());
        Log::ClearRecent();
    }

    // The engine goes first, while the store and language its objects were built with are still in
    // place. Left to the member order, it would be destroyed after the shared store was taken
    // away. The rest puts back global state that later tests in the same process would otherwise
    // inherit.
    ~LanguageScreenshotTest() override
    {
        engine.reset();
        LocalizationManager::activeLanguage = Language::English;
        LocalizationManager::isInit = false;
        KeyValueStore::SetShared(nullptr);
        Screen::SetSize(1080, 1920);
    }

    void BuildScreen()
    {
        Camera* camera = engine->CreateObject("Main Camera")->AddComponent<Camera>();
        camera->orthographicSize = cameraSize;
        camera->background = Color::FromHex(0x182838);
        GameObject* button = engine->CreateObject("ContinueButton");
        button->localPosition = {0, -1.2f, 0};
        auto* plate = button->AddComponent<SpriteRenderer>();
        plate->size = {3.6f, 0.9f};
        // Neither this orange nor the background has all three channels above 170, so InkColumns
        // cannot take them for text. A lighter colour would break the measurement.
        plate->color = Color::FromHex(0xE07020);
        for (const ScreenText& text : screenTexts) {
            GameObject* object = engine->CreateObject(text.key);
            // Inactive while it is put together, so the localizer becomes active only with its key
            // and flag already set.
            object->SetActive(false);
            object->localPosition = {0, text.y, 0};
            auto* field = object->AddComponent<TextField>();
            field->height = text.height;
            field->maxWidth = textWidth;
            field->sortingOrder = 10;
            auto* localizer = object->AddComponent<TextLocalizerUI>();
            localizer->key = text.key;
            // Texts with placeholders are marked as filled in by code, and UpdateTextField
            // supplies their values once the object is active.
            localizer->updatedInternally = !text.values.empty();
            object->SetActive(true);
            if (!text.values.empty())
                localizer->UpdateTextField(text.values);
            fields.push_back(field);
        }
        engine->Frame(0.01f);
    }

    // Columns of near-white pixels (the texts are white, nothing else is) between two rows.
    std::pair<int, int> InkColumns(Renderer& renderer, int top, int bottom)
    {
        int first = -1;
        int last = -1;
        for (int y = std::max(top, 0); y <= std::min(bottom, screenHeight - 1); ++y)
            for (int x = 0; x < screenWidth; ++x) {
                SDL_Color pixel = renderer.PixelAt(x, y);
                // The limit lies well below full white, so partly covered pixels at the edges of
                // letters count too.
                if (pixel.r > 170 && pixel.g > 170 && pixel.b > 170) {
                    first = first < 0 ? x : std::min(first, x);
                    last = std::max(last, x);
                }
            }
        return {first, last};
    }

    KeyValueStore store{""};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<TextField*> fields;
};

TEST_P(LanguageScreenshotTest, EveryTextIsDrawnWholeInTheFontOfItsLanguage)
{
    BuildScreen();
    Renderer renderer(screenWidth, screenHeight, RIMSHOT_RESOURCE_DIR);
    ASSERT_TRUE(renderer.ok());
    renderer.Draw(CollectDrawList(*engine));
    std::string code = LocalizationManager::CodeOf(GetParam());
    // The language code in the name gives each language its own picture, so the runs do not
    // overwrite each other.
    std::filesystem::path shot = std::filesystem::temp_directory_path() / ("rimshot-language-" + code + ".png");
    ASSERT_TRUE(renderer.SaveScreenshot(shot.string()));
    std::cout << "screenshot: " << shot.string() << "\n";

    float pixelsPerUnit = screenHeight / (2 * cameraSize);
    // With about 84.5 pixels to a unit a text may be 473 pixels wide, which leaves 33 on each side
    // of the 540.
    int margin = static_cast<int>((screenWidth - textWidth * pixelsPerUnit) / 2);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TextField& field = *fields[i];
        SCOPED_TRACE(std::string(screenTexts[i].key) + ": " + field.text);
        EXPECT_FALSE(field.text.empty());
        // A brace left in the text means that a placeholder was not replaced by its value.
        EXPECT_EQ(field.text.find('{'), std::string::npos);
        EXPECT_EQ(field.font, LocalizationManager::FontFamilyOf(GetParam()));
        std::string missing;
        EXPECT_TRUE(renderer.fonts().HasGlyphsFor(field.font, field.text, &missing)) << "no glyphs for " << missing;

        // World y grows upwards from the middle, pixel rows downwards from the top. The title at
        // 4.2 has its centre in row 125 and, being 0.8 high, is searched for in rows 92 to 158.
        int centre = static_cast<int>(screenHeight / 2 - screenTexts[i].y * pixelsPerUnit);
        int half = static_cast<int>(screenTexts[i].height * pixelsPerUnit / 2);
        auto [first, last] = InkColumns(renderer, centre - half, centre + half);
        ASSERT_GE(first, 0) << "nothing drawn";
        // Two pixels of slack allow for rounding and soft edges.
        EXPECT_GE(first, margin - 2);
        EXPECT_LE(last, screenWidth - margin + 2);
        // Centred: as much room on the left as on the right.
        EXPECT_NEAR(first, screenWidth - 1 - last, 0.1 * screenWidth);
    }
    EXPECT_FALSE(Log::Contains("no text for"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, LanguageScreenshotTest,
                         ::testing::Values(Language::English, Language::Arabic, Language::Japanese, Language::Russian,
                                           Language::Thai, Language::Hindu),
                         [](const ::testing::TestParamInfo<Language>& test) {
                             std::string code = LocalizationManager::CodeOf(test.param);
                             // Test names may hold only letters, digits and underscores, so the
                             // third character of the code is replaced: "xx-YY" becomes "xx_YY".
                             return code.substr(0, 2) + "_" + code.substr(3);
                         });
