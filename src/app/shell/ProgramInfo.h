#pragma once

#include "app/shell/Version.h"

#include <string>

namespace fw {

// $HOME, or the password database's home folder when HOME is unset.
std::string homeDirectory();
// $XDG_CONFIG_HOME as set, empty when unset (readers then use ~/.config).
std::string configHomeSetting();
// Forkwright's own folder: $XDG_CONFIG_HOME/Forkwright, ~/.config/Forkwright when unset.
std::string configDirectory();

} // namespace fw
