#pragma once
// The road from the play engine to the read-out boxes: a preallocated single-producer /
// single-consumer ring. The MIDI thread pushes whole read-outs and never waits; the window's
// thread drains them on a timer. A read-out longer than one record is split over several, and
// all of them are published at once, so the window never sees half a text. When there is no
// room for a whole read-out it is dropped and counted.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace tap {

enum class ReadoutTarget : std::uint8_t {
    RightHandChord,  // the right hand's notes, " on" or " off" (the form's Text1): replaced
    NoteListing,     // one line per note sounded, with voice and level (Text2): inserted at the caret
    PlayingBar,      // the bar being played (Text3): replaced
    LeftHandChord,   // the left hand's notes, " on" or " off" (Text4): replaced
};

class ReadoutQueue {
public:
    static constexpr std::size_t kChunk = 60;  // text bytes per record

    // capacity = number of records, rounded up to a power of two.
    explicit ReadoutQueue(std::size_t capacity = 4096) {
        std::size_t size = 1;
        while (size < capacity) size <<= 1;
        records_ = std::make_unique<Record[]>(size);
        mask_ = size - 1;
    }
    ReadoutQueue(const ReadoutQueue&) = delete;
    ReadoutQueue& operator=(const ReadoutQueue&) = delete;

    // thread: midi (the one producer). Queues the text first + second as one read-out; false
    // when it did not fit and was dropped.
    bool Push(ReadoutTarget target, std::string_view first, std::string_view second = {}) noexcept {
        const std::size_t total = first.size() + second.size();
        const std::size_t needed = total == 0 ? 1 : (total + kChunk - 1) / kChunk;
        const std::size_t head = head_.load(std::memory_order_relaxed);
        const std::size_t tail = tail_.load(std::memory_order_acquire);
        if (needed > Capacity() - (head - tail)) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        std::size_t at = head;
        std::size_t done = 0;
        do {
            Record& record = records_[at & mask_];
            const std::size_t length = std::min(kChunk, total - done);
            for (std::size_t i = 0; i < length; ++i) {
                const std::size_t from = done + i;
                record.text[i] = from < first.size() ? first[from] : second[from - first.size()];
            }
            done += length;
            record.target = target;
            record.length = static_cast<std::uint8_t>(length);
            record.last = done == total;
            ++at;
        } while (done < total);
        head_.store(at, std::memory_order_release);
        return true;
    }

    // thread: window (the one consumer). Calls apply(target, text) for every queued read-out,
    // in the order pushed.
    template <typename Apply>
    void Drain(Apply&& apply) {
        std::size_t tail = tail_.load(std::memory_order_relaxed);
        const std::size_t head = head_.load(std::memory_order_acquire);
        while (tail != head) {
            const Record& record = records_[tail & mask_];
            ++tail;
            if (record.last && assembled_.empty()) {
                apply(record.target, std::string_view(record.text, record.length));
            } else {
                assembled_.append(record.text, record.length);
                if (record.last) {
                    apply(record.target, std::string_view(assembled_));
                    assembled_.clear();
                }
            }
        }
        tail_.store(tail, std::memory_order_release);
    }

    std::size_t Capacity() const { return mask_ + 1; }
    // Read-outs dropped because the ring was full; any thread.
    std::uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    struct Record {
        ReadoutTarget target = ReadoutTarget::RightHandChord;
        bool last = true;
        std::uint8_t length = 0;
        char text[kChunk + 1] = {};
    };

    std::unique_ptr<Record[]> records_;
    std::size_t mask_ = 0;
    std::string assembled_;  // consumer only
    alignas(64) std::atomic<std::size_t> head_{0};  // written by the producer
    alignas(64) std::atomic<std::size_t> tail_{0};  // written by the consumer
    alignas(64) std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace tap
