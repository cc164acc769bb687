#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace fw {

// Takes the first item with `id` out of `items` and puts it in front of the first item with
// `before` in the shortened list, or at the end when none has it. Nothing happens when the ids
// are equal or no item has `id`.
template <typename T, typename Id> void moveBefore(std::vector<T>& items, const Id& id, const Id& before) {
    if (id == before) return;
    const auto moving =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.id == id; });
    if (moving == items.end()) return;
    T item = std::move(*moving);
    items.erase(moving);
    const auto target =
        std::find_if(items.begin(), items.end(), [&](const T& other) { return other.id == before; });
    items.insert(target, std::move(item));
}

// Swaps the item at `positions[i]` with the one at `positions[i + by]`, where `i` is the place of
// the first item with `id` among `positions`. Nothing happens when none of them has `id` or the
// step leaves the list.
template <typename T, typename Id>
void swapBy(std::vector<T>& items, const std::vector<std::size_t>& positions, const Id& id, int by) {
    const auto place = std::find_if(positions.begin(), positions.end(),
                                    [&](std::size_t position) { return items[position].id == id; });
    if (place == positions.end()) return;
    const auto from = static_cast<long long>(place - positions.begin());
    const long long to = from + by;
    if (to < 0 || to >= static_cast<long long>(positions.size())) return;
    std::swap(items[positions[static_cast<std::size_t>(from)]],
              items[positions[static_cast<std::size_t>(to)]]);
}

} // namespace fw
