/*
 * Defines the logging category under which the configuration store reports problems.
 */
#include "services/store/ConfigLog.h"

namespace fw {

Q_LOGGING_CATEGORY(lcConfig, "forkwright.config")

} // namespace fw
