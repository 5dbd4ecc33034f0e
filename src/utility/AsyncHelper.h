// Background tasks whose results are handed back to the main thread.
//
//     AsyncHelper::RunAsync<Board>(
//         [](AsyncMessage<Board>& m) { m.Message = LoadBoard(); },      // on a worker thread
//         [](AsyncMessage<Board>& m) { if (m.WasSuccesful()) Use(m.Message); });  // main thread
//     ...
//     AsyncHelper::Update();  // once per frame, on the main thread
//
// The background callback runs on one of a few pooled worker threads and must not touch scene
// objects. Finished messages wait in one list, guarded by one lock, until Update hands them to
// their main-thread callbacks. The workers are joined when the program exits; tasks still queued
// then are dropped.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "utility/AsyncMessage.h"

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

class AsyncHelper {
public:
    // Runs `backgroundThreadCallback` on a worker with a new message whose MainThreadCallback is
    // `mainThreadCallback`; an exception it throws is kept in the message's Exception. The
    // message then waits for Update.
    template <class T>
    static void RunAsync(std::function<void(AsyncMessage<T>&)> backgroundThreadCallback,
                         std::type_identity_t<std::function<void(AsyncMessage<T>&)>> mainThreadCallback);
    // Main thread, once per frame: runs the main-thread callback of every finished message in
    // the order they finished, then forgets them. An exception from a callback ends the call
    // and reaches the caller; the messages are then all handed back again at the next Update.
    static void Update();
    // Runs a demonstration task that fails on purpose and logs what the main thread received.
    static void Test();

private:
    static void Post(std::function<void()> job);
    static void Finish(std::shared_ptr<AsyncMessage<>> message);
};

template <class T>
void AsyncHelper::RunAsync(std::function<void(AsyncMessage<T>&)> backgroundThreadCallback,
                           std::type_identity_t<std::function<void(AsyncMessage<T>&)>> mainThreadCallback) {
    auto message = std::make_shared<AsyncMessage<T>>();
    message->MainThreadCallback = std::move(mainThreadCallback);
    Post([message, background = std::move(backgroundThreadCallback)] {
        try {
            if (background) background(*message);
        } catch (...) {
            message->Exception = std::current_exception();
        }
        Finish(message);
    });
}

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
