/*
 * Counts or logs a dialog request, then answers it from the front of the matching queue.
 */
#include "platform/fake/FakeDialogs.h"

namespace fw {

namespace {

std::optional<std::string> next(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) return std::nullopt;
    // A scripted nullopt is used up like an answer, so a test can cancel one request and answer
    // the one after it.
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<std::string> FakeDialogs::chooseApplication() {
    ++applicationRequests;
    return next(applicationAnswers);
}

std::optional<std::string> FakeDialogs::chooseFile(const std::string& folder, const std::string& message) {
    fileRequests.push_back({folder, message});
    return next(fileAnswers);
}

std::optional<std::string> FakeDialogs::chooseImage() {
    ++imageRequests;
    return next(imageAnswers);
}

} // namespace fw
