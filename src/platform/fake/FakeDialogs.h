#pragma once

#include "platform/api/Dialogs.h"

#include <deque>
#include <optional>
#include <string>

namespace fw {

// Scripted dialogs: each request takes the next answer of its queue; an empty queue answers
// as if the user cancelled.
class FakeDialogs final : public Dialogs {
public:
    std::deque<std::optional<std::string>> applicationAnswers;
    std::deque<std::optional<std::string>> imageAnswers;
    int applicationRequests = 0;
    int imageRequests = 0;

    std::optional<std::string> chooseApplication() override;
    std::optional<std::string> chooseImage() override;
};

} // namespace fw
