#pragma once

#include <string>
#include <string_view>

// Floating-point numbers to and from text, as std::to_chars and
// std::from_chars write and read them. The web build's standard library has
// those for integers only; there the C library stands in, with the same
// digits and the same tokens accepted.
namespace NumberText {
// The shortest text that reads back as the same float.
std::string Shortest(float value);
// The same digits, always in scientific form ("1.5e+00").
std::string ShortestScientific(float value);
// The whole token as a finite number; false for anything else.
bool Read(std::string_view token, double& out);
bool Read(std::string_view token, float& out);
} // namespace NumberText
