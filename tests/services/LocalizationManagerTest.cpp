// LocalizationManager and CSVLoader on small tables written for each test, and
// on the game's own table where the real languages matter.

#include "engine/Log.h"
#include "platform/KeyValueStore.h"
#include "progression/Challenges.h"
#include "scene/LastingObjects.h"
#include "services/CSVLoader.h"
#include "services/LocalizationManager.h"
#include "tests/core/GameFixture.h"
#include "tests/ScratchPath.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Language codes in column order, as in the header of the game's table.
static std::string Header()
{
    // The number of a `Language` value is also its column: the key is column 0, English 1, Chinese
    // 26. The header therefore has 27 fields.
    std::string header = "Key";
    for (int language = 1; language <= 26; ++language)
        header += std::string(",") + LocalizationManager::CodeOf(static_cast<Language>(language));
    return header;
}

// A row with the texts of languages 1 to `last`, each the prefix and the
// language code ("Title@ru-RU"); those before `first` are empty.
static std::string Row(const std::string& key, const std::string& prefix, int last = 26, int first = 1)
{
    std::string row = key;
    // An empty text still gets its comma, so the later columns keep their places. With `last` 25
    // the row ends after Vietnamese and has no field at all for Chinese, which is a different case
    // from an empty one.
    for (int language = 1; language <= last; ++language)
        row +=
            "," + (language < first ? "" : prefix + "@" + LocalizationManager::CodeOf(static_cast<Language>(language)));
    return row;
}

// Counts lines, not occurrences, so a test can tell a message logged once from one logged again;
// `Log::Contains` gives just a yes or no.
static int LogLinesWith(const std::string& fragment)
{
    const auto& lines = Log::RecentLines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

// The language, the texts and the shared store are static state that would leak from one test into
// the next, so the fixture sets them on the way in and again on the way out.
class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest()
    {
        folder = ScratchPath();
        // Files left at this path by an earlier run would otherwise be read as part of this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // `store` is a member, so it is already built when this body runs. The destructor takes
        // the pointer back before the members are destroyed, so the shared store never outlives
        // its object here.
        KeyValueStore::SetShared(&store);
        LocalizationManager::activeLanguage = Language::English;
        LocalizationManager::localizedTextValues.clear();
        // With this flag down, the next request for a text builds the table's texts afresh.
        LocalizationManager::isInit = false;
        // Several tests look for a message in the log, and one from an earlier test would satisfy
        // them wrongly.
        Log::ClearRecent();
    }

    ~LocalizationManagerTest() override
    {
        // A table path set by a test points into the folder that is deleted below.
        LocalizationManager::SetTablePath("");
        LocalizationManager::activeLanguage = Language::English;
        LocalizationManager::localizedTextValues.clear();
        LocalizationManager::isInit = false;
        KeyValueStore::SetShared(nullptr);
        // The overload with an error code does not throw when the folder can't be deleted; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void UseTable(const std::string& text)
    {
        std::string path = (folder / "Localization.csv").string();
        // Binary mode writes the bytes as given, so a test decides itself where a carriage return
        // stands. The temporary stream closes at the end of this statement, so the file is
        // complete before its path is handed over.
        std::ofstream(path, std::ios::binary) << text;
        LocalizationManager::SetTablePath(path);
    }

    // Sets the field directly instead of calling `ChangeActiveLanguage`, so the assignment stores
    // no code. `Init` then reads the table again for that language, even if texts were loaded
    // before.
    void UseLanguage(Language language)
    {
        LocalizationManager::activeLanguage = language;
        LocalizationManager::Init();
    }

    std::filesystem::path folder;
    KeyValueStore store{""};
};

// `stored` without a value means the key was never written, which gives English silently. A stored
// empty text also gives English, but is logged as an unknown code.
struct StoredLanguageCase {
    std::optional<std::string> stored;
    Language expected;
    bool logged;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const StoredLanguageCase& c, std::ostream* out)
{
    std::string shown = !c.stored ? "absent" : c.stored->empty() ? "empty" : *c.stored;
    // Makes a trailing space visible: "ru-RU " is listed as "ru-RU_" and can't be mistaken for the
    // valid "ru-RU".
    std::replace(shown.begin(), shown.end(), ' ', '_');
    *out << shown;
}

class StoredLanguageTest : public LocalizationManagerTest, public ::testing::WithParamInterface<StoredLanguageCase> {};

TEST_P(StoredLanguageTest, OnlyAnExactCodeOfTheTablePicksItsLanguage)
{
    const StoredLanguageCase& test = GetParam();
    UseTable(Header() + "\n" + Row("Title", "Title") + "\n");
    if (test.stored)
        store.SetString("activeLanguage", *test.stored);
    // No case expects Japanese, so the English cases pass only if the call really sets the
    // language. The fixture's own starting value, English, would hide a call that did nothing.
    LocalizationManager::activeLanguage = Language::Japanese;
    LocalizationManager::GetActiveLanguage();
    EXPECT_EQ(LocalizationManager::activeLanguage, test.expected);
    // The call loads the texts too. This is checked before the first request for a text, which
    // would load them itself.
    EXPECT_TRUE(LocalizationManager::isInit);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Title"),
              "Title@" + std::string(LocalizationManager::CodeOf(test.expected)));
    EXPECT_EQ(Log::Contains("is not in the table"), test.logged);
}

// The refused codes include near misses of "ru-RU": other case, a trailing space and a bare
// prefix. None is trimmed, folded or matched in part.
INSTANTIATE_TEST_SUITE_P(Codes, StoredLanguageTest,
                         ::testing::Values(StoredLanguageCase{std::nullopt, Language::English, false},
                                           StoredLanguageCase{"en-US", Language::English, false},
                                           StoredLanguageCase{"ru-RU", Language::Russian, false},
                                           StoredLanguageCase{"ar-SA", Language::Arabic, false},
                                           StoredLanguageCase{"zh-CN", Language::Chinese, false},
                                           StoredLanguageCase{"it-IT", Language::English, true},
                                           StoredLanguageCase{"ru-ru", Language::English, true},
                                           StoredLanguageCase{"ru-RU ", Language::English, true},
                                           StoredLanguageCase{"ru", Language::English, true},
                                           StoredLanguageCase{"", Language::English, true}));

TEST(LanguageTable, CodesFollowTheColumnsOfTheGameTable)
{
    std::ifstream file(RIMSHOT_RESOURCE_DIR "/Localization.csv");
    std::string header;
    ASSERT_TRUE(std::getline(file, header));
    // Comparing the whole line checks the number and order of the columns as well as the codes.
    EXPECT_EQ(header, Header());
    for (int value = 1; value <= 26; ++value) {
        // Starts again from `None` in each round, so a result left from the previous code can't
        // pass for this one.
        Language found = Language::None;
        EXPECT_TRUE(
            LocalizationManager::LanguageFromCode(LocalizationManager::CodeOf(static_cast<Language>(value)), found));
        EXPECT_EQ(found, static_cast<Language>(value));
    }
}

TEST(LanguageTable, EachScriptHasItsFontFamily)
{
    struct Case {
        Language language;
        const char* font;
    };
    // `None` and 27, one past the last column, stand for values outside the table and get the
    // Latin family "lt".
    const Case cases[] = {
        {Language::English, "lt"},    {Language::German, "lt"},         {Language::Czech, "lt_ext"},
        {Language::Polish, "lt_ext"}, {Language::Vietnamese, "lt_ext"}, {Language::Arabic, "ar"},
        {Language::Persian, "fa"},    {Language::Hindu, "hi"},          {Language::Japanese, "ja"},
        {Language::Korean, "ko"},     {Language::Russian, "ru"},        {Language::Thai, "th"},
        {Language::Chinese, "zh"},    {Language::None, "lt"},           {static_cast<Language>(27), "lt"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(LocalizationManager::FontFamilyOf(test.language), test.font) << static_cast<int>(test.language);
    EXPECT_STREQ(LocalizationManager::CodeOf(Language::None), "en-US");
    EXPECT_STREQ(LocalizationManager::CodeOf(static_cast<Language>(-1)), "en-US");
}

TEST_F(LocalizationManagerTest, TableRowsFollowTheFormat)
{
    UseTable(Header() + "\n" + Row("Title", "Title") + "\n" + Row("Title", "Second") +
             "\n" +                                // a repeated key: the first row wins
             Row("Short", "Short", 25) + "\n" +    // no Chinese column
             Row("Empty", "Empty", 26, 2) + "\n" + // no English text
             Row("Cr", "Cr") + "\r\n" +            // a Windows line end: the carriage return is dropped
             "Cut,cut-en,cut-af");                 // truncated, no line feed
    // An `expected` without a value means the key has no entry; an empty string means the entry
    // exists and its text is empty.
    struct Case {
        Language language;
        const char* key;
        std::optional<std::string> expected;
    };
    // "Short" ends at column 25, so Vietnamese has a text and Chinese none. "Cr" is asked for in
    // Chinese because that is the last column, where a carriage return would stick to the text;
    // Thai shows the middle of the same row. "Key" checks that the header is not taken for a row
    // of texts.
    const Case cases[] = {
        {Language::English, "Title", "Title@en-US"},
        {Language::Chinese, "Title", "Title@zh-CN"},
        {Language::Vietnamese, "Short", "Short@vi-VN"},
        {Language::Chinese, "Short", std::nullopt},
        {Language::English, "Empty", ""},
        {Language::African, "Empty", "Empty@af-ZA"},
        {Language::Thai, "Cr", "Cr@th-TH"},
        {Language::Chinese, "Cr", "Cr@zh-CN"},
        {Language::African, "Cut", "cut-af"},
        {Language::Arabic, "Cut", std::nullopt},
        {Language::English, "Key", std::nullopt},
        {Language::English, "", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.key) + " in " + LocalizationManager::CodeOf(test.language));
        // The loaded texts are those of one language, so each case loads the table again.
        UseLanguage(test.language);
        EXPECT_EQ(LocalizationManager::GetLocalizedValue(test.key), test.expected);
    }
}

TEST_F(LocalizationManagerTest, ShortAndDamagedRowsAreSkippedAndNamed)
{
    // The length is given because the garbage holds a zero byte, where a string built from the
    // bare literal would end. The 30 bytes reach past it.
    UseTable(Header() + "\n" + std::string("\x01\xff\xfe garbage without commas\0 here", 30) + "\n" +
             Row("Title", "Title") + "\n" + Row("Short", "Short", 21) + "\n");
    // Russian is column 22. "Short" has texts up to column 21 and so misses it by one, while the
    // garbage line has nothing but a first field.
    UseLanguage(Language::Russian);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Title"), "Title@ru-RU");
    EXPECT_EQ(LocalizationManager::localizedTextValues.size(), 1u);
    EXPECT_TRUE(Log::Contains("2 rows too short for column 22"));
    EXPECT_TRUE(Log::Contains("Short (line 4)"));
}

// Faults that give wrong texts rather than missing ones, which the asset check reports.
TEST(LocalizationTableShape, RowsOfAnotherWidthAndCarriageReturnsAreNamed)
{
    struct Case {
        const char* text;
        std::vector<std::string> problems;
    };
    // The first two cases show that a final line feed is optional and gives no blank row. In
    // "A,a,,b" the extra comma moves "b" one column on, so German would read an empty text. A
    // carriage return does not change the field count, so it is reported alone.
    const Case cases[] = {
        {"Key,en,de\nA,a,b\nB,c,d\n", {}},
        {"Key,en,de\nA,a,b\nB,c,d", {}},
        {"Key,en,de\nA,a,,b\nB,c,d\n", {"line 2 (A) has 4 fields, the header 3"}},
        {"Key,en,de\nA,a\n", {"line 2 (A) has 2 fields, the header 3"}},
        {"Key,en,de\r\nA,a,b\r\n", {"line 1 ends in a carriage return", "line 2 ends in a carriage return"}},
        {"Key,en,de\n\nA,a,b\n", {"line 2 () has 1 fields, the header 3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSVLoader::ShapeProblems(c.text), c.problems) << c.text;
}

TEST_F(LocalizationManagerTest, MissingOrEmptyTableGivesNoTexts)
{
    LocalizationManager::SetTablePath((folder / "absent.csv").string());
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Title"), std::nullopt);
    // A load that finds no file still counts as done.
    EXPECT_TRUE(LocalizationManager::isInit);
    EXPECT_TRUE(Log::Contains("absent.csv"));

    LocalizationManager::SetTablePath(folder.string());
    // The flag is already up from the first request, so a new path takes effect here through an
    // explicit `Init`. The path now names a folder, which exists but can't be read as a table.
    LocalizationManager::Init();
    EXPECT_TRUE(LocalizationManager::localizedTextValues.empty());

    UseTable("");
    LocalizationManager::Init();
    EXPECT_TRUE(LocalizationManager::localizedTextValues.empty());
}

TEST_F(LocalizationManagerTest, FirstAskBuildsTheTextsAndAMissingKeyIsLoggedOnce)
{
    UseTable(Header() + "\n" + Row("Title", "Title") + "\n");
    // Sets the language without `Init`, leaving the loading to the first request below.
    LocalizationManager::activeLanguage = Language::Korean;
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Title"), "Title@ko-KR");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Nope"), std::nullopt);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Nope"), std::nullopt);
    EXPECT_EQ(LogLinesWith("\"Nope\""), 1);
}

TEST_F(LocalizationManagerTest, ChangeStoresTheCodeThenTellsTheListenersOfTheNewTexts)
{
    UseTable(Header() + "\n" + Row("Title", "Title") + "\n");
    std::string storePath = (folder / "store.db").string();
    // Held by pointer so that the store can be closed in the middle of the test, before a second
    // one opens the same file.
    auto durable = std::make_unique<KeyValueStore>(storePath);
    KeyValueStore::SetShared(durable.get());
    LocalizationManager::GetActiveLanguage();

    std::vector<std::string> seen;
    // The listener asks for a text while it is being told, so it records "Title@ru-RU" only if the
    // new texts are in place by then. The single entry in `seen` also shows that it was told once.
    Subscription listener = LocalizationManager::OnLanguageChanged.Subscribe(
        [&] { seen.push_back(LocalizationManager::GetLocalizedValue("Title").value_or("none")); });
    LocalizationManager::ChangeActiveLanguage(Language::Russian);
    EXPECT_EQ(LocalizationManager::activeLanguage, Language::Russian);
    EXPECT_EQ(seen, std::vector<std::string>{"Title@ru-RU"});

    // Saved: a later launch reads it back from the file.
    KeyValueStore::SetShared(&store);
    // The shared pointer was moved to `store` just before, since it would otherwise point at a
    // destroyed object. Closing first means the code below is read from the file and not from
    // memory.
    durable.reset();
    KeyValueStore reopened(storePath);
    EXPECT_EQ(reopened.GetString("activeLanguage"), "ru-RU");
}

TEST_F(LocalizationManagerTest, LanguageOutsideTheTableBecomesEnglish)
{
    UseTable(Header() + "\n" + Row("Title", "Title") + "\n");
    for (Language language : {Language::None, static_cast<Language>(27), Language::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Going through Thai makes both the active language and the stored code differ from
        // English at the start of each round, so the checks below can't pass on what the previous
        // round left.
        LocalizationManager::ChangeActiveLanguage(Language::Thai);
        ASSERT_EQ(store.GetString("activeLanguage"), "th-TH");
        LocalizationManager::ChangeActiveLanguage(language);
        EXPECT_EQ(LocalizationManager::activeLanguage, Language::English);
        EXPECT_EQ(store.GetString("activeLanguage"), "en-US");
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("Title"), "Title@en-US");
    }
}

TEST(LocalizationFormat, PlaceholdersTakeTheValuesInOrder)
{
    struct Case {
        const char* format;
        std::vector<std::string> arguments;
        const char* expected;
    };
    // The number in the braces picks the value, not its position in the text: "{1} / {0}" with "a"
    // and "b" gives "b / a".
    const Case cases[] = {
        {"Level {0}", {"12"}, "Level 12"},
        {"Score {0} baskets in {1} seconds!", {"5", "30"}, "Score 5 baskets in 30 seconds!"},
        {"{1} / {0}", {"a", "b"}, "b / a"},
        {"{0}{0}", {"7"}, "77"},
        {"no placeholder", {"1"}, "no placeholder"},
        {"{0} then {1}", {"x"}, "x then {1}"},       // a missing value keeps its placeholder
        {"{0}", {"{1}"}, "{1}"},                     // values are not read as formats
        {"{} {a} { 0} {0", {"x"}, "{} {a} { 0} {0"}, // not placeholders
        {"", {"x"}, ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(LocalizationManager::Format(test.format, test.arguments), test.expected) << test.format;
    // The message comes from the "{0} then {1}" case, which has one value for two placeholders.
    EXPECT_TRUE(Log::Contains("has no value for {1}"));
}

TEST(LocalizationFormat, NumbersReadLikeTheGeneralFormat)
{
    struct Case {
        float value;
        const char* expected;
    };
    // The digits are as few as still read back as the same float: 0.1 and not 0.100000001, but
    // 0.33333334 for a third. Size alone does not bring in the exponent, since 12345678 stays
    // plain while 1e7, also eight digits long, becomes "1E+07". Small values switch between 0.0001
    // and 0.00001. Negative zero keeps its sign.
    const Case cases[] = {
        {15, "15"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-3, "-3"},
        {0, "0"},
        {-0.0f, "-0"},
        {1234567, "1234567"},
        {12345678, "12345678"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {1.0f / 3, "0.33333334"},
        {3.4028235e38f, "3.4028235E+38"},
        {100, "100"},
        {-12.75f, "-12.75"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(LocalizationManager::FormatNumber(test.value), test.expected) << test.expected;
}

TEST_F(LocalizationManagerTest, GameTableGivesTheStoredLanguagesTexts)
{
    // No table is set in this test, so the texts come from the game's own one.
    store.SetString("activeLanguage", "ja-JP");
    LocalizationManager::GetActiveLanguage();
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Board_StartText"), "タッチしてスタート");
    // The challenge catalog hears a change through the game's wiring.
    ConnectLayers();
    LocalizationManager::ChangeActiveLanguage(Language::English);
    std::optional<std::string> level = LocalizationManager::GetLocalizedValue("Level_Number");
    ASSERT_TRUE(level);
    EXPECT_EQ(LocalizationManager::Format(*level, {LocalizationManager::FormatNumber(12)}), "Level 12");
    // The challenge texts follow the change.
    EXPECT_EQ(Challenges::challengeList[0].challengeMessage, "Score 3 baskets with 15 balls!");
    // A second change shows that the message is built anew each time and not just filled in once.
    LocalizationManager::ChangeActiveLanguage(Language::German);
    EXPECT_EQ(Challenges::challengeList[0].challengeMessage, "Triff 3 Körbe mit 15 Bällen!");
}

class LocalizationStartUpTest : public GameFixture {
protected:
    ~LocalizationStartUpTest() override
    {
        // The engine goes first, so nothing it does while shutting down can touch the language
        // state after it is reset.
        engine.reset();
        LocalizationManager::activeLanguage = Language::English;
        LocalizationManager::isInit = false;
    }
};

TEST_F(LocalizationStartUpTest, StartUpLoadsTheLanguageGuessedOnTheFirstRun)
{
    // Must come before `Launch`, which makes the guess from the system language.
    Device::SetSystemLanguage("Russian");
    Launch();
    EXPECT_EQ(LocalizationManager::activeLanguage, Language::Russian);
    // Checked before any text is requested, so it is the start-up that loaded the texts and not
    // the request below.
    EXPECT_TRUE(LocalizationManager::isInit);
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("Board_StartText"), "Коснись для старта");
}
