#pragma once

#include "core/model/AppConfig.h"

#include <string>

namespace fw::test {

// An entry whose application lives at "/apps/<id>".
inline Entry entry(std::string id) {
    Entry e;
    e.id = std::move(id);
    e.browserName = "Browser " + e.id;
    e.appPath = "/apps/" + e.id;
    return e;
}

inline Rule rule(RuleKind kind, std::string pattern, std::string target) {
    Rule r;
    r.kind = kind;
    r.pattern = std::move(pattern);
    r.targetID = std::move(target);
    return r;
}

} // namespace fw::test
