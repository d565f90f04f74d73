/*
 * Writes floats as their shortest round-trip text and parses whole tokens into finite numbers, by
 * one of two routes picked at compile time. Under Emscripten it searches with snprintf and strtof
 * and screens tokens before strtod; elsewhere it wraps std::to_chars and std::from_chars.
 */
#include "platform/NumberText.h"

#include <cmath>

#ifdef __EMSCRIPTEN__
#include <cstdio>
#include <cstdlib>

namespace {
// The fewest significant digits that read back as the same float.
std::string ShortestWith(float value, char conversion)
{
    char buffer[48];
    // Nine significant digits tell any two floats apart, so a finite value always finds its match;
    // 0.1f stops at one digit.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, conversion == 'e' ? "%.*e" : "%.*g", conversion == 'e' ? digits - 1 : digits,
                      static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

// std::from_chars reads no sign "+", no hexadecimal, no spaces, no "inf" or "nan".
bool ReadWith(std::string_view token, double& out)
{
    // The plus sign needs its own test because it is legal inside an exponent, as in "1e+5".
    if (token.empty() || token.find_first_not_of("0123456789.eE-+") != std::string_view::npos || token[0] == '+')
        return false;
    std::string text(token);
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // "1.5-2" passes the character filter but strtod stops after 1.5; "1e999" becomes infinity.
    return end == text.c_str() + text.size() && std::isfinite(out);
}
} // namespace

std::string NumberText::Shortest(float value) { return ShortestWith(value, 'g'); }

std::string NumberText::ShortestScientific(float value) { return ShortestWith(value, 'e'); }

bool NumberText::Read(std::string_view token, double& out) { return ReadWith(token, out); }

bool NumberText::Read(std::string_view token, float& out)
{
    double wide = 0;
    // 1e39 is finite as a double but not as a float.
    if (!ReadWith(token, wide) || !std::isfinite(static_cast<float>(wide)))
        return false;
    out = static_cast<float>(wide);
    return true;
}
#else
#include <charconv>

namespace {
template <class Number>
bool ReadWith(std::string_view token, Number& out)
{
    // from_chars accepts "inf" and "nan", hence the finite test.
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), out);
    return error == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}
} // namespace

std::string NumberText::Shortest(float value)
{
    char buffer[32];
    // to_chars writes no terminator, so the string is built from the range.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string NumberText::ShortestScientific(float value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return error == std::errc() ? std::string(buffer, end) : "0e+00";
}

bool NumberText::Read(std::string_view token, double& out) { return ReadWith(token, out); }

bool NumberText::Read(std::string_view token, float& out) { return ReadWith(token, out); }
#endif
