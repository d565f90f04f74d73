/*
 * Puts a frame's items into painting order, lowest `order` value first.
 */
#include "engine/DrawList.h"

#include <algorithm>

void DrawList::Sort()
{
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}
