#pragma once

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace testing_support {

// Qt's pool threads are detached: the application's end waits for their work,
// not for the threads themselves, which may still be freeing their thread data
// when the process ends. The leak check at the end would count that data as
// lost, so a test program ends only once it is the last thread left (or after
// five seconds, when something else keeps a thread).
inline void waitUntilTheLastThread()
{
    using namespace std::chrono_literals;
    for (int i = 0; i < 500; ++i) {
        std::error_code ec;
        int threads = 0;
        for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec))
            ++threads;
        if (ec || threads <= 1)
            return;
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace testing_support
