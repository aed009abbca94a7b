/*
 * Checks the queue that carries readout texts to the window. Push stores a target and a text,
 * optionally with a suffix joined on, across as many fixed-size records as the text needs. Drain
 * hands each readout back whole, in push order. A readout that does not fit is refused as a whole,
 * and Dropped counts each refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "play/ReadoutQueue.h"

namespace tap {
namespace {

using Drained = std::vector<std::pair<ReadoutTarget, std::string>>;

Drained DrainAll(ReadoutQueue& queue) {
    Drained out;
    queue.Drain([&](ReadoutTarget target, std::string_view text) { out.emplace_back(target, std::string(text)); });
    return out;
}

TEST(ReadoutQueue, TextsOfAnyLengthComeOutWholeAndInOrder) {
    // The argument is the number of records the ring holds.
    ReadoutQueue queue(16);
    const std::string exact(ReadoutQueue::kChunk, 'a');
    // 3 × kChunk + 7 characters spread over four records and must come back joined.
    const std::string longer(3 * ReadoutQueue::kChunk + 7, 'b');
    EXPECT_TRUE(queue.Push(ReadoutTarget::RightHandChord, "", " on"));
    EXPECT_TRUE(queue.Push(ReadoutTarget::NoteListing, exact));
    EXPECT_TRUE(queue.Push(ReadoutTarget::LeftHandChord, longer, " off"));
    EXPECT_TRUE(queue.Push(ReadoutTarget::PlayingBar, ""));
    const Drained expected = {{ReadoutTarget::RightHandChord, " on"},
                              {ReadoutTarget::NoteListing, exact},
                              {ReadoutTarget::LeftHandChord, longer + " off"},
                              {ReadoutTarget::PlayingBar, ""}};
    EXPECT_EQ(DrainAll(queue), expected);
    EXPECT_TRUE(DrainAll(queue).empty());
}

TEST(ReadoutQueue, AReadoutThatDoesNotFitIsDroppedWholeAndCounted) {
    ReadoutQueue queue(4);
    // kChunk + 1 characters need two records. In a ring of 4 that leaves one free after " 1", so
    // the second long text is refused. " 2" takes the last record and " 3" is refused: 2 drops.
    const std::string twoRecords(ReadoutQueue::kChunk + 1, 'x');
    EXPECT_TRUE(queue.Push(ReadoutTarget::RightHandChord, twoRecords));
    EXPECT_TRUE(queue.Push(ReadoutTarget::PlayingBar, " 1"));
    EXPECT_FALSE(queue.Push(ReadoutTarget::LeftHandChord, twoRecords)) << "only one record is free";
    EXPECT_TRUE(queue.Push(ReadoutTarget::PlayingBar, " 2"));
    EXPECT_FALSE(queue.Push(ReadoutTarget::PlayingBar, " 3"));
    EXPECT_EQ(queue.Dropped(), 2u);
    const Drained expected = {
        {ReadoutTarget::RightHandChord, twoRecords}, {ReadoutTarget::PlayingBar, " 1"}, {ReadoutTarget::PlayingBar, " 2"}};
    EXPECT_EQ(DrainAll(queue), expected);
    // Draining frees the room again, across the wrap of the ring.
    EXPECT_TRUE(queue.Push(ReadoutTarget::LeftHandChord, twoRecords));
    EXPECT_TRUE(queue.Push(ReadoutTarget::LeftHandChord, twoRecords));
    EXPECT_EQ(DrainAll(queue), (Drained{{ReadoutTarget::LeftHandChord, twoRecords}, {ReadoutTarget::LeftHandChord, twoRecords}}));
}

}  // namespace
}  // namespace tap
