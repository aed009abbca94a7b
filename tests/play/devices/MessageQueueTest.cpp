// The queue between the threads that play and the one thread that hands their messages on (the
// JACK process callback, the built-in synthesizer's audio thread).
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "play/devices/MessageQueue.h"

namespace tap {
namespace {

TEST(MessageQueue, GivesMessagesBackInOrderAndDropsAndCountsWhatDoesNotFit) {
    MessageQueue<4> queue;
    std::uint32_t out = 0;
    EXPECT_FALSE(queue.Pop(out));
    for (std::uint32_t round = 0; round < 3; ++round) {  // wraps around the cells
        for (std::uint32_t i = 0; i < 4; ++i) EXPECT_TRUE(queue.Push(round * 10 + i));
        EXPECT_FALSE(queue.Push(99));
        EXPECT_EQ(queue.Dropped(), round + 1);
        EXPECT_EQ(queue.Pending(), 4u);
        for (std::uint32_t i = 0; i < 4; ++i) {
            ASSERT_TRUE(queue.Pop(out));
            EXPECT_EQ(out, round * 10 + i);
        }
        EXPECT_FALSE(queue.Pop(out));
        EXPECT_EQ(queue.Pending(), 0u);
    }
}

// Several senders at once, one reader draining as the audio or process thread does: every
// message arrives exactly once, and each sender's messages in the order it sent them.
TEST(MessageQueue, EveryMessageOfEverySenderArrivesOnceInItsSendersOrder) {
    MessageQueue<64> queue;  // small, so senders often find it full and retry
    constexpr std::uint32_t kEach = 50000;
    constexpr std::uint32_t kSenders = 3;
    std::vector<std::thread> senders;
    for (std::uint32_t s = 0; s < kSenders; ++s)
        senders.emplace_back([&queue, s] {
            for (std::uint32_t i = 0; i < kEach;)
                if (queue.Push(s << 24 | i)) ++i;
                else std::this_thread::yield();  // a full queue refuses, never blocks
        });
    std::vector<std::uint32_t> next(kSenders, 0);
    std::uint32_t received = 0;
    while (received < kSenders * kEach) {
        std::uint32_t message;
        if (!queue.Pop(message)) {
            std::this_thread::yield();
            continue;
        }
        const std::uint32_t sender = message >> 24;
        ASSERT_LT(sender, kSenders);
        ASSERT_EQ(message & 0xFFFFFF, next[sender]++) << "sender " << sender;
        ++received;
    }
    for (auto& t : senders) t.join();
    std::uint32_t extra;
    EXPECT_FALSE(queue.Pop(extra));
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_GT(queue.Dropped(), 0u) << "a queue of 64 fills up under three senders";
}

}  // namespace
}  // namespace tap
