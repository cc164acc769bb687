/*
 * Checks the picker's state without showing a widget: which entry starts selected, what a filter
 * leaves, how steps and number keys find an entry, and when a signal fires. A model is built from
 * fixture entries through makeModel, driven through its setters, then read back. The copy test
 * adds a fake clipboard and a hand-run scheduler, so the timed reset of the copied flag happens
 * when the test says so.
 */
#include "gui/picker/PickerModel.h"

#include "PickerFixture.h"
#include "platform/fake/FakeClipboard.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace fw {
namespace {

std::unique_ptr<PickerModel> makeModel(std::vector<Entry> list,
                                       std::optional<std::string> preselected = std::nullopt,
                                       std::optional<std::string> message = std::nullopt,
                                       Clipboard* clipboard = nullptr) {
    PickerModel::Inputs inputs;
    inputs.link = "https://www.example.org/a?b=1";
    inputs.entries = std::move(list);
    inputs.preselectedID = std::move(preselected);
    inputs.message = std::move(message);
    return std::make_unique<PickerModel>(std::move(inputs), clipboard);
}

std::vector<std::string> ids(const std::vector<Entry>& list) {
    std::vector<std::string> result;
    for (const Entry& entry : list) result.push_back(entry.id);
    return result;
}

TEST(PickerModel, ConstructionSelectsAndReportsTheMessage) {
    EXPECT_EQ(makeModel(test::entries(3), "e2")->selectedID(), "e2");
    // An unknown id falls back to the first entry; an empty list leaves nothing selected.
    EXPECT_EQ(makeModel(test::entries(3), "nope")->selectedID(), "e0");
    EXPECT_EQ(makeModel({})->selectedID(), std::nullopt);
    const auto failed = makeModel(test::entries(2), std::nullopt, "Couldn't open Browser 1 \u00B7 Work");
    EXPECT_EQ(failed->status(), "Couldn't open Browser 1 \u00B7 Work");
    EXPECT_TRUE(failed->isError());
    EXPECT_FALSE(makeModel(test::entries(2))->isError());
    EXPECT_EQ(failed->rememberableHost(), "example.org");
    EXPECT_EQ(failed->linkDisplay().host, "www.example.org");
}

TEST(PickerModel, FilterTrimsBlanksIgnoresCaseAndMatchesFullNames) {
    auto model = makeModel(test::entries(4));
    // Trimmed and lower-cased this is "label 2", which matches the style label of e2. "work" below
    // matches the profile name instead, which the odd entries carry.
    model->setFilter("  LABEL 2\t");
    EXPECT_EQ(ids(model->filteredEntries()), (std::vector<std::string>{"e2"}));
    model->setFilter("work");
    EXPECT_EQ(ids(model->filteredEntries()), (std::vector<std::string>{"e1", "e3"}));
    // A line break is not among the blanks trimmed, so it stays part of the search text and
    // nothing matches.
    model->setFilter("label 2\n");
    EXPECT_TRUE(model->filteredEntries().empty());
    model->setFilter("   ");
    EXPECT_EQ(model->filteredEntries().size(), 4u);
}

TEST(PickerModel, MovesWithinTheFilteredListWithoutWrapping) {
    auto model = makeModel(test::entries(3), "e2");
    model->moveSelection(1);
    EXPECT_EQ(model->selectedID(), "e2");
    model->moveSelection(-2);
    EXPECT_EQ(model->selectedID(), "e0");
    model->moveSelection(-5);
    EXPECT_EQ(model->selectedID(), "e0");
    // The selected entry filtered out: the first step lands on the first remaining entry only.
    model->setFilter("work");
    model->moveSelection(1);
    EXPECT_EQ(model->selectedID(), "e1");
    model->setFilter("nothing matches");
    // With no entry left to step to, the model keeps its old selection even though the filter
    // hides it.
    model->moveSelection(1);
    EXPECT_EQ(model->selectedID(), "e1");
}

TEST(PickerModel, NumberKeysReachTheFirstNineEntriesWhateverTheFilter) {
    auto three = makeModel(test::entries(3));
    EXPECT_FALSE(three->entry(4));
    auto twelve = makeModel(test::entries(12));
    // This filter leaves e1, e10 and e11. Key 1 still gives e0, so numbers count from 1 in the
    // unfiltered list, and 10 gives nothing although twelve entries exist.
    twelve->setFilter("label 1");
    EXPECT_EQ(twelve->entry(1)->id, "e0");
    EXPECT_EQ(twelve->entry(9)->id, "e8");
    EXPECT_FALSE(twelve->entry(10));
}

TEST(PickerModel, KeyHintRange) {
    // An empty list still yields "1", a single entry has no dash, and the upper end stops at 9.
    EXPECT_EQ(makeModel({})->keyHintRange(), "1");
    EXPECT_EQ(makeModel(test::entries(1))->keyHintRange(), "1");
    EXPECT_EQ(makeModel(test::entries(2))->keyHintRange(), "1\u20132");
    EXPECT_EQ(makeModel(test::entries(12))->keyHintRange(), "1\u20139");
}

TEST(PickerModel, NotifiesOnlyOnChange) {
    auto model = makeModel(test::entries(3));
    QSignalSpy filter(model.get(), &PickerModel::filterChanged);
    QSignalSpy selection(model.get(), &PickerModel::selectedIDChanged);
    QSignalSpy status(model.get(), &PickerModel::statusChanged);
    model->setFilter("a");
    model->setFilter("a");
    // e0 is already selected and the status already empty, so this call and the next must stay
    // silent.
    model->setSelectedID("e0");
    model->setStatus(std::nullopt, false);
    model->setStatus("Opening", false);
    model->setStatus("Opening", false);
    EXPECT_EQ(filter.count(), 1);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(status.count(), 1);
}

TEST(PickerModel, CopiedFlagFollowsTheFirstOfOverlappingCopies) {
    FakeClipboard clipboard;
    test::ManualScheduler timers;
    auto model = makeModel(test::entries(1), std::nullopt, std::nullopt, &clipboard);
    model->setScheduler(timers.scheduler());
    int copies = 0;
    model->onCopy = [&] { ++copies; };
    model->copyLink();
    model->copyLink();
    // The braces mean two copies of the link, not a list of two items, since 2 cannot become a
    // string.
    EXPECT_EQ(clipboard.written, (std::vector<std::string>{2, "https://www.example.org/a?b=1"}));
    EXPECT_EQ(copies, 2);
    ASSERT_EQ(timers.tasks.size(), 2u);
    EXPECT_EQ(timers.tasks.front().first, std::chrono::milliseconds(1600));
    EXPECT_TRUE(model->copied());
    // Running the first task clears the flag while the second copy's task is still waiting.
    timers.runNext();
    EXPECT_FALSE(model->copied());
    // A task outliving its model does nothing.
    model.reset();
    timers.runNext();
}

} // namespace
} // namespace fw
