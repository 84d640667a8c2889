// Problems met while drawing go to the program log once each, however often they recur.
#include "app/boards/board3d/drawinglog.h"

#include "app/core/log/programlog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs a program log with a listener that keeps every text.
class LogCapture : public LinkHdl {
public:
    LogCapture() {
        log.SetListener(Link(this, static_cast<Link::Function>(&LogCapture::OnEntry)));
        ProgramLog::SetGlobal(&log);
    }
    ~LogCapture() { ProgramLog::SetGlobal(nullptr); }
    long OnEntry(void* entry) {
        texts.push_back(static_cast<LogEntry*>(entry)->text.GetStr());
        return 0;
    }

    ProgramLog log;
    std::vector<std::string> texts;
};

TEST(DrawingLog, EachProblemIsWrittenTheFirstTimeOnly) {
    LogCapture capture;
    LogDrawingProblemOnce(SString("drawing log test: a first problem"));
    LogDrawingProblemOnce(SString("drawing log test: a first problem"));
    LogDrawingProblemOnce(SString("drawing log test: another problem"));
    LogDrawingProblemOnce(SString("drawing log test: a first problem"));
    EXPECT_EQ(capture.texts, (std::vector<std::string>{"drawing log test: a first problem",
                                                       "drawing log test: another problem"}));
}

} // namespace
