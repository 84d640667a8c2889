#pragma once
// Records each operation that the feedback manager begins and ends while the recorder lives:
// whether it began, and its caption.
#include "app/core/feedback/feedbackmanager.h"

#include <string>
#include <utility>
#include <vector>

class OperationRecorder {
public:
    using Log = std::vector<std::pair<bool, std::string>>;

    OperationRecorder() {
        Recorded().clear();
        FeedBackManager::SetOperationModeHandler(&Record);
    }
    ~OperationRecorder() { FeedBackManager::SetOperationModeHandler(nullptr); }
    OperationRecorder(const OperationRecorder&) = delete;
    OperationRecorder& operator=(const OperationRecorder&) = delete;

    // The operations begun (true) and ended (false) so far, with their captions.
    const Log& Operations() const { return Recorded(); }
    void Clear() { Recorded().clear(); }

private:
    // The handler is a plain function: the log is the one of the recorder that lives.
    static Log& Recorded() {
        static Log log;
        return log;
    }
    static void Record(bool starting, const OperationRequest& request) {
        Recorded().emplace_back(starting, request.text.GetStr());
    }
};
