#pragma once
// The driver thread of an input without hardware (the computer keyboard, the virtual input):
// messages posted from any thread reach the handler on this thread of its own, one at a time and
// in order, while the input is started; stopping it drops what is still waiting, as a driver that
// is reset drops its pending input.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "play/devices/MidiDevices.h"

namespace tap {

class InputDelivery {
public:
    InputDelivery(MidiInputHandler handler, void* context);
    ~InputDelivery();  // Close()
    InputDelivery(const InputDelivery&) = delete;
    InputDelivery& operator=(const InputDelivery&) = delete;

    void SetStarted(bool started);
    bool Started() const;

    // Queues the messages; dropped at once when the input is not started or is closing.
    void Post(const std::vector<std::uint32_t>& messages);
    // Posts, then returns once each message has reached the handler or been dropped, or the
    // input is closing.
    void PostAndWait(const std::vector<std::uint32_t>& messages);
    // Returns once every message posted so far has reached the handler or been dropped.
    void WaitIdle();

    // No message reaches the handler after the one it may be handling now; every waiter is
    // released. Returns without waiting for the thread.
    void Quit();
    // Quit, then waits for the thread to end: no handler runs after it returns.
    void Close();

private:
    std::size_t Queue(const std::vector<std::uint32_t>& messages);  // under mutex_; the count to wait for
    void Run();                                                     // thread: midi
    bool IdleAt(std::size_t target) const { return handled_ >= target || quit_; }

    MidiInputHandler handler_;
    void* context_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::uint32_t> queue_;
    std::size_t queued_ = 0;
    std::size_t handled_ = 0;
    bool started_ = false;
    bool quit_ = false;
    std::thread thread_;  // last: starts once every member above exists
};

}  // namespace tap
