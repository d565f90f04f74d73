/*
 * Runs the registered providers in name order over one shared JSON object.
 */
#include "engine/Report.h"

namespace {
// Built on first use, so a registration during static initialization finds a live map.
std::map<std::string, Report::Provider>& Providers()
{
    static std::map<std::string, Report::Provider> providers;
    return providers;
}
} // namespace

void Report::Register(const std::string& name, Provider provider) { Providers()[name] = std::move(provider); }

void Report::Unregister(const std::string& name) { Providers().erase(name); }

nlohmann::json Report::Collect()
{
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, provider] : Providers())
        provider(fields);
    return fields;
}
