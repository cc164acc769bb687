#pragma once

#include <QLoggingCategory>

namespace fw {

// Why changes to the configuration file don't stick (a read-only folder, a full disk).
Q_DECLARE_LOGGING_CATEGORY(lcConfig)

} // namespace fw
