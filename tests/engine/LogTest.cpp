#include "engine/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

// Whatever goes in, an excerpt is short, whole characters and valid UTF-8, so
// a log line can always be written out and dumped as JSON.
TEST(LogExcerpt, CutsAtACharacterAndShowsBadBytesAsQuestionMarks)
{
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"level_3_basket", 80, "level_3_basket"},
        {std::string(100, 'x'), 10, std::string(10, 'x') + "..."},
        // "é" is two bytes: it does not fit in the one byte left.
        {"abcé", 4, "abc..."},
        {"abcé", 5, "abcé"},
        {"\xe4\xb8\xad\xe6\x96\x87", 80, "\xe4\xb8\xad\xe6\x96\x87"},
        {"7\xff\xfe", 80, "7??"},
        // A lead byte whose character the text cuts short.
        {"ab\xe4\xb8", 80, "ab??"},
        // An overlong "/" and a UTF-16 surrogate are not UTF-8.
        {"\xc0\xaf", 80, "??"},
        {"\xed\xa0\x80", 80, "???"},
        {"\xf4\x90\x80\x80", 80, "????"},
        {"", 80, ""},
    };
    for (const Case& c : cases) {
        std::string excerpt = Log::Excerpt(c.text, c.limit);
        EXPECT_EQ(excerpt, c.expected) << c.text;
        EXPECT_NO_THROW(nlohmann::json(excerpt).dump()) << c.text;
    }
}

TEST(LogExcerpt, JsonValuesAreDescribedWithoutWalkingThem)
{
    nlohmann::json deep = nlohmann::json::array();
    for (int depth = 0; depth < 1000; ++depth)
        deep = nlohmann::json::array({deep});
    const std::pair<nlohmann::json, std::string> cases[] = {
        {7.5, "7.5"},
        {nullptr, "null"},
        {"\xffok", "\"?ok\""},
        {nlohmann::json::array({1, 2, 3}), "an array of 3"},
        {nlohmann::json::object({{"a", 1}}), "an object of 1"},
        {deep, "an array of 1"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Log::Describe(value), expected);
}
