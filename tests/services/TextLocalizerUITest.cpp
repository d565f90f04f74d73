// TextLocalizerUI on text fields of a scene, over a small table written for
// each test: what a field shows, in which font, and when it refreshes; and the
// developer language picker that switches them.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "platform/KeyValueStore.h"
#include "services/LanguagePicker.h"
#include "services/LocalizationManager.h"
#include "services/TextLocalizerUI.h"
#include "tests/ScratchPath.h"
#include "tests/core/StreamProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

// LocalizationManager keeps its table, language and loaded texts in static members, so each test
// sets them up in the constructor and the destructor puts them back.
class TextLocalizerUITest : public ::testing::Test {
protected:
    TextLocalizerUITest()
    {
        tablePath = ScratchPath(".csv");
        std::string table = "Key";
        // The header names one column for each of the languages numbered 1 to 26, in the same
        // order in which Row writes the texts.
        for (int language = 1; language <= 26; ++language)
            table += std::string(",") + Code(static_cast<Language>(language));
        for (std::string prefix : {"Title", "Level {0}", "Timed {0} in {1}"}) {
            // The key is the prefix up to its first space: "Level {0}" is stored under "Level".
            // "Title" has no space, so find gives npos and substr keeps the whole word.
            std::string key = prefix.substr(0, prefix.find(' '));
            table += "\n" + Row(key, prefix);
        }
        for (int number = 1; number <= 11; ++number)
            table += "\n" + Row("Compliment_" + std::to_string(number), "Compliment_" + std::to_string(number));
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before Init reads it.
        std::ofstream(tablePath, std::ios::binary) << table << "\n";

        KeyValueStore::SetShared(&store);
        LocalizationManager::SetTablePath(tablePath.string());
        // Set before Init, which loads the texts for the active language. Tests that assign
        // another language directly call Init again for the same reason.
        LocalizationManager::activeLanguage = Language::English;
        LocalizationManager::Init();
        // Drops what the setup logged, so that log checks see only the test's own lines.
        Log::ClearRecent();
        engine = std::make_unique<Engine>();
    }

    ~TextLocalizerUITest() override
    {
        // The engine goes first, while the store and the localization state are still there for
        // the components it destroys.
        engine.reset();
        LocalizationManager::SetTablePath("");
        LocalizationManager::activeLanguage = Language::English;
        LocalizationManager::localizedTextValues.clear();
        LocalizationManager::isInit = false;
        // The store is a member and is destroyed after this body, so the shared pointer must not
        // keep pointing at it.
        KeyValueStore::SetShared(nullptr);
        // With an error code, remove does not throw out of the destructor when the file cannot be
        // deleted.
        std::error_code ignored;
        std::filesystem::remove(tablePath, ignored);
    }

    static std::string Code(Language language) { return LocalizationManager::CodeOf(language); }

    // Every language's text is the prefix and the language code ("Title@ru-RU").
    static std::string Row(const std::string& key, const std::string& prefix)
    {
        // A row is the key and 26 texts, such as "Level,Level {0}@en-US,...". The texts hold no
        // commas, so they need no quoting.
        std::string row = key;
        for (int language = 1; language <= 26; ++language)
            row += "," + prefix + "@" + Code(static_cast<Language>(language));
        return row;
    }

    // A text field as the scene makes one: the values are in place before it wakes.
    TextLocalizerUI* MakeField(const std::string& key, bool updatedInternally = false, GameObject* parent = nullptr)
    {
        GameObject* object = engine->CreateObject(key, parent);
        object->SetActive(false);
        TextField* field = object->AddComponent<TextField>();
        field->text = "scene text";
        auto* localizer = object->AddComponent<TextLocalizerUI>();
        localizer->key = key;
        // A field with this flag keeps the scene's text when it starts and waits for
        // UpdateTextField.
        localizer->updatedInternally = updatedInternally;
        object->SetActive(true);
        return localizer;
    }

    // Needs a localizer that has found its text field; the test of a bare object reads the pointer
    // itself instead.
    static const TextField& Field(const TextLocalizerUI* localizer) { return *localizer->textField; }

    void Frame() { engine->Frame(0.01f); }

    std::filesystem::path tablePath;
    KeyValueStore store{""};
    std::unique_ptr<Engine> engine;
};

TEST_F(TextLocalizerUITest, FirstStartShowsTheTextInTheFontOfTheLanguage)
{
    LocalizationManager::activeLanguage = Language::Arabic;
    LocalizationManager::Init();
    TextLocalizerUI* title = MakeField("Title");
    Frame();
    EXPECT_EQ(Field(title).text, "Title@ar-SA");
    EXPECT_EQ(Field(title).font, "ar");
    EXPECT_FALSE(title->start);
}

TEST_F(TextLocalizerUITest, LanguageChangeRefreshesEnabledFieldsAndHiddenOnesWhenShownAgain)
{
    TextLocalizerUI* title = MakeField("Title");
    TextLocalizerUI* level = MakeField("Level", true);
    GameObject* popup = engine->CreateObject("Popup");
    TextLocalizerUI* hidden = MakeField("Title", false, popup);
    Frame();
    // The value is kept by the field, so the language change below can fill "12" into the Russian
    // format without a new call.
    level->UpdateTextField({"12"});
    popup->SetActive(false);
    // Hidden before it ever started: it catches up at its first start.
    TextLocalizerUI* neverShown = MakeField("Title", false, popup);

    LocalizationManager::ChangeActiveLanguage(Language::Russian);
    EXPECT_EQ(store.GetString("activeLanguage"), "ru-RU");
    // No frame runs between the change and these checks: enabled fields refresh inside
    // ChangeActiveLanguage.
    EXPECT_EQ(Field(title).text, "Title@ru-RU");
    EXPECT_EQ(Field(title).font, "ru");
    EXPECT_EQ(Field(level).text, "Level 12@ru-RU");
    EXPECT_EQ(Field(level).font, "ru");
    EXPECT_EQ(Field(hidden).text, "Title@en-US");
    EXPECT_EQ(Field(hidden).font, "lt");

    popup->SetActive(true);
    // A field that has started before catches up within SetActive, while the one that never
    // started needs the frame below.
    EXPECT_EQ(Field(hidden).text, "Title@ru-RU");
    EXPECT_EQ(Field(hidden).font, "ru");
    Frame();
    EXPECT_EQ(Field(neverShown).text, "Title@ru-RU");
    EXPECT_EQ(Field(neverShown).font, "ru");
}

TEST_F(TextLocalizerUITest, DisabledAndDestroyedFieldsStopListening)
{
    TextLocalizerUI* disabled = MakeField("Title");
    TextLocalizerUI* switchedOff = MakeField("Title");
    TextLocalizerUI* destroyed = MakeField("Title");
    Frame();
    // Exactly three also shows that no subscriber is left over from an earlier test, since the
    // event is static.
    EXPECT_EQ(LocalizationManager::OnLanguageChanged.SubscriberCount(), 3u);
    // Three ways to stop listening: the object goes inactive, the component alone is disabled, or
    // the object is destroyed.
    disabled->gameObject().SetActive(false);
    switchedOff->SetEnabled(false);
    destroyed->gameObject().Destroy();
    Frame();
    EXPECT_EQ(LocalizationManager::OnLanguageChanged.SubscriberCount(), 0u);
    LocalizationManager::ChangeActiveLanguage(Language::German);
    // The missed change leaves the English text in place until the component is enabled again.
    EXPECT_EQ(Field(switchedOff).text, "Title@en-US");
    switchedOff->SetEnabled(true);
    EXPECT_EQ(Field(switchedOff).text, "Title@de-DE");
}

TEST_F(TextLocalizerUITest, FormatsAreFilledWithOneOrTwoValues)
{
    struct Case {
        const char* key;
        std::vector<std::string> values;
        const char* expected;
    };
    // The values fill {0} and {1} in order, so "5" and "30" give "Timed 5 in 30". No values, three
    // values or an unknown key leave the scene's text.
    const Case cases[] = {
        {"Level", {"12"}, "Level 12@th-TH"}, {"Timed", {"5", "30"}, "Timed 5 in 30@th-TH"},
        {"Level", {}, "scene text"},         {"Timed", {"1", "2", "3"}, "scene text"},
        {"Missing", {"12"}, "scene text"},
    };
    LocalizationManager::activeLanguage = Language::Thai;
    LocalizationManager::Init();
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.key) + " with " + std::to_string(test.values.size()) + " values");
        TextLocalizerUI* field = MakeField(test.key, true);
        Frame();
        // Before any value arrives, the scene's text stays.
        EXPECT_EQ(Field(field).text, "scene text");
        field->UpdateTextField(test.values);
        EXPECT_EQ(Field(field).text, test.expected);
        // The font follows the language and the values are kept even in the cases where the text
        // could not be filled.
        EXPECT_EQ(Field(field).font, "th");
        EXPECT_EQ(field->variables, test.values);
    }
}

TEST_F(TextLocalizerUITest, MissingOrEmptyKeyShowsNoTextOrLeavesTheSceneText)
{
    TextLocalizerUI* missing = MakeField("Missing");
    TextLocalizerUI* empty = MakeField("");
    TextLocalizerUI* missingFormat = MakeField("MissingFormat", true);
    Frame();
    // Updated twice on purpose: the count below expects a missing format to be logged only once.
    missingFormat->UpdateTextField({"1"});
    missingFormat->UpdateTextField({"2"});
    EXPECT_EQ(Field(missing).text, "");
    EXPECT_EQ(Field(empty).text, "scene text");
    EXPECT_EQ(Field(missingFormat).text, "scene text");
    const auto& lines = Log::RecentLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("\"MissingFormat\"") != std::string::npos; }),
        1);
    // The closing quote matters, since a bare Missing would also match the line about
    // "MissingFormat".
    EXPECT_TRUE(Log::Contains("\"Missing\""));
}

TEST_F(TextLocalizerUITest, ComplimentIsOneOfTheElevenTexts)
{
    LocalizationManager::activeLanguage = Language::Japanese;
    LocalizationManager::Init();
    // This is only the common beginning of the eleven keys. No row has it as its whole key, so the
    // field is empty until a text is drawn.
    TextLocalizerUI* compliment = MakeField("Compliment_");
    Frame();
    EXPECT_EQ(Field(compliment).text, "");
    // The draw may advance only the effects stream, so that showing a compliment does not change
    // the numbers other streams give.
    EXPECT_EQ(StreamsMovedBy([&] { compliment->GetRandomLocalizedComplimentText(); }),
              std::set<std::string>{"effects"});
    RandomStreams::effects.InitState(7);
    std::set<std::string> shown;
    // With 500 draws for eleven texts, missing one is very unlikely, and the seed makes the
    // outcome repeatable. Comparing whole sets checks that 1 and 11 are both reached and nothing
    // beyond them.
    for (int draw = 0; draw < 500; ++draw) {
        compliment->GetRandomLocalizedComplimentText();
        shown.insert(Field(compliment).text);
    }
    std::set<std::string> expected;
    for (int number = 1; number <= 11; ++number)
        expected.insert("Compliment_" + std::to_string(number) + "@ja-JP");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Field(compliment).font, "ja");
}

TEST_F(TextLocalizerUITest, FieldWithoutTextFieldOnlyLogs)
{
    // Built by hand because MakeField always adds a text field. The calls below then go through
    // start, update, compliment and language change without one.
    GameObject* object = engine->CreateObject("Bare");
    object->SetActive(false);
    auto* localizer = object->AddComponent<TextLocalizerUI>();
    localizer->key = "Title";
    object->SetActive(true);
    Frame();
    localizer->UpdateTextField({"1"});
    localizer->GetRandomLocalizedComplimentText();
    LocalizationManager::ChangeActiveLanguage(Language::Korean);
    EXPECT_FALSE(localizer->textField);
    EXPECT_TRUE(Log::Contains("\"Bare\" has no text field"));
}

TEST_F(TextLocalizerUITest, MissingTableFileShowsNoText)
{
    LocalizationManager::SetTablePath((tablePath.parent_path() / "no-such-table.csv").string());
    // The constructor has already loaded the good table. Clearing the flag makes the field's start
    // load again, now from the missing path.
    LocalizationManager::isInit = false;
    TextLocalizerUI* title = MakeField("Title");
    Frame();
    EXPECT_EQ(Field(title).text, "");
    EXPECT_TRUE(Log::Contains("no-such-table.csv"));
}

TEST_F(TextLocalizerUITest, DeveloperPickerSwitchesLanguageAndDrawsInFrontOfSettings)
{
    GameObject* settings = engine->CreateObject("Settings");
    // The highest order under Settings is 40, so the picker's caption must land on 41.
    engine->CreateObject("Panel", settings)->AddComponent<SpriteRenderer>()->sortingOrder = 40;
    TextLocalizerUI* title = MakeField("Title");
    Frame();
    GameObject* object = engine->CreateObject("LanguagePicker", settings);
    object->SetActive(false);
    TextField* caption = object->AddComponent<TextField>();
    auto* picker = object->AddComponent<LanguagePicker>();
    object->SetActive(true);
    // Entry 0 shows the active language, and the 26 languages follow at 1 to 26.
    ASSERT_EQ(picker->options.size(), 27u);
    EXPECT_EQ(picker->options[0], "en-US");
    EXPECT_EQ(picker->options[26], "zh-CN");
    EXPECT_EQ(caption->sortingOrder, 41);

    // Entry 0 is the language already active and 27 is one past the last entry, so neither may
    // change anything.
    picker->OnValueChanged(0);
    picker->OnValueChanged(27);
    EXPECT_EQ(LocalizationManager::activeLanguage, Language::English);
    picker->OnValueChanged(22);
    EXPECT_EQ(LocalizationManager::activeLanguage, Language::Russian);
    // Entry 0 and the caption move to the new language, while the numbering of the others stays.
    EXPECT_EQ(picker->options[0], "ru-RU");
    EXPECT_EQ(caption->text, "ru-RU");
    EXPECT_EQ(Field(title).text, "Title@ru-RU");
}
