/*
 * Runs a handler on a thread of its own for posted messages, taking them one at a time in order
 * from a queue under one mutex. queued_ counts every message accepted and handled_ every one
 * delivered or dropped, so a waiter waits until handled_ reaches the count it saw. wake_ wakes the
 * thread, and done_ wakes waiters.
 */
#include "play/devices/InputDelivery.h"

namespace tap {

InputDelivery::InputDelivery(MidiInputHandler handler, void* context)
    : handler_(handler), context_(context), thread_([this] { Run(); }) {}

InputDelivery::~InputDelivery() { Close(); }

void InputDelivery::SetStarted(bool started) {
    std::lock_guard lock(mutex_);
    // Dropped messages are counted as handled, so waiters for them return.
    started_ = started;
    if (started) return;
    handled_ += queue_.size();
    queue_.clear();
    done_.notify_all();
}

bool InputDelivery::Started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::size_t InputDelivery::Queue(const std::vector<std::uint32_t>& messages) {
    if (started_ && !quit_) {
        queue_.insert(queue_.end(), messages.begin(), messages.end());
        queued_ += messages.size();
        wake_.notify_all();
    }
    // Returns the total accepted so far, dropped messages included, which is the count to wait
    // for.
    return queued_;
}

void InputDelivery::Post(const std::vector<std::uint32_t>& messages) {
    std::lock_guard lock(mutex_);
    Queue(messages);
}

void InputDelivery::PostAndWait(const std::vector<std::uint32_t>& messages) {
    std::unique_lock lock(mutex_);
    const std::size_t target = Queue(messages);
    done_.wait(lock, [&] { return IdleAt(target); });
}

void InputDelivery::WaitIdle() {
    std::unique_lock lock(mutex_);
    const std::size_t target = queued_;
    done_.wait(lock, [&] { return IdleAt(target); });
}

void InputDelivery::Quit() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    // Both are notified: the thread ends, and IdleAt is true for every waiter.
    done_.notify_all();
}

void InputDelivery::Close() {
    Quit();
    if (thread_.joinable()) thread_.join();
}

void InputDelivery::Run() {  // thread: midi
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
        // Messages still queued at quit are never delivered.
        if (quit_) return;
        const std::uint32_t message = queue_.front();
        queue_.pop_front();
        // Unlocked around the handler, so posting and SetStarted go on meanwhile, and a handler
        // that posts does not deadlock.
        lock.unlock();
        if (handler_) handler_(context_, message);
        lock.lock();
        // Counted only after the handler returns, so WaitIdle means the handler has finished.
        ++handled_;
        done_.notify_all();
    }
}

}  // namespace tap
