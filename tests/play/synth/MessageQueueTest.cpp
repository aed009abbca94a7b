// The queue between the threads that play and the synthesizer's audio thread.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "play/synth/MessageQueue.h"

namespace tap::synth {
namespace {

// Several producers at once, one consumer draining as the audio thread does: every message
// arrives exactly once, and each producer's messages in the order it sent them.
TEST(MessageQueue, EveryMessageOfEveryProducerArrivesOnceInItsProducersOrder) {
    constexpr int kProducers = 3;
    constexpr std::uint32_t kEach = 20000;
    MessageQueue<64> queue;
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int producer = 0; producer < kProducers; ++producer) {
        producers.emplace_back([&, producer] {
            for (std::uint32_t i = 0; i < kEach; ++i) {
                const std::uint32_t message = static_cast<std::uint32_t>(producer) << 24 | i;
                while (!queue.Push(message)) std::this_thread::yield();  // a full queue refuses, never blocks
            }
            running.fetch_sub(1);
        });
    }
    std::vector<std::uint32_t> next(kProducers, 0);
    std::uint64_t received = 0;
    for (;;) {
        std::uint32_t message = 0;
        if (queue.Pop(message)) {
            const auto producer = message >> 24;
            ASSERT_LT(producer, static_cast<std::uint32_t>(kProducers));
            ASSERT_EQ(message & 0xFFFFFF, next[producer]) << "producer " << producer;
            ++next[producer];
            ++received;
        } else if (running.load() == 0) {
            if (!queue.Pop(message)) break;
            ++next[message >> 24];
            ++received;
        }
    }
    for (auto& thread : producers) thread.join();
    EXPECT_EQ(received, std::uint64_t{kProducers} * kEach);
    for (const std::uint32_t count : next) EXPECT_EQ(count, kEach);
    EXPECT_GT(queue.Dropped(), 0u) << "a queue of 64 fills up under three producers";
}

TEST(MessageQueue, AFullQueueDropsAndCountsWhatDoesNotFitAndTakesMessagesAgainOnceDrained) {
    MessageQueue<4> queue;
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_TRUE(queue.Push(i));
    EXPECT_FALSE(queue.Push(99));
    EXPECT_EQ(queue.Dropped(), 1u);
    std::uint32_t message = 0;
    for (std::uint32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(queue.Pop(message));
        EXPECT_EQ(message, i);
    }
    EXPECT_FALSE(queue.Pop(message));
    EXPECT_TRUE(queue.Push(7));
    ASSERT_TRUE(queue.Pop(message));
    EXPECT_EQ(message, 7u);
}

}  // namespace
}  // namespace tap::synth
