// The publishing of a played game on the web: what the manager records of the published kernel,
// its mode and its clocks, with and without a live publisher, and the publisher that refuses
// (the user cancelled its options).
#include "app/play/htmlpublishingmanager.h"

#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace playtest {
namespace {

// A live publisher that records what it is asked and answers as told.
class RecordingPublisher : public LivePublishingService {
public:
    struct Started {
        GameDocument::PlayGameKernel* kernel;
        bool ask;
        bool clocks;
    };
    bool StartLivePublishing(GameDocument::PlayGameKernel* kernel, bool ask, bool clocks) override {
        started.push_back({kernel, ask, clocks});
        return accepts;
    }
    void StopLivePublishing() override { ++stops; }

    bool accepts = true;
    std::vector<Started> started;
    int stops = 0;
};

using HtmlPublishingTest = PlayKernelTest;

TEST_F(HtmlPublishingTest, WithoutAPublisherTheManagerRecordsTheGameAndStopsPlainly) {
    HtmlPublishingManager manager;
    EXPECT_FALSE(manager.IsPublishing());
    manager.Start(kernel.get(), 2, true);
    EXPECT_TRUE(manager.IsPublishing());
    EXPECT_EQ(manager.GetKernel(), kernel.get());
    EXPECT_EQ(manager.GetMode(), 2);
    EXPECT_TRUE(manager.IsXml());
    manager.Stop();
    EXPECT_FALSE(manager.IsPublishing());
    EXPECT_EQ(manager.GetKernel(), nullptr);
    EXPECT_EQ(manager.GetMode(), 0);
    EXPECT_FALSE(manager.IsXml());
}

// A mode other than 0 asks for the options; the clocks go to the publisher as they are.
struct StartCase {
    const char* name;
    int mode;
    bool clocks;
    bool accepts;
};

class HtmlPublishingStartTest : public PlayKernelTest,
                                public ::testing::WithParamInterface<StartCase> {};

TEST_P(HtmlPublishingStartTest, ThePublisherIsAskedAndDecides) {
    const StartCase& c = GetParam();
    RecordingPublisher publisher;
    publisher.accepts = c.accepts;
    HtmlPublishingManager manager;
    manager.SetService(&publisher);
    manager.Start(kernel.get(), c.mode, c.clocks);
    ASSERT_EQ(publisher.started.size(), 1u);
    EXPECT_EQ(publisher.started[0].kernel, kernel.get());
    EXPECT_EQ(publisher.started[0].ask, c.mode != 0);
    EXPECT_EQ(publisher.started[0].clocks, c.clocks);
    EXPECT_EQ(manager.IsPublishing(), c.accepts);
    EXPECT_EQ(manager.GetKernel(), c.accepts ? kernel.get() : nullptr);
    EXPECT_EQ(manager.GetMode(), c.accepts ? c.mode : 0);
    EXPECT_EQ(manager.IsXml(), c.accepts && c.clocks);
    manager.Stop();
    EXPECT_EQ(publisher.stops, 1) << "the stop reaches the publisher";
    EXPECT_FALSE(manager.IsPublishing());
}

INSTANTIATE_TEST_SUITE_P(Starts, HtmlPublishingStartTest,
                         ::testing::Values(StartCase{"AskingWithClocks", 1, true, true},
                                           StartCase{"AskingWithoutClocks", 1, false, true},
                                           StartCase{"WithoutAsking", 0, true, true},
                                           StartCase{"Cancelled", 1, true, false},
                                           StartCase{"RefusedWithoutAsking", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace playtest
