// The engine session's typed notices: the changed move statistics of a reporting search reach
// the history listener with the owning wrapper, a quiet search's do not, and clearing the links
// forgets the listener.
#include "app/engines/enginesession.h"

#include "app/engines/enginehistorylistener.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchcontroller.h"
#include "app/engines/tests/recordingengine32.h"
#include "app/engines/tests/searchtesthelpers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ChessEngine64;
using enginetest::RecordingEngine32;

namespace {

class HistoryLog : public EngineHistoryListener {
public:
    void HistoryPieceMovesChanged(EngineWrapper& wrapper) override { told.push_back(&wrapper); }
    std::vector<const EngineWrapper*> told;
};

struct HistoryCase {
    const char* name;
    bool report;
    bool cleared;
    bool told;
};

class SessionHistoryNotice : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(SessionHistoryNotice, ReachesTheListenerOnlyForAReportingSearch) {
    const HistoryCase& c = GetParam();
    searchtest::ManualSearchClock clock;
    EngineWrapper wrapper;
    RecordingEngine32 runner{SString("runner"), SString(), 16384};
    EngineSession session(wrapper);
    session.ResetEngines(&runner);
    DeepEngine* controller = session.GetController(0);
    ASSERT_NE(controller, nullptr);
    HistoryLog log;
    session.SetHistoryListener(&log);
    if (c.cleared)
        session.ClearLinks();
    controller->Report = c.report;
    session.OnHistoryPieceMovesChanged(controller);
    session.OnHistoryPieceMovesChanged(nullptr);
    EXPECT_EQ(log.told, c.told ? std::vector<const EngineWrapper*>{&wrapper}
                               : std::vector<const EngineWrapper*>{});
    session.ResetEngines(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionHistoryNotice,
                         ::testing::Values(HistoryCase{"Reporting", true, false, true},
                                           HistoryCase{"Quiet", false, false, false},
                                           HistoryCase{"Cleared", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
