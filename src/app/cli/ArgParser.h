#pragma once

#include "app/cli/Cli.h"

#include <optional>
#include <set>
#include <string>

namespace fw::cli {

// Splits a command's arguments into flags, options with a value and positionals.
// Anything not declared is a usage error.
class ArgParser {
public:
    ArgParser(const Args& args, std::set<std::string> flags, std::set<std::string> options);

    bool has(const std::string& flag) const { return seenFlags_.contains(flag); }
    std::optional<std::string> value(const std::string& option) const;
    const std::vector<std::string>& positionals() const { return positionals_; }

    // Throws UsageError unless the number of positionals lies in [min, max].
    void expectPositionals(std::size_t min, std::size_t max) const;

private:
    std::set<std::string> seenFlags_;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> positionals_;
};

} // namespace fw::cli
