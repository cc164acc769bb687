/*
 * Holds the state behind one showing of the picker. Links, entries, images and number keys are
 * settled in the constructor; selection, filter, copied, remember and status then change through
 * setters that stay silent when the value is the same. The filtered list is worked out on each
 * call rather than stored, and moveSelection steps through that list, so arrow movement skips
 * entries the filter hides.
 */
#include "gui/picker/PickerModel.h"

#include "core/links/LinkWrappers.h"
#include "core/rules/Router.h"
#include "platform/api/Clipboard.h"

#include <QPointer>
#include <QString>

#include <algorithm>

namespace fw {

namespace {

QString lowered(const std::string& text) { return QString::fromStdString(text).toLower(); }

// Spaces and tabs only: a line break is part of what was typed.
std::string trimmedBlanks(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    // The backward search stops at `first`, so text of blanks alone gives an empty string rather
    // than crossed iterators. For " ab" plus a tab, the range is positions 1 to 3, giving "ab".
    auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), blank).base();
    return std::string(first, last);
}

} // namespace

// Members are initialised in the order the class declares them, so link_ and entries_ must stay
// declared ahead of the fields computed from them. The fw:: prefix is needed because the member
// function numberKeys() hides the free function.
PickerModel::PickerModel(Inputs inputs, Clipboard* clipboard, QObject* parent)
    : QObject(parent)
    , link_(std::move(inputs.link))
    , linkDisplay_(LinkDisplay::of(link_))
    , sourceName_(std::move(inputs.sourceName))
    , entries_(std::move(inputs.entries))
    , appearance_(inputs.appearance)
    , numberKeys_(fw::numberKeys(entries_))
    // A wrapped link is remembered for its destination: a rule for the wrapper's host would
    // send every wrapped link to one browser.
    , rememberableHost_(Router::rememberableHost(LinkWrappers::destination(link_).value_or(link_)))
    , images_(std::move(inputs.images))
    , appIcons_(std::move(inputs.appIcons))
    , clipboard_(clipboard)
    , scheduler_(timerScheduler()) {
    const auto named = [&](const std::string& id) {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    };
    // An id that matches no entry is ignored in favour of the first entry; with no entries the
    // selection stays empty.
    if (inputs.preselectedID && named(*inputs.preselectedID))
        selectedID_ = inputs.preselectedID;
    else if (!entries_.empty())
        selectedID_ = entries_.front().id;
    status_ = std::move(inputs.message);
    // A message given at opening counts as an error.
    isError_ = status_.has_value();
}

std::optional<int> PickerModel::numberKey(const std::string& id) const {
    const auto found = numberKeys_.find(id);
    if (found == numberKeys_.end()) return std::nullopt;
    return found->second;
}

QImage PickerModel::image(const std::string& id) const {
    const auto found = images_.find(id);
    return found == images_.end() ? QImage() : found->second;
}

QIcon PickerModel::appIcon(const std::string& id) const {
    const auto found = appIcons_.find(id);
    return found == appIcons_.end() ? QIcon() : found->second;
}

void PickerModel::setSelectedID(const std::optional<std::string>& id) {
    if (selectedID_ == id) return;
    selectedID_ = id;
    emit selectedIDChanged();
}

void PickerModel::setFilter(const std::string& filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    emit filterChanged();
}

void PickerModel::setCopied(bool copied) {
    if (copied_ == copied) return;
    copied_ = copied;
    emit copiedChanged();
}

void PickerModel::setRemember(bool remember) {
    if (remember_ == remember) return;
    remember_ = remember;
    emit rememberChanged();
}

// Text and flag are compared together, so the same text turning into an error still notifies, and
// listeners get one signal for the pair.
void PickerModel::setStatus(const std::optional<std::string>& status, bool isError) {
    if (status_ == status && isError_ == isError) return;
    status_ = status;
    isError_ = isError;
    emit statusChanged();
}

std::vector<Entry> PickerModel::filteredEntries() const {
    // Case and outer blanks don't matter: " WO" becomes "wo" and matches the label "Work". A
    // filter of blanks alone keeps every entry.
    const QString query = lowered(trimmedBlanks(filter_));
    if (query.isEmpty()) return entries_;
    std::vector<Entry> kept;
    for (const Entry& entry : entries_)
        if (lowered(entry.style.label).contains(query) || lowered(entry.fullName()).contains(query))
            kept.push_back(entry);
    return kept;
}

void PickerModel::moveSelection(int by) {
    const std::vector<Entry> list = filteredEntries();
    if (list.empty()) return;
    const auto current =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return selectedID_ == e.id; });
    // When the filter hides the selected entry, or nothing is selected, any step lands on the
    // first visible entry.
    if (current == list.end()) {
        setSelectedID(list.front().id);
        return;
    }
    const auto target = (current - list.begin()) + by;
    // Steps past either end do nothing instead of wrapping: at index 2 of 3, a step of 1 gives 3
    // and is dropped.
    if (target >= 0 && target < static_cast<std::ptrdiff_t>(list.size())) setSelectedID(list[target].id);
}

// Searches all entries, not the filtered ones, so a number finds its entry even while the filter
// hides it.
std::optional<Entry> PickerModel::entry(int key) const {
    for (const Entry& candidate : entries_)
        if (numberKey(candidate.id) == key) return candidate;
    return std::nullopt;
}

std::string PickerModel::keyHintRange() const {
    // Capped at nine: 12 entries give 1–9, four give 1–4, and none or one gives plain "1".
    const std::size_t count = std::min<std::size_t>(entries_.size(), 9);
    if (count < 2) return "1";
    return "1\u2013" + std::to_string(count);
}

void PickerModel::copyLink() {
    if (clipboard_) clipboard_->setText(link_);
    setCopied(true);
    // The picker may close before the delay ends, so the task holds a guarded pointer that turns
    // null when the model is destroyed.
    QPointer<PickerModel> self(this);
    scheduler_(copiedDuration, [self] {
        if (self) self->setCopied(false);
    });
    onCopy();
}

} // namespace fw
