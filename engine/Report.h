#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

// What the game knows of itself, written by --report at exit. Subsystems
// register a provider under a name once; at exit each provider fills in its
// fields of one flat JSON object.
class Report {
public:
    using Provider = std::function<void(nlohmann::json& fields)>;

    static void Register(const std::string& name, Provider provider);
    static void Unregister(const std::string& name);
    static nlohmann::json Collect();
};
