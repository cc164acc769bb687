#pragma once

#include "platform/api/Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// Scripted dialogs: each request takes the next answer of its queue; an empty queue answers
// as if the user cancelled.
class FakeDialogs final : public Dialogs {
public:
    std::deque<std::optional<std::string>> applicationAnswers;
    std::deque<std::optional<std::string>> imageAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    int applicationRequests = 0;
    int imageRequests = 0;
    // The folder and message of every file request, in order.
    struct FileRequest {
        std::string folder;
        std::string message;
        bool operator==(const FileRequest&) const = default;
    };
    std::vector<FileRequest> fileRequests;

    std::optional<std::string> chooseApplication() override;
    std::optional<std::string> chooseImage() override;
    std::optional<std::string> chooseFile(const std::string& folder, const std::string& message) override;
};

} // namespace fw
