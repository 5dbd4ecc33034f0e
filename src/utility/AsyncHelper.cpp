#include "utility/AsyncHelper.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

namespace {

// A few worker threads that take jobs from one queue. They start with the first job and are
// joined when the pool is destroyed at exit; jobs not yet begun then are dropped.
class WorkerPool {
public:
    ~WorkerPool() {
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            dropped.swap(jobs_);
        }
        wake_.notify_all();
        for (auto& t : threads_) t.join();
    }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (threads_.empty()) Start();
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Start() {
        unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this] { Work(); });
    }

    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

// The pool is declared last so that it is destroyed first: no worker can reach the list after
// the list is gone.
struct State {
    std::mutex lock;
    std::vector<std::shared_ptr<AsyncMessage<>>> messages;
    WorkerPool pool;
};

State& Shared() {
    static State state;
    return state;
}

// Set while Update runs its callbacks on this thread; a nested Update would wait on itself.
thread_local bool inUpdate = false;

}  // namespace

void AsyncHelper::Post(std::function<void()> job) { Shared().pool.Post(std::move(job)); }

void AsyncHelper::Finish(std::shared_ptr<AsyncMessage<>> message) {
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.messages.push_back(std::move(message));
}

void AsyncHelper::Update() {
    if (inUpdate) {
        engine::Log::Error("AsyncHelper::Update was called from a main-thread callback; call it once per frame "
                           "from the frame's update instead.");
        return;
    }
    State& state = Shared();
    std::lock_guard guard(state.lock);
    if (state.messages.empty()) return;
    inUpdate = true;
    try {
        for (auto& message : state.messages) message->ExecuteMainThreadCallback();
    } catch (...) {
        inUpdate = false;
        throw;
    }
    inUpdate = false;
    state.messages.clear();
}

void AsyncHelper::Test() {
    RunAsync<std::string>(
        [](AsyncMessage<std::string>& m) {
            m.Message = "Test Message";
            m.Error("Test Message");
            m.Exception = std::make_exception_ptr(std::invalid_argument("Test Exception"));
        },
        [](AsyncMessage<std::string>& m) {
            engine::Log::Info("received " + m.Message + " " + m.Error().value_or("") + " " +
                              AsyncMessage<>::ExceptionText(m.Exception).value_or(""));
        });
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
