// The coach's waiting hint search on a product kernel: without a search its time has passed
// and a pump answers false; a run with an engine wrapper that holds no engine finds no line and
// leaves its wait open for the search's seconds and their grace, so that a pump answers true.
#include "app/playwindow/quarnwin/kernelhintsearch.h"

#include "app/engines/enginewrapper.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

namespace {

using KernelHintSearchTest = quarntest::QuarnKernelTest;

TEST_F(KernelHintSearchTest, PumpsOnlyBeforeItsTimeHasPassed) {
    KernelHintSearch search(*kernel);
    EXPECT_FALSE(search.PumpMessages()) << "no search ran: its time has long passed";
    ChessEngine64::EngineWrapper empty;
    EXPECT_TRUE(search.Run(empty, 1, 1).empty());
    EXPECT_TRUE(search.PumpMessages()) << "within the search's seconds and their grace";
}

} // namespace
