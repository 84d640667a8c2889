#include "app/core/events/appeventbus.h"

#include "app/core/events/appevent.h"
#include "app/core/events/inquirylist.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/tests/pumping.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A device that logs its name for every event and may act inside OnAppEvent.
class LoggingDevice : public AppEventBusDevice {
public:
    LoggingDevice(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void OnAppEvent(AppEvent& event) override {
        log_.push_back(name_ + ":" + std::to_string(event.kind));
        if (action)
            action(event);
    }
    std::function<void(AppEvent&)> action;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class AppEventBusTest : public ::testing::Test {
protected:
    AppEventBus bus;
    std::vector<std::string> log;
};

TEST_F(AppEventBusTest, DevicesHearEventsInRegistrationOrderWhileTheyLive) {
    LoggingDevice a(log, "a");
    auto b = std::make_unique<LoggingDevice>(log, "b");
    LoggingDevice c(log, "c");
    AppEvent event(17);
    int data = 0;
    bus.Broadcast(event, &data);
    EXPECT_EQ(event.broadcastData, &data);
    b.reset();
    BroadcastAppEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"a:17", "b:17", "c:17", "a:17", "c:17"}));
    EXPECT_EQ(event.broadcastData, nullptr);
}

TEST_F(AppEventBusTest, DeviceMadeDuringDeliveryHearsTheSameEventLaterInIt) {
    LoggingDevice a(log, "a");
    std::unique_ptr<LoggingDevice> made;
    a.action = [&](AppEvent&) {
        if (!made)
            made = std::make_unique<LoggingDevice>(log, "new");
    };
    LoggingDevice b(log, "b");
    AppEvent event(3);
    bus.Broadcast(event, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3", "new:3"}));
}

TEST_F(AppEventBusTest, DeviceLeavingDuringDeliveryDoesNotMakeTheNextMissTheEvent) {
    std::unique_ptr<LoggingDevice> a = std::make_unique<LoggingDevice>(log, "a");
    LoggingDevice b(log, "b");
    std::unique_ptr<LoggingDevice> c = std::make_unique<LoggingDevice>(log, "c");
    LoggingDevice d(log, "d");
    a->action = [&](AppEvent&) { a.reset(); }; // leaves itself
    b.action = [&](AppEvent&) { c.reset(); };  // removes one not yet called
    AppEvent event(5);
    bus.Broadcast(event, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a:5", "b:5", "d:5"}));
    EXPECT_EQ(bus.GetCount(), 2);
}

TEST_F(AppEventBusTest, DeviceRegisteredTwiceStandsOnce) {
    LoggingDevice a(log, "a");
    bus.Register(&a);
    EXPECT_EQ(bus.GetCount(), 1);
    AppEvent event(1);
    bus.Broadcast(event, nullptr);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AppEventBusTest, ExceptionEndsTheDeliveryAndIsReported) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    {
        FeedBackManager manager;
        LoggingDevice a(log, "a");
        LoggingDevice b(log, "b");
        a.action = [](AppEvent&) { throw std::runtime_error("broken"); };
        AppEvent event(17);
        bus.Broadcast(event, nullptr);
        a.action = [](AppEvent&) { throw std::bad_alloc(); };
        bus.Broadcast(event, nullptr);
    }
    plat::SetUiService(previous);
    coretest::DrainQueue(); // the quit posted by the restart offer
    EXPECT_EQ(log, (std::vector<std::string>{"a:17", "a:17"}));
    ASSERT_EQ(ui.boxes.size(), 4u); // error and restart question, twice
    EXPECT_EQ(ui.boxes[0].text, "Runtime Error in 1130, 17");
    EXPECT_EQ(ui.boxes[2].text, "Memory problem in 1130");
}

TEST_F(AppEventBusTest, WorkerThreadsBroadcastWhileDevicesComeAndGo) {
    std::atomic<int> heard{0};
    class Counter : public AppEventBusDevice {
    public:
        explicit Counter(std::atomic<int>& heard) : heard_(heard) {}
        void OnAppEvent(AppEvent&) override { ++heard_; }

    private:
        std::atomic<int>& heard_;
    };
    Counter fixed(heard);
    Counter passing(heard);
    std::thread broadcaster([] {
        AppEvent event(9);
        for (int i = 0; i < 200; ++i)
            BroadcastAppEvent(event);
    });
    for (int i = 0; i < 200; ++i) {
        bus.Unregister(&passing);
        bus.Register(&passing);
    }
    broadcaster.join();
    EXPECT_GE(heard.load(), 200);
    EXPECT_EQ(bus.GetCount(), 2);
}

TEST(AppEvent, DirEntryEventCarriesACopyOfItsPath) {
    AppEvent plain(1);
    EXPECT_FALSE(plain.GetDirEntry().IsValid());
    EXPECT_EQ(plain.GetIndex(), -1);
    EXPECT_TRUE(plain.IsValid());
    DirEntryEvent event(DirEntry(SString("/tmp/games.rzh")), 21, 4, 2);
    EXPECT_EQ(event.kind, 21);
    EXPECT_EQ(event.value, 4);
    EXPECT_EQ(event.word, 2);
    EXPECT_EQ(std::string(event.GetDirEntry().GetFull().GetStr()), "/tmp/games.rzh");
}

class FixedResponder : public InquiryResponder {
public:
    explicit FixedResponder(std::int32_t answer) : answer_(answer) {}
    std::int32_t Answer(void*) override {
        ++asked;
        return answer_;
    }
    int asked = 0;

private:
    std::int32_t answer_;
};

TEST(InquiryList, AskingEndsAtTheFirstFinalAnswer) {
    InquiryList list;
    EXPECT_EQ(AskInquiry(nullptr), 0);
    {
        FixedResponder one(1), three(3), two(2), fourth(3);
        EXPECT_EQ(AskInquiry(nullptr), 2);
        EXPECT_EQ(fourth.asked, 0);
    }
    FixedResponder one(1), three(3);
    EXPECT_EQ(AskInquiry(nullptr), 3);
}

} // namespace
