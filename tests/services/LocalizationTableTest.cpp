// Checks on the game's real text table, resources/Localization.csv: its shape
// (the loader splits on line feeds and commas with no quoting), its language
// columns, its placeholders, the keys the code asks for by name, and that every
// text can be drawn with the font of its language.

#include "platform/FontLibrary.h"
#include "services/CSVLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The columns after the key, in the order of the `Language` values 1 to 26,
// with the font family each language's texts are drawn in.
struct LanguageColumn {
    const char* code;
    const char* font;
};

const LanguageColumn languageColumns[] = {
    {"en-US", "lt"},     {"af-ZA", "lt"},     {"ar-SA", "ar"},     {"cs-CZ", "lt_ext"}, {"da-DK", "lt"},     {"de-DE", "lt"},
    {"es-ES", "lt"},     {"es-LT", "lt"},     {"fa-IR", "fa"},     {"fr-FR", "lt"},     {"fr-CA", "lt"},     {"hi-IN", "hi"},
    {"id-ID", "lt"},     {"ja-JP", "ja"},     {"ko-KR", "ko"},     {"ms-MY", "lt"},     {"nl-NL", "lt"},     {"no-NO", "lt"},
    {"pl-PL", "lt_ext"}, {"pt-PT", "lt"},     {"pt-BR", "lt"},     {"ru-RU", "ru"},     {"sv-SE", "lt"},     {"th-TH", "th"},
    {"vi-VN", "lt_ext"}, {"zh-CN", "zh"},
};
constexpr std::size_t languageCount = std::size(languageColumns);
constexpr std::size_t fieldsPerRow = languageCount + 1;

struct Row {
    int line = 0; // 1-based line number in the file
    std::vector<std::string> fields;
};

// The table split as the loader splits it.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator)
{
    std::vector<std::string_view> parts = CSVLoader::Split(text, separator);
    return {parts.begin(), parts.end()};
}

// Decodes UTF-8 strictly (no overlong forms, no surrogates); false on any bad byte.
bool DecodeUtf8(const std::string& text, std::vector<std::uint32_t>& out)
{
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || at + extra >= text.size())
            return false;
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 1; i <= extra; ++i) {
            unsigned char next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        out.push_back(code);
        at += extra + 1;
    }
    return true;
}

// The placeholders "{n}" that a text holds.
std::set<std::string> PlaceholdersOf(const std::string& text)
{
    std::set<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        std::size_t close = text.find('}', open);
        if (close != std::string::npos)
            found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

std::string Describe(const Row& row, std::size_t column)
{
    std::ostringstream text;
    text << "line " << row.line << " key \"" << row.fields[0] << "\"";
    if (column > 0)
        text << " column " << languageColumns[column - 1].code;
    return text.str();
}

class LocalizationTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ifstream file(RIMSHOT_RESOURCE_DIR "/Localization.csv", std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " RIMSHOT_RESOURCE_DIR "/Localization.csv";
        std::ostringstream content;
        content << file.rdbuf();
        raw = content.str();

        std::vector<std::string> lines = SplitKeepingEmpty(raw, '\n');
        // A line feed after the last row leaves one empty piece, which the
        // loader skips as a short line; that is the only blank line allowed.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        ASSERT_FALSE(lines.empty());
        header = SplitKeepingEmpty(lines[0], ',');
        for (std::size_t i = 1; i < lines.size(); ++i)
            rows.push_back({static_cast<int>(i + 1), SplitKeepingEmpty(lines[i], ',')});
    }

    static void TearDownTestSuite()
    {
        raw.clear();
        header.clear();
        rows.clear();
    }

    // Rows with the full number of fields; the shape test reports the others.
    static std::vector<const Row*> FullRows()
    {
        std::vector<const Row*> full;
        for (const Row& row : rows)
            if (row.fields.size() == fieldsPerRow)
                full.push_back(&row);
        // Else every check over them would pass on nothing.
        if (full.empty())
            ADD_FAILURE() << "no row of the table has every column";
        return full;
    }

    static const Row* Find(const std::string& key)
    {
        for (const Row& row : rows)
            if (!row.fields.empty() && row.fields[0] == key)
                return &row;
        return nullptr;
    }

    static std::string raw;
    static std::vector<std::string> header;
    static std::vector<Row> rows;
};

std::string LocalizationTable::raw;
std::vector<std::string> LocalizationTable::header;
std::vector<Row> LocalizationTable::rows;

TEST_F(LocalizationTable, FileIsUtf8WithLineFeedsOnly)
{
    EXPECT_EQ(raw.find('\r'), std::string::npos) << "a carriage return would stay part of the last text of its line";
    std::vector<std::uint32_t> codes;
    EXPECT_TRUE(DecodeUtf8(raw, codes)) << "the table is not valid UTF-8";
    EXPECT_FALSE(raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) << "a byte order mark would become part of the header";
    std::vector<std::string> lines = SplitKeepingEmpty(raw, '\n');
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_FALSE(lines[i].empty()) << "blank line " << i + 1;
}

TEST_F(LocalizationTable, HeaderNamesTheLanguageColumnsInLanguageOrder)
{
    ASSERT_EQ(header.size(), fieldsPerRow);
    for (std::size_t i = 0; i < languageCount; ++i)
        EXPECT_EQ(header[i + 1], languageColumns[i].code) << "column " << i + 1;
}

TEST_F(LocalizationTable, EveryRowHoldsAKeyAndATextForEveryLanguage)
{
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        // A comma inside a text splits it and shifts every later column.
        EXPECT_EQ(row.fields.size(), fieldsPerRow) << Describe(row, 0);
        for (std::size_t column = 0; column < row.fields.size() && column < fieldsPerRow; ++column) {
            const std::string& cell = row.fields[column];
            EXPECT_FALSE(cell.empty()) << Describe(row, column) << " is empty";
            if (cell.empty())
                continue;
            bool padded = cell.front() == ' ' || cell.back() == ' ' || cell.find('\t') != std::string::npos;
            EXPECT_FALSE(padded) << Describe(row, column) << " has stray blanks: \"" << cell << "\"";
        }
    }
}

TEST_F(LocalizationTable, KeysAreUnique)
{
    // The loader keeps the first row of a key, so a second one is dead text.
    std::map<std::string, int> firstLine;
    ASSERT_FALSE(rows.empty());
    for (const Row& row : rows) {
        auto [where, added] = firstLine.emplace(row.fields[0], row.line);
        EXPECT_TRUE(added) << Describe(row, 0) << " repeats the key of line " << where->second;
    }
}

TEST_F(LocalizationTable, EveryLanguageHasThePlaceholdersOfTheEnglishText)
{
    for (const Row* row : FullRows()) {
        std::set<std::string> english = PlaceholdersOf(row->fields[1]);
        for (const std::string& placeholder : english)
            EXPECT_TRUE(placeholder == "{0}" || placeholder == "{1}") << Describe(*row, 1) << " uses " << placeholder;
        for (std::size_t column = 2; column < fieldsPerRow; ++column)
            EXPECT_EQ(PlaceholdersOf(row->fields[column]), english) << Describe(*row, column);
    }
}

// Every key the code looks up by name, with the values it fills in.
struct NamedKey {
    const char* key;
    bool fillsZero;
    bool fillsOne;
};

const NamedKey namedKeys[] = {
    {"ChallengeText_Timed", true, true},
    {"ChallengeText_Shootout", true, true},
    {"ChallengeText_Star", true, true},
    {"ChallengePrefab_TypeTitle_1", false, false},
    {"ChallengePrefab_TypeTitle_2", false, false},
    {"ChallengePrefab_TypeTitle_3", false, false},
    {"ChallengePrefab_unlockTitle", false, false},
    {"ChallengePrefab_unlockMessage", true, false},
    {"DiamondLevel_MissionText", true, false},
    {"MissionText_ Regular", true, false},
    {"MissionText_Endless", true, false},
    {"MissionText_Boss", true, false},
    {"MissionText_Gem", true, false},
    {"MissionText_Score", true, false},
    {"MissionText_Powerup", true, false},
    {"Level_Number", true, false},
    {"Compliment_1", false, false},
    {"Compliment_2", false, false},
    {"Compliment_3", false, false},
    {"Compliment_4", false, false},
    {"Compliment_5", false, false},
    {"Compliment_6", false, false},
    {"Compliment_7", false, false},
    {"Compliment_8", false, false},
    {"Compliment_9", false, false},
    {"Compliment_10", false, false},
    {"Compliment_11", false, false},
};

TEST_F(LocalizationTable, KeysTheCodeAsksForAreThereWithTheValuesItFillsIn)
{
    for (const NamedKey& named : namedKeys) {
        const Row* row = Find(named.key);
        ASSERT_NE(row, nullptr) << "missing key \"" << named.key << "\"";
        ASSERT_GE(row->fields.size(), 2u);
        std::set<std::string> expected;
        if (named.fillsZero)
            expected.insert("{0}");
        if (named.fillsOne)
            expected.insert("{1}");
        EXPECT_EQ(PlaceholdersOf(row->fields[1]), expected) << "key \"" << named.key << "\"";
    }
    EXPECT_EQ(Find("Compliment_0"), nullptr) << "compliments are drawn from 1 to 11";
    EXPECT_EQ(Find("Compliment_12"), nullptr) << "compliments are drawn from 1 to 11";
}

// Languages with a script of their own: each text must use it (a shifted or
// pasted column shows up here), and must not use letters that belong to a
// neighbouring language of the same script.
using CodeRanges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

struct ScriptRule {
    const char* code;
    CodeRanges ownLetters;
    CodeRanges foreignLetters;
};

bool InRanges(std::uint32_t c, const CodeRanges& ranges)
{
    for (auto [first, last] : ranges)
        if (c >= first && c <= last)
            return true;
    return false;
}

const ScriptRule scriptRules[] = {
    // Arabic writes yeh and kaf; Persian has its own yeh and keheh, which
    // join and draw differently.
    {"ar-SA", {{0x0621, 0x064A}}, {{0x06A9, 0x06A9}, {0x06CC, 0x06CC}}},
    {"fa-IR", {{0x0621, 0x064A}, {0x067E, 0x06CC}}, {{0x0643, 0x0643}, {0x064A, 0x064A}}},
    {"hi-IN", {{0x0900, 0x097F}}, {}},
    {"ja-JP", {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}}, {}},
    {"ko-KR", {{0xAC00, 0xD7A3}}, {{0x3040, 0x30FF}}},
    {"ru-RU", {{0x0400, 0x04FF}}, {}},
    {"th-TH", {{0x0E01, 0x0E5B}}, {}},
    // Kana in a Chinese text would be Japanese left in the wrong column.
    {"zh-CN", {{0x4E00, 0x9FFF}}, {{0x3040, 0x30FF}}},
};

TEST_F(LocalizationTable, LanguagesWithTheirOwnScriptAreWrittenInIt)
{
    for (const ScriptRule& rule : scriptRules) {
        std::size_t column = 0;
        for (std::size_t i = 0; i < languageCount; ++i)
            if (std::string(languageColumns[i].code) == rule.code)
                column = i + 1;
        ASSERT_NE(column, 0u) << rule.code;
        for (const Row* row : FullRows()) {
            std::vector<std::uint32_t> codes;
            if (!DecodeUtf8(row->fields[column], codes))
                continue; // reported by the encoding test
            bool own = false;
            for (std::uint32_t c : codes) {
                own = own || InRanges(c, rule.ownLetters);
                EXPECT_FALSE(InRanges(c, rule.foreignLetters))
                    << Describe(*row, column) << " has U+" << std::hex << c << " of another language";
            }
            EXPECT_TRUE(own) << Describe(*row, column) << " is not in its script: \"" << row->fields[column] << "\"";
        }
    }
}

TEST_F(LocalizationTable, EveryTextHasGlyphsInTheFontOfItsLanguage)
{
    FontLibrary fonts;
    std::map<std::string, std::string> systemFamily;
    for (const FontFamily& family : FontLibrary::GameFamilies())
        systemFamily[family.key] = family.systemFamily;
    for (const LanguageColumn& language : languageColumns) {
        ASSERT_TRUE(systemFamily.count(language.font)) << language.font;
        if (fonts.Face(language.font).family != systemFamily[language.font])
            GTEST_SKIP() << "the font " << systemFamily[language.font] << " is not installed here";
    }
    for (const Row* row : FullRows()) {
        for (std::size_t column = 1; column < fieldsPerRow; ++column) {
            std::string missing;
            EXPECT_TRUE(fonts.HasGlyphsFor(languageColumns[column - 1].font, row->fields[column], &missing))
                << Describe(*row, column) << " lacks glyphs:" << missing;
        }
    }
}

} // namespace
