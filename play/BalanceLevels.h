#pragma once
// The per-bar voice levels as the engine reads them while playing. The window's thread owns the
// BalanceMap texts; after every change it publishes a decoded, immutable copy, which the engine
// picks up with one atomic load. Old copies are freed only while the input is closed.
#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

#include "score/ScoreModel.h"

namespace tap {

struct BalanceItem {
    int voice;
    int level;
};

// Decoded BalanceMap: items of bar b in bar order of appearance; the last item for a voice wins.
struct BalanceLevels {
    std::vector<std::vector<BalanceItem>> bars;  // index = bar, 0..kMaxBar (may be shorter)
};

// Items of one BalanceMap text: at each ",", the voice is the leading number after it and the
// level the leading number after the next "-", rounded halves to even (as is the voice). Voices outside 0..100
// have no table entry and are left out.
std::vector<BalanceItem> DecodeBalanceText(std::string_view text);

class BalancePublisher {
public:
    BalancePublisher();
    ~BalancePublisher();
    BalancePublisher(const BalancePublisher&) = delete;
    BalancePublisher& operator=(const BalancePublisher&) = delete;

    // thread: midi or window. Never null.
    const BalanceLevels* Current() const { return current_.load(std::memory_order_acquire); }

    // Window thread: decode all texts and publish them.
    void Publish(const std::array<std::string, kMaxBar + 1>& balanceMap);
    // Window thread, input closed: free the copies no reader can hold any more.
    void ReleaseRetired();

private:
    std::atomic<const BalanceLevels*> current_;
    std::vector<std::unique_ptr<const BalanceLevels>> owned_;  // current is owned_.back()
};

}  // namespace tap
