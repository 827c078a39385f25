#pragma once
// Polled completion: an operation is a completion test and a finish callback, checked by the
// operation manager on every fixed step of the main thread.

#include <functional>

namespace Utils {

class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual bool Check() = 0;
    virtual void Finish() = 0;
};

class BaseAsyncOperation : public IAsyncOperation {
public:
    BaseAsyncOperation(std::function<bool()> _checkMark, std::function<void()> _finishCallback)
        : checkMark(std::move(_checkMark)), finishCallback(std::move(_finishCallback)) {}

    // An empty test counts as done.
    bool Check() override { return checkMark ? checkMark() : true; }
    void Finish() override {
        if (finishCallback) finishCallback();
    }

    std::function<bool()> checkMark;
    std::function<void()> finishCallback;
};

}  // namespace Utils
