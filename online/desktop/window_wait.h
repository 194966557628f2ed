// A wait on the server that keeps the window answering: the work runs on a thread of its own.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "platform/machine.h"

// Runs `work` on a thread of its own and gives back its result, this thread meanwhile presenting
// the picture and answering the window (its close button ends the program as anywhere else). On a
// scripted machine no time passes for the game. Should the program end meanwhile, `abandon` tells
// the work to give up, and the work is let finish before the end goes on.
template <typename Work>
auto whileWindowAnswers(Work&& work, const std::function<void()>& abandon) {
    // As often as a machine waiting for another's move looks at its window.
    constexpr std::uint16_t LookMs = 10;
    auto task = std::async(std::launch::async, std::forward<Work>(work));
    try {
        while (task.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) platform::awaitOutside(LookMs);
    } catch (...) {
        abandon();
        task.wait();
        throw;
    }
    return task.get();
}
