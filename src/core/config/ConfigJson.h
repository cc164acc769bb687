#pragma once

#include "core/model/AppConfig.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Outcome of reading a configuration document: the whole configuration, or why not.
struct ConfigReadResult {
    std::optional<AppConfig> config;
    // Where and why the read failed, e.g. "entries[2].launchMode: Invalid number of keys found,
    // expected one."; empty on success.
    std::string error;

    explicit operator bool() const { return config.has_value(); }
};

// Strict read of the configuration file's JSON form: any missing member, wrong type,
// unknown enumeration string or malformed UUID fails the whole read.
ConfigReadResult readConfig(std::string_view bytes);

// The configuration file's JSON form: members sorted, indented, absent optionals left out,
// every "/" written as "\/", UUIDs upper-case.
std::string writeConfig(const AppConfig& config);

// The file's JSON form of single records, for commands that print entries or rules.
nlohmann::json toJson(const Entry& entry);
nlohmann::json toJson(const Rule& rule);
nlohmann::json toJson(const AppConfig& config);

// Serializes any JSON value the way the configuration file is written.
std::string dumpJson(const nlohmann::json& value);

} // namespace fw
