// The message of a background task: the result that the background work sets, its failure, and
// the callback that AsyncHelper::Update runs with it on the main thread.
//
// `AsyncMessage<>` is the untyped base that AsyncHelper keeps in its list; `AsyncMessage<T>`
// carries a result of type T.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace BrisvaldDigital::Tessarin::Plimsy::Helpers {

template <class T = void>
class AsyncMessage;

template <>
class AsyncMessage<void> {
public:
    virtual ~AsyncMessage() = default;

    // The failure of the background work, or null.
    std::exception_ptr Exception;

    // Calls the main-thread callback with this message.
    virtual void ExecuteMainThreadCallback() = 0;

    // The text of a failure: what() of a standard exception, a fixed text for anything else,
    // null for no failure.
    static std::optional<std::string> ExceptionText(const std::exception_ptr& failure);
};

template <class T>
class AsyncMessage : public AsyncMessage<> {
public:
    using Callback = std::function<void(AsyncMessage<T>&)>;

    // The result that the background work sets.
    T Message{};
    // Run on the main thread once the work is done; may be empty.
    Callback MainThreadCallback;

    // The error text set on the message, else the text of Exception, else null.
    std::optional<std::string> Error() const { return _error ? _error : ExceptionText(Exception); }
    // Sets (or, with null, clears) the error text.
    void Error(std::optional<std::string> text) { _error = std::move(text); }
    // True when there is no error and a result is present (a null pointer or an empty optional
    // counts as absent).
    bool WasSuccesful() const { return !Error() && HasMessage(); }
    // A new message with `message` and this one's Exception and error text, without a callback.
    AsyncMessage<T> CreateCopy(T message) const {
        AsyncMessage<T> copy;
        copy.Message = std::move(message);
        copy.Exception = Exception;
        copy._error = _error;
        return copy;
    }

    void ExecuteMainThreadCallback() override {
        if (MainThreadCallback) MainThreadCallback(*this);
    }

private:
    bool HasMessage() const {
        if constexpr (requires(const T& m) { m.has_value(); }) return Message.has_value();
        else if constexpr (requires(const T& m) { m == nullptr; }) return !(Message == nullptr);
        else return true;
    }

    std::optional<std::string> _error;
};

}  // namespace BrisvaldDigital::Tessarin::Plimsy::Helpers
