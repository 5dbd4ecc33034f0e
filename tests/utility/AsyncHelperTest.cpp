/*
 * Checks how a task's result travels from a background callback to a main-thread callback, and how
 * a message reports success or failure. A test starts a task with RunAsync, then calls Update
 * itself until the second callback has run, because delivery happens inside Update on the calling
 * thread. Callbacks capture the test's local variables by reference, so a test has to wait for its
 * delivery before it returns. The message tests at the end need no thread and no engine fixture.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "utility/AsyncHelper.h"
#include "utility/AsyncMessage.h"

using BrisvaldDigital::Tessarin::Plimsy::Helpers::AsyncHelper;
using BrisvaldDigital::Tessarin::Plimsy::Helpers::AsyncMessage;

namespace {

class AsyncHelperTest : public EngineFixture {
protected:
    // Calls Update like a frame loop until `done` holds; fails after five seconds.
    void PumpUntil(const std::function<bool()>& done) {
        // A steady clock does not jump when the system time is set, so the five seconds hold.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            // A fatal assertion returns from the function it stands in, which therefore has to
            // return void. It leaves this helper, not the test that called it.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the task was never handed back";
            AsyncHelper::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(AsyncHelperTest, ResultReachesTheMainThreadThroughUpdate) {
    // Atomic because one thread writes it while the other polls it. It is set last in the
    // background callback, so once the loop below sees true, the thread id written before it can
    // be read as well.
    std::atomic<bool> backgroundDone = false;
    std::thread::id backgroundThread;
    std::optional<int> received;
    bool successful = false;
    std::thread::id mainThread;
    AsyncHelper::RunAsync<int>(
        [&](AsyncMessage<int>& m) {
            backgroundThread = std::this_thread::get_id();
            m.Message = 42;
            backgroundDone = true;
        },
        [&](AsyncMessage<int>& m) {
            received = m.Message;
            successful = m.WasSuccesful();
            mainThread = std::this_thread::get_id();
        });

    while (!backgroundDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The flag is set before the background callback has returned. The short wait gives a delivery
    // that bypasses Update time to show up before the next check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(received) << "only Update may hand a message back";

    PumpUntil([&] { return received.has_value(); });
    EXPECT_EQ(*received, 42);
    EXPECT_TRUE(successful);
    EXPECT_EQ(mainThread, std::this_thread::get_id());
    EXPECT_NE(backgroundThread, std::this_thread::get_id());
}

TEST_F(AsyncHelperTest, AThrowingBackgroundCallbackStillReachesTheMainThread) {
    bool called = false;
    std::optional<std::string> error;
    bool successful = true;
    bool hasException = false;
    AsyncHelper::RunAsync<std::string>(
        [](AsyncMessage<std::string>& m) {
            // The result is filled in before the throw, so the test shows that a message holding a
            // value still counts as failed once an exception was caught.
            m.Message = "half done";
            throw std::runtime_error("disk gone");
        },
        [&](AsyncMessage<std::string>& m) {
            called = true;
            error = m.Error();
            successful = m.WasSuccesful();
            hasException = m.Exception != nullptr;
        });
    PumpUntil([&] { return called; });
    EXPECT_EQ(error, "disk gone");
    EXPECT_FALSE(successful);
    EXPECT_TRUE(hasException);
}

TEST_F(AsyncHelperTest, SomethingOtherThanAStandardExceptionStillCounts) {
    std::optional<std::string> error;
    // An int has no what() to take a text from, so the message is expected to carry a fixed one.
    AsyncHelper::RunAsync<int>([](AsyncMessage<int>&) { throw 7; },
                               [&](AsyncMessage<int>& m) { error = m.Error(); });
    PumpUntil([&] { return error.has_value(); });
    EXPECT_EQ(error, "unknown exception");
}

TEST_F(AsyncHelperTest, AThrowingMainThreadCallbackIsHandedBackAtTheNextUpdate) {
    int calls = 0;
    AsyncHelper::RunAsync<int>([](AsyncMessage<int>& m) { m.Message = 1; },
                               [&](AsyncMessage<int>&) {
                                   // The counter goes up before the throw, so the failed call
                                   // counts too: the first delivery throws and the second one
                                   // returns normally.
                                   if (++calls == 1) throw std::runtime_error("callback failed");
                               });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool thrown = false;
    // PumpUntil would let the exception escape, so this test pumps by itself and catches around
    // Update. The loop ends after the Update that threw, because calls is 1 by then.
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        try {
            AsyncHelper::Update();
        } catch (const std::runtime_error& e) {
            thrown = std::string(e.what()) == "callback failed";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(thrown) << "the exception must reach the caller of Update";
    EXPECT_EQ(calls, 1);

    // This Update delivers the same message again, now without a throw, which brings calls to 2
    // and lets the list be emptied. The next one must therefore leave calls at 2.
    AsyncHelper::Update();
    EXPECT_EQ(calls, 2) << "the list was kept, so the message comes again";
    AsyncHelper::Update();
    EXPECT_EQ(calls, 2) << "after a clean Update the list is empty";
}

TEST_F(AsyncHelperTest, ManyTasksAreEachHandedBackOnce) {
    constexpr int kTasks = 64;
    // One counter for each task, indexed by the number that the task sends as its message. A lost
    // task would leave a 0 and a repeated one a 2, which the total alone could not tell apart.
    std::vector<int> seen(kTasks, 0);
    int total = 0;
    for (int i = 0; i < kTasks; ++i)
        AsyncHelper::RunAsync<int>([i](AsyncMessage<int>& m) { m.Message = i; },
                                   [&](AsyncMessage<int>& m) {
                                       ++seen[m.Message];
                                       // Plain integers are enough here, since these callbacks run
                                       // on the thread that calls Update.
                                       ++total;
                                   });
    PumpUntil([&] { return total == kTasks; });
    // One more Update after the last delivery would expose a message that had stayed in the list.
    AsyncHelper::Update();
    EXPECT_EQ(total, kTasks);
    EXPECT_EQ(seen, std::vector<int>(kTasks, 1));
}

TEST_F(AsyncHelperTest, AnUpdateInsideACallbackIsRefusedInsteadOfWaitingForever) {
    bool called = false;
    AsyncHelper::RunAsync<int>([](AsyncMessage<int>&) {},
                               [&](AsyncMessage<int>&) {
                                   called = true;
                                   // This call is nested in the Update that runs the callback. It
                                   // has to return with a logged error, or the pump would hang and
                                   // never reach its deadline check.
                                   AsyncHelper::Update();
                               });
    PumpUntil([&] { return called; });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AsyncHelper::Update"));
}

TEST_F(AsyncHelperTest, DemonstrationTaskLogsWhatItReceived) {
    AsyncHelper::Test();
    // Test takes no callback from the caller, so the log is where the end of the task can be seen.
    PumpUntil([&] { return log.Contains("received "); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "received Test Message Test Message Test Exception"));
}

// ---- the message ----

TEST(AsyncMessageTest, ErrorPrefersItsOwnTextOverTheException) {
    AsyncMessage<int> m;
    EXPECT_EQ(m.Error(), std::nullopt);
    m.Exception = std::make_exception_ptr(std::invalid_argument("bad level"));
    EXPECT_EQ(m.Error(), "bad level");
    m.Error("explained");
    EXPECT_EQ(m.Error(), "explained");
    // Clearing the own text uncovers the exception again, which shows that setting a text does not
    // discard the exception.
    m.Error(std::nullopt);
    EXPECT_EQ(m.Error(), "bad level");
}

TEST(AsyncMessageTest, SuccessNeedsAResultAndNoError) {
    AsyncMessage<int> value;
    EXPECT_TRUE(value.WasSuccesful()) << "a plain value is always present";
    value.Error("failed");
    EXPECT_FALSE(value.WasSuccesful());

    AsyncMessage<std::shared_ptr<int>> pointer;
    EXPECT_FALSE(pointer.WasSuccesful());
    // For a pointer type the result counts as present once the pointer is not null.
    pointer.Message = std::make_shared<int>(3);
    EXPECT_TRUE(pointer.WasSuccesful());

    AsyncMessage<std::optional<std::string>> optional;
    EXPECT_FALSE(optional.WasSuccesful());
    // Assigning a text engages the optional, and that alone turns the answer to true.
    optional.Message = "";
    EXPECT_TRUE(optional.WasSuccesful());
}

TEST(AsyncMessageTest, CopyKeepsFailureButNotTheCallback) {
    AsyncMessage<std::string> m;
    m.Message = "old";
    m.Error("late");
    m.Exception = std::make_exception_ptr(std::runtime_error("x"));
    int calls = 0;
    m.MainThreadCallback = [&](AsyncMessage<std::string>&) { ++calls; };

    AsyncMessage<std::string> copy = m.CreateCopy("new");
    EXPECT_EQ(copy.Message, "new");
    EXPECT_EQ(copy.Error(), "late");
    EXPECT_EQ(copy.Exception, m.Exception);
    EXPECT_FALSE(copy.MainThreadCallback);
    // Running a message without a callback must do nothing. The counter staying at 0 also shows
    // that the copy did not keep a link to the original's callback.
    copy.ExecuteMainThreadCallback();
    EXPECT_EQ(calls, 0);
    m.ExecuteMainThreadCallback();
    EXPECT_EQ(calls, 1);
}

}  // namespace
