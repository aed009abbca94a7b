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
    ReadoutQueue queue(16);
    const std::string exact(ReadoutQueue::kChunk, 'a');
    const std::string longer(3 * ReadoutQueue::kChunk + 7, 'b');
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text1, "", " on"));
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text2, exact));
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text4, longer, " off"));
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text3, ""));
    const Drained expected = {{ReadoutTarget::Text1, " on"},
                              {ReadoutTarget::Text2, exact},
                              {ReadoutTarget::Text4, longer + " off"},
                              {ReadoutTarget::Text3, ""}};
    EXPECT_EQ(DrainAll(queue), expected);
    EXPECT_TRUE(DrainAll(queue).empty());
}

TEST(ReadoutQueue, AReadoutThatDoesNotFitIsDroppedWholeAndCounted) {
    ReadoutQueue queue(4);
    const std::string twoRecords(ReadoutQueue::kChunk + 1, 'x');
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text1, twoRecords));
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text3, " 1"));
    EXPECT_FALSE(queue.Push(ReadoutTarget::Text4, twoRecords)) << "only one record is free";
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text3, " 2"));
    EXPECT_FALSE(queue.Push(ReadoutTarget::Text3, " 3"));
    EXPECT_EQ(queue.Dropped(), 2u);
    const Drained expected = {
        {ReadoutTarget::Text1, twoRecords}, {ReadoutTarget::Text3, " 1"}, {ReadoutTarget::Text3, " 2"}};
    EXPECT_EQ(DrainAll(queue), expected);
    // Draining frees the room again, across the wrap of the ring.
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text4, twoRecords));
    EXPECT_TRUE(queue.Push(ReadoutTarget::Text4, twoRecords));
    EXPECT_EQ(DrainAll(queue), (Drained{{ReadoutTarget::Text4, twoRecords}, {ReadoutTarget::Text4, twoRecords}}));
}

}  // namespace
}  // namespace tap
