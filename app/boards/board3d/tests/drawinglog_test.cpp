// Problems met while drawing go to the program log once each, however often they recur.
#include "app/boards/board3d/drawinglog.h"

#include "app/core/log/programlog.h"
#include "app/core/tests/programlogcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DrawingLog, EachProblemIsWrittenTheFirstTimeOnly) {
    ProgramLogCapture capture;
    LogDrawingProblemOnce(SString("drawing log test: a first problem"));
    LogDrawingProblemOnce(SString("drawing log test: a first problem"));
    LogDrawingProblemOnce(SString("drawing log test: another problem"));
    LogDrawingProblemOnce(SString("drawing log test: a first problem"));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"drawing log test: a first problem",
                                                         "drawing log test: another problem"}));
}

} // namespace
