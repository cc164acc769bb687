/*
 * Defines the interface's virtual destructor out of line, in one translation unit.
 */
#include "platform/api/DefaultHandler.h"

namespace fw {

DefaultHandler::~DefaultHandler() = default;

} // namespace fw
