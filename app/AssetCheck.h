#pragma once

#include <string>
#include <vector>

// The asset check behind --check-assets, also run by the test suite. It lays
// out every kind of board with its hidden parts, then looks up each picture,
// sound clip and text key the boards use (the texts in all 26 languages), and
// resolves every language's font to its own family rather than a fallback. A
// missing asset would otherwise show only as a placeholder and a debug-log
// line. The boards are laid out on the shared store and the data folder as
// they are set, so give it a memory-only store and a folder of its own.
// Returns one line per missing asset; empty when everything is there.
std::vector<std::string> CheckAssets();

// Every store item's picture and the balls' lights under `resourceDir`,
// whether or not a board shows them; one line per picture missing or
// unreadable. Part of CheckAssets.
std::vector<std::string> CheckItemPictures(const std::string& resourceDir);
