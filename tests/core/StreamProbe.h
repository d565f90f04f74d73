#pragma once

#include "core/RandomStreams.h"

#include <functional>
#include <map>
#include <set>
#include <string>

// The game's random streams by name, to tell which of them an action draws from.
inline std::map<std::string, Random*> NamedStreams()
{
    return {{"levels", &RandomStreams::levels},
            {"bosses", &RandomStreams::bosses},
            {"missions", &RandomStreams::missions},
            {"store", &RandomStreams::store},
            {"effects", &RandomStreams::effects}};
}

// The names of the streams that drew or were seeded while `action` ran. Each
// starts from a seed no feature uses, so that a stream seeded afresh shows
// even when its draws repeat the last ones.
inline std::set<std::string> StreamsMovedBy(const std::function<void()>& action)
{
    std::map<std::string, Random> before;
    int unused = 900001;
    for (const auto& [name, stream] : NamedStreams()) {
        stream->InitState(unused++);
        before[name] = *stream;
    }
    action();
    std::set<std::string> moved;
    for (const auto& [name, stream] : NamedStreams())
        if (!(*stream == before[name]))
            moved.insert(name);
    return moved;
}
