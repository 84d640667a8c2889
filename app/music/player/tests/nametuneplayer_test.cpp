// The name-tune player over a recording port on the real clock: a name's tune queued and
// heard, stopping while composing and while playing (no thread and no sounding note left), the
// re-entry guard, the output that cannot open, the idle close, the background mode's walk, the
// order of halting and shutting down, and the output prepared off the calling thread: the
// background mode's start and first tick return while the port still opens.
#include "app/music/player/nametuneplayer.h"

#include "app/music/compose/tests/composetesthelpers.h"
#include "app/music/midi/directmusicsession.h"
#include "app/music/midi/midimanager.h"
#include "app/music/midi/tests/fakemidiport.h"
#include "app/music/search/searchclock.h"
#include "common/testing/generouswait.h"
#include "common/testing/hangwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using midi_testing::FakeMidiPort;
using midi_testing::SentMessage;

std::size_t ProcessThreads() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

template <typename Condition> bool AwaitCondition(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// What the player gets as its port: the test's port, which stays alive after the player closes
// its output, so that what it was sent can be read afterwards.
class SharedPort : public MU::MidiPort {
public:
    explicit SharedPort(std::shared_ptr<FakeMidiPort> port) : port(std::move(port)) {}
    SString GetName() const override { return port->GetName(); }
    bool IsDls() const override { return port->IsDls(); }
    std::int64_t Now() const override { return port->Now(); }
    bool WaitFor(std::int64_t ms) override { return port->WaitFor(ms); }
    void Wake() override { port->Wake(); }
    void SendShort(std::uint32_t packed) override { port->SendShort(packed); }
    void SendBatch(const std::vector<std::shared_ptr<MU::MidiEvent>>& events) override {
        port->SendBatch(events);
    }
    void SendLong(const std::vector<std::uint8_t>& bytes) override { port->SendLong(bytes); }
    bool LoadInstrumentFile(const SString& path, SString& error) override {
        return port->LoadInstrumentFile(path, error);
    }
    void LoadDefaultInstruments() override { port->LoadDefaultInstruments(); }
    SString InstrumentName(std::int32_t index) const override {
        return port->InstrumentName(index);
    }
    void DownloadInstrument(std::int32_t index, std::uint32_t patch) override {
        port->DownloadInstrument(index, patch);
    }
    bool HasPatch(std::uint32_t patch) const override { return port->HasPatch(patch); }
    void UnloadInstruments() override { port->UnloadInstruments(); }

private:
    std::shared_ptr<FakeMidiPort> port;
};

// The ports a player opened, which its worker adds while the test reads them.
class OpenedPorts {
public:
    void Add(std::shared_ptr<FakeMidiPort> port) {
        const std::lock_guard<std::mutex> lock(mutex_);
        ports_.push_back(std::move(port));
    }
    std::vector<std::shared_ptr<FakeMidiPort>> All() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return ports_;
    }
    std::size_t size() const { return All().size(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<FakeMidiPort>> ports_;
};

// The ports the player opens, on the real clock; every one is kept to be read afterwards.
class RecordingPortSystem : public MU::MidiPortSystem {
public:
    explicit RecordingPortSystem(OpenedPorts& opened) : opened(opened) {}
    std::vector<SString> PortNames() const override { return {SString("Software synthesiser")}; }
    std::unique_ptr<MU::MidiPort> OpenPort(std::size_t) override {
        auto port = std::make_shared<FakeMidiPort>(true, true);
        port->Open();
        opened.Add(port);
        return std::make_unique<SharedPort>(port);
    }

private:
    OpenedPorts& opened;
};

// A one-shot timer the test fires by hand.
class HandTimer : public TunePlayerTimer {
public:
    void Start(std::function<void()> next, unsigned long ms) override {
        handler = std::move(next);
        timeout = ms;
        active = true;
    }
    void Restart() override { active = true; }
    void ChangeTimeout(unsigned long ms) override { timeout = ms; }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    // Fires as the period's end does: once, when running.
    void Fire() {
        if (!active)
            return;
        active = false;
        handler();
    }
    unsigned long timeout = 0;

private:
    std::function<void()> handler;
    bool active = false;
};

// The notes still sounding after the messages: note-ons without their note-off or an all
// notes off on their channel.
int SoundingNotes(const std::vector<SentMessage>& sent) {
    std::map<int, int> sounding; // channel * 128 + key
    for (const SentMessage& message : sent) {
        const int status = static_cast<int>(message.packed & 0xF0);
        const int channel = static_cast<int>(message.packed & 0x0F);
        const int data1 = static_cast<int>((message.packed >> 8) & 0x7F);
        const int data2 = static_cast<int>((message.packed >> 16) & 0x7F);
        if (status == 0x90 && data2 > 0)
            ++sounding[channel * 128 + data1];
        else if ((status == 0x80 || status == 0x90) && sounding[channel * 128 + data1] > 0)
            --sounding[channel * 128 + data1];
        else if (status == 0xB0 && data1 == 123)
            for (int key = 0; key < 128; ++key)
                sounding[channel * 128 + key] = 0;
    }
    int total = 0;
    for (const auto& [key, count] : sounding)
        total += count;
    return total;
}

int NoteOns(const std::vector<SentMessage>& sent, int channel) {
    int count = 0;
    for (const SentMessage& message : sent)
        if ((message.packed & 0xFF) == static_cast<std::uint32_t>(0x90 | channel) &&
            ((message.packed >> 16) & 0x7F) > 0)
            ++count;
    return count;
}

class NameTunePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A sanitizer starts a helper thread of its own at the process's first thread start:
        // one started and joined here puts it in the count before the player makes any.
        std::thread([] {}).join();
        threadsBefore = ProcessThreads();
        MU::DirectMusicSession::SetFactory(
            [this] { return std::make_unique<RecordingPortSystem>(ports); });
    }
    void TearDown() override { MU::DirectMusicSession::SetFactory(nullptr); }

    NameTunePlayer::Services Services(MU::DirectMusicSession* output) {
        NameTunePlayer::Services services;
        services.session = output;
        services.clock = &clock;
        services.makeTimer = [this] {
            auto timer = std::make_unique<HandTimer>();
            timers.push_back(timer.get());
            return timer;
        };
        services.setTitle = [this](const SString& title) { titles.push_back(title.GetStr()); };
        return services;
    }
    // The player's timers in the order it makes them.
    HandTimer& PlayTimer() { return *timers.at(0); }
    HandTimer& IdleTimer() { return *timers.at(1); }
    std::vector<SentMessage> Sent() const {
        std::vector<SentMessage> all;
        for (const auto& port : ports.All())
            for (const SentMessage& message : port->Sent())
                all.push_back(message);
        return all;
    }
    bool NoThreadLeft() {
        return AwaitCondition([&] { return ProcessThreads() <= threadsBefore; });
    }

    const compose_testing::SeededGenerator seeded{4711};
    const MU::SteppingClock clock{1};
    MU::DirectMusicSession session;
    OpenedPorts ports;
    std::vector<HandTimer*> timers;
    std::vector<std::string> titles;
    std::size_t threadsBefore = 0;
};

TEST_F(NameTunePlayerTest, ConstructionTouchesNoAudio) {
    NameTunePlayer player(Services(&session));
    EXPECT_FALSE(session.IsInitialised());
    EXPECT_FALSE(player.IsOpened());
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(NameTunePlayerTest, ANameIsComposedPlayedAndStoppedWithoutThreadOrSoundingNote) {
    NameTunePlayer player(Services(&session));
    player.ComposeAndPlay(SString("Test"));
    EXPECT_EQ(titles.front(), "Composing Test");
    player.WaitUntilPrepared();
    ASSERT_TRUE(player.IsOpened());
    EXPECT_TRUE(IdleTimer().IsActive());
    EXPECT_EQ(IdleTimer().timeout, NameTunePlayer::kIdleCloseMs);
    ASSERT_TRUE(AwaitCondition([&] { return NoteOns(Sent(), 0) > 0; }));
    EXPECT_TRUE(player.IsPlaying());
    player.Stop(true);
    EXPECT_FALSE(player.IsOpened());
    EXPECT_EQ(player.GetManager(), nullptr);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(SoundingNotes(Sent()), 0);
    EXPECT_TRUE(NoThreadLeft());
    // The next request opens the output again.
    player.ComposeAndPlay(SString("Again"));
    player.WaitUntilPrepared();
    EXPECT_TRUE(player.IsOpened());
    player.Halt();
    EXPECT_TRUE(NoThreadLeft());
}

TEST_F(NameTunePlayerTest, StopWhileComposingPlaysNothingAndEndsTheWorker) {
    NameTunePlayer player(Services(&session));
    player.ComposeAndPlay(SString("Kasparov"));
    player.WaitUntilPrepared();
    player.Stop(false);
    // The output stays open, but the worker is gone and the tune in hand was not played.
    EXPECT_TRUE(player.IsOpened());
    EXPECT_EQ(NoteOns(Sent(), 0), 0);
    player.Close();
    EXPECT_TRUE(NoThreadLeft());
}

TEST_F(NameTunePlayerTest, DeletingThePlayerMidTuneLeavesNoThreadAndNoNote) {
    {
        NameTunePlayer player(Services(&session));
        player.ComposeAndPlay(SString("Mid tune"));
        ASSERT_TRUE(AwaitCondition([&] { return NoteOns(Sent(), 0) > 0; }));
    }
    EXPECT_EQ(SoundingNotes(Sent()), 0);
    EXPECT_TRUE(NoThreadLeft());
}

TEST_F(NameTunePlayerTest, ASecondRequestFromInsideTheFirstIsIgnoredWithItsTitle) {
    NameTunePlayer* reentered = nullptr;
    auto services = Services(&session);
    services.setTitle = [&](const SString& title) {
        titles.push_back(title.GetStr());
        if (reentered)
            reentered->ComposeAndPlay(SString("Second"));
    };
    NameTunePlayer player(std::move(services));
    reentered = &player;
    player.ComposeAndPlay(SString("First"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Composing First"}));
    EXPECT_EQ(player.GetComposedName(), SString("First"));
    player.Halt();
}

TEST_F(NameTunePlayerTest, WithoutOutputTheBackgroundTickRepeatsTheFirstStep) {
    MU::DirectMusicSession::SetFactory(nullptr);
    NameTunePlayer player(Services(&session));
    player.ComposeAndPlay(SString("Nobody hears"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Composing Nobody hears"}));
    player.StartPlayback();
    EXPECT_EQ(PlayTimer().timeout, NameTunePlayer::kFirstTickMs);
    for (int tick = 0; tick < 3; ++tick) {
        PlayTimer().Fire();
        EXPECT_TRUE(PlayTimer().IsActive());
        EXPECT_EQ(PlayTimer().timeout, NameTunePlayer::kTickMs);
        EXPECT_EQ(player.GetTuneCount(), 0);
    }
    EXPECT_FALSE(player.IsOpened());
    player.Stop(true);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(NameTunePlayerTest, StopKeepingTheOutputLeavesItToTheIdleTimer) {
    NameTunePlayer player(Services(&session));
    player.PlayTune(SString("Newcomer"), 2, 120);
    player.WaitUntilPrepared();
    ASSERT_TRUE(player.IsOpened());
    // The lobby's groove: drums only, on channel 10.
    ASSERT_TRUE(AwaitCondition([&] { return NoteOns(Sent(), 9) > 0; }));
    EXPECT_EQ(NoteOns(Sent(), 0), 0);
    player.Stop(false);
    EXPECT_TRUE(player.IsOpened());
    ASSERT_TRUE(AwaitCondition([&] { return !player.GetManager()->IsBusy(); }));
    IdleTimer().Fire();
    EXPECT_FALSE(player.IsOpened());
    EXPECT_EQ(player.GetManager(), nullptr);
    EXPECT_EQ(SoundingNotes(Sent()), 0);
    EXPECT_TRUE(NoThreadLeft());
}

TEST_F(NameTunePlayerTest, TheIdleTimerWaitsWhileMusicIsQueued) {
    NameTunePlayer player(Services(&session));
    player.ComposeAndPlay(SString("Busy"));
    ASSERT_TRUE(AwaitCondition([&] { return player.GetManager()->IsBusy(); }));
    IdleTimer().Fire();
    EXPECT_TRUE(player.IsOpened());
    EXPECT_TRUE(IdleTimer().IsActive());
    player.Halt();
    EXPECT_TRUE(NoThreadLeft());
}

TEST_F(NameTunePlayerTest, BackgroundModeDrawsTheTemplateAnewAfterSevenTunes) {
    NameTunePlayer player(Services(&session));
    player.StartPlayback();
    EXPECT_TRUE(player.IsPlaying());
    for (int tick = 1; tick <= 20; ++tick) {
        PlayTimer().Fire();
        ASSERT_EQ(player.GetTuneCount(), tick);
        EXPECT_LT(player.GetStepCount(), 7) << "tick " << tick;
    }
    // The two lead-ins of the first step sounded on the drum channel.
    EXPECT_TRUE(AwaitCondition([&] { return NoteOns(Sent(), 9) > 0; }));
    player.Stop(true);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(SoundingNotes(Sent()), 0);
    EXPECT_TRUE(NoThreadLeft());
}

TEST_F(NameTunePlayerTest, HaltThenShutdownLeaveNothingAndRefuseLaterRequests) {
    NameTunePlayer player(Services(&session));
    player.StartPlayback();
    PlayTimer().Fire();
    player.ComposeAndPlay(SString("Last"));
    ASSERT_TRUE(AwaitCondition([&] { return NoteOns(Sent(), 9) > 0; }));
    player.Halt();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(PlayTimer().IsActive());
    EXPECT_EQ(SoundingNotes(Sent()), 0);
    player.Shutdown();
    EXPECT_TRUE(NoThreadLeft());
    const std::size_t portsBefore = ports.size();
    player.StartPlayback();
    player.ComposeAndPlay(SString("Too late"));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(ports.size(), portsBefore);
}

TEST_F(NameTunePlayerTest, APlayerWithoutSessionOnlyRecordsItsRequests) {
    NameTunePlayer player;
    player.ComposeAndPlay(SString("Test"), 1, 2);
    EXPECT_EQ(player.GetComposedName(), SString("Test"));
    EXPECT_EQ(player.GetComposedRank(), 1);
    EXPECT_EQ(player.GetComposedMode(), 2);
    player.StartPlayback();
    EXPECT_TRUE(player.IsPlaying());
    player.Stop(true);
    EXPECT_FALSE(player.IsPlaying());
}

// A system that names no port: the output cannot open.
class PortlessSystem : public MU::MidiPortSystem {
public:
    std::vector<SString> PortNames() const override { return {}; }
    std::unique_ptr<MU::MidiPort> OpenPort(std::size_t) override { return nullptr; }
};

TEST_F(NameTunePlayerTest, AnOutputWithoutPortIsNeverReportedOpen) {
    MU::DirectMusicSession::SetFactory([] { return std::make_unique<PortlessSystem>(); });
    NameTunePlayer player(Services(&session));
    player.ComposeAndPlay(SString("Unheard"));
    player.WaitUntilPrepared();
    EXPECT_FALSE(player.IsOpened());
    player.Stop(true);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(NoThreadLeft());
}

// Ports that open only when the test lets them, off the test's thread: one opened on the test's
// thread (the window thread of the program) opens at once and is recorded as such.
class GatedPortSystem : public MU::MidiPortSystem {
public:
    GatedPortSystem(OpenedPorts& opened, std::thread::id caller, std::chrono::milliseconds ceiling)
        : recording(opened), caller(caller), ceiling(ceiling) {}
    std::vector<SString> PortNames() const override { return recording.PortNames(); }
    std::unique_ptr<MU::MidiPort> OpenPort(std::size_t index) override {
        std::unique_lock<std::mutex> hold(lock);
        ++openings;
        onCaller = onCaller || std::this_thread::get_id() == caller;
        if (std::this_thread::get_id() != caller)
            gate.wait_for(hold, ceiling, [this] { return open; });
        return recording.OpenPort(index);
    }
    void Let() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            open = true;
        }
        gate.notify_all();
    }
    int Openings() {
        const std::lock_guard<std::mutex> hold(lock);
        return openings;
    }
    bool OpenedOnCaller() {
        const std::lock_guard<std::mutex> hold(lock);
        return onCaller;
    }

private:
    RecordingPortSystem recording;
    std::thread::id caller;
    // A port nobody lets open opens by itself after this time, as a slow sound font does.
    std::chrono::milliseconds ceiling;
    std::mutex lock;
    std::condition_variable gate;
    bool open = false;
    int openings = 0;
    bool onCaller = false;
};

class NameTunePlayerPreparingTest : public NameTunePlayerTest {
protected:
    void SetUp() override {
        NameTunePlayerTest::SetUp();
        MU::DirectMusicSession::SetFactory([this] {
            auto system =
                std::make_unique<GatedPortSystem>(ports, std::this_thread::get_id(), openCeiling);
            gated = system.get();
            return system;
        });
    }
    GatedPortSystem* gated = nullptr;
    std::chrono::milliseconds openCeiling = ardenix_testing::kGenerousWait;
};

// The portal starts the background mode after ten idle minutes, and its first tick plays: the
// port (which reads the synthesiser's sound font) opens on another thread while both return,
// and what they asked for plays once it is open.
TEST_F(NameTunePlayerPreparingTest, TheBackgroundModeStartsWhileThePortOpensElsewhere) {
    NameTunePlayer player(Services(&session));
    player.StartPlayback();
    PlayTimer().Fire();
    ASSERT_NE(gated, nullptr);
    ASSERT_TRUE(AwaitCondition([&] { return gated->Openings() > 0; }));
    EXPECT_FALSE(gated->OpenedOnCaller()) << "the port opened on the window thread";
    EXPECT_FALSE(player.IsOpened()) << "the output is still being prepared";
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetTuneCount(), 1) << "the first tick queued its tune";
    gated->Let();
    player.WaitUntilPrepared();
    EXPECT_TRUE(player.IsOpened());
    // The two lead-ins waited for the port and play on the drum channel; the tune follows them.
    EXPECT_TRUE(AwaitCondition([&] { return NoteOns(Sent(), 9) > 0; }));
    EXPECT_TRUE(AwaitCondition([&] { return player.GetManager()->PendingPassages() > 0; }));
    player.Stop(true);
    EXPECT_EQ(SoundingNotes(Sent()), 0);
    EXPECT_TRUE(NoThreadLeft());
}

// Stopped while its port still opens, the music stops at once: nothing plays once the port is
// open, and the output is closed again.
TEST_F(NameTunePlayerPreparingTest, StoppedWhileThePortOpensNothingPlays) {
    NameTunePlayer player(Services(&session));
    player.StartPlayback();
    PlayTimer().Fire();
    player.PlayTune(SString("Newcomer"), 2, 120);
    ASSERT_TRUE(AwaitCondition([&] { return gated && gated->Openings() > 0; }));
    player.Stop(true);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.GetManager(), nullptr);
    gated->Let();
    EXPECT_TRUE(NoThreadLeft()) << "the preparing worker and the scheduler end";
    EXPECT_EQ(NoteOns(Sent(), 9), 0);
    EXPECT_EQ(NoteOns(Sent(), 0), 0);
    EXPECT_FALSE(player.IsOpened());
}

// Shut down while its port still opens (the program closing during a slow sound font), the
// player waits for the worker that opens it, silences what it opened and leaves no thread.
// The port opens by itself after a short while: on a slow machine it may be open before the
// shutdown begins and its lead-ins may have sounded, so what must hold is that none sounds on.
TEST_F(NameTunePlayerPreparingTest, ShutDownWhileThePortOpensWaitsForTheOpeningWorker) {
    openCeiling = std::chrono::milliseconds(300);
    NameTunePlayer player(Services(&session));
    player.StartPlayback();
    PlayTimer().Fire();
    ASSERT_TRUE(AwaitCondition([&] { return gated && gated->Openings() > 0; }));
    player.Shutdown();
    EXPECT_LE(ProcessThreads(), threadsBefore) << "a worker outlived the shutdown";
    EXPECT_EQ(SoundingNotes(Sent()), 0);
}

// The background mode's walk from a fixed seed and clock, while the port still opens (so no
// composing draws from the generator meanwhile): the step counter after each of twenty ticks.
// The warm-up draws and the contour drawn at the fifth and sixth steps shift every later draw.
TEST_F(NameTunePlayerPreparingTest, TheBackgroundWalkFromAFixedSeedTakesItsKnownSteps) {
    NameTunePlayer player(Services(&session));
    player.StartPlayback();
    std::vector<int> steps;
    for (int tick = 1; tick <= 20; ++tick) {
        PlayTimer().Fire();
        steps.push_back(player.GetStepCount());
    }
    EXPECT_EQ(steps,
              (std::vector<int>{0, 1, 2, 3, 4, 0, 0, 1, 2, 0, 1, 0, 1, 0, 1, 2, 3, 4, 5, 0}));
    gated->Let();
    player.Stop(true);
    EXPECT_TRUE(NoThreadLeft());
}

} // namespace
