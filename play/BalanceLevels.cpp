/*
 * Decodes the per-bar balance texts into items and publishes each decoded set by storing an atomic
 * pointer, keeping every published set alive in owned_ until ReleaseRetired drops all but the
 * current one. The constructor publishes an empty set so Current is never null.
 */
#include "play/BalanceLevels.h"

#include "score/NumberText.h"

namespace tap {

std::vector<BalanceItem> DecodeBalanceText(std::string_view text) {
    std::vector<BalanceItem> items;
    // Every comma starts an item: ",3-20,5-10" gives {3, 20} and {5, 10}; with no dash after it
    // the level is 0.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ',') continue;
        const std::string_view rest = text.substr(i + 1);
        const double voice = LeadingNumber(rest);
        const std::size_t dash = rest.find('-');
        const double level = dash == std::string_view::npos ? 0 : LeadingNumber(rest.substr(dash + 1));
        const std::int64_t index = RoundHalfEven(voice);
        // Voices outside 0..kMaxVoice are skipped; the level is clamped to the 16-bit range.
        if (index < 0 || index > kMaxVoice) continue;
        items.push_back({static_cast<int>(index), static_cast<int>(ClampToRange(level, -32768, 32767))});
    }
    return items;
}

BalancePublisher::BalancePublisher() {
    owned_.push_back(std::make_unique<const BalanceLevels>());
    current_.store(owned_.back().get(), std::memory_order_release);
}

BalancePublisher::~BalancePublisher() = default;

void BalancePublisher::Publish(const std::array<std::string, kMaxBar + 1>& balanceMap) {
    auto levels = std::make_unique<BalanceLevels>();
    std::size_t used = 0;
    // used is one past the last non-empty text, so trailing empty bars get no entry.
    for (std::size_t bar = 0; bar < balanceMap.size(); ++bar)
        if (!balanceMap[bar].empty()) used = bar + 1;
    levels->bars.resize(used);
    for (std::size_t bar = 0; bar < used; ++bar) levels->bars[bar] = DecodeBalanceText(balanceMap[bar]);
    owned_.push_back(std::move(levels));
    // The release store pairs with Current's acquire load, so a reader sees the filled vectors.
    current_.store(owned_.back().get(), std::memory_order_release);
}

void BalancePublisher::ReleaseRetired() {
    if (owned_.size() > 1) owned_.erase(owned_.begin(), owned_.end() - 1);
}

}  // namespace tap
