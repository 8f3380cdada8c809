#pragma once

#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Workers.h"

namespace engine {

// Loading work started on the workers before it is needed, by name, and handed over when it is:
// Take waits for it if it is still on its way. What the work logs is written when it is taken,
// on the taking thread, so a failure reads exactly as if the load had been done there; work
// that is never taken costs its time on a worker and nothing else. Only one thread (the main
// thread) starts and takes.
template <class T>
class ReadAhead {
public:
    // Nothing happens when work of this name is already on its way.
    void Start(std::string name, std::function<T()> work) {
        if (pending_.contains(name)) return;
        auto task = std::make_shared<std::packaged_task<Done()>>(
            [work = std::move(work)] { return Run(work); });
        pending_.emplace(std::move(name), task->get_future());
        Workers::Post([task] { (*task)(); });
    }

    bool Started(std::string_view name) const { return pending_.contains(name); }

    // None when nothing of this name was started (or it was taken already).
    std::optional<T> Take(std::string_view name) {
        auto it = pending_.find(name);
        if (it == pending_.end()) return std::nullopt;
        Done done = it->second.get();
        pending_.erase(it);
        Log::WriteHeld(done.log);
        if (done.failure) std::rethrow_exception(done.failure);
        return std::move(done.value);
    }

    // Waits for everything still on its way and drops it (the asset folder changed).
    void Clear() {
        for (auto& [name, done] : pending_) done.wait();
        pending_.clear();
    }

private:
    struct Done {
        T value{};
        std::vector<HeldLogLine> log;
        std::exception_ptr failure;
    };

    static Done Run(const std::function<T()>& work) {
        Done done;
        Log::HoldOnThisThread(&done.log);
        try {
            done.value = work();
        } catch (...) {
            done.failure = std::current_exception();
        }
        Log::HoldOnThisThread(nullptr);
        return done;
    }

    std::map<std::string, std::future<Done>, std::less<>> pending_;
};

// What is read by name once and then kept, with reads that may be started ahead: the loaders of
// rigs, sounds and sprites. Main thread only, as ReadAhead.
template <class T>
class KeptReads {
public:
    // The kept one, else what was read ahead, else `read` now; kept from then on.
    T Load(std::string_view name, const std::function<T()>& read) {
        if (auto it = kept_.find(name); it != kept_.end()) return it->second;
        std::optional<T> ahead = ahead_.Take(name);
        return kept_.emplace(std::string(name), ahead ? std::move(*ahead) : read()).first->second;
    }
    // Starts `read` on the workers unless the thing is kept already.
    void Preload(std::string_view name, std::function<T()> read) {
        if (kept_.contains(name)) return;
        ahead_.Start(std::string(name), std::move(read));
    }
    // Forgets what is kept and what is on its way (the asset folder changed).
    void Clear() {
        ahead_.Clear();
        kept_.clear();
    }

private:
    std::map<std::string, T, std::less<>> kept_;
    ReadAhead<T> ahead_;
};

}  // namespace engine
