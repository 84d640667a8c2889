/*
 * Checks MidiManager against recording ports, with no sound made. The fixture installs a factory
 * that gives the session a FakePortSystem, and each port opened there is also noted in a list
 * through which the tests read what the manager sent or loaded. The ports run on a fake clock that
 * jumps ahead on each wait, so queued music ends without real delay. Messages can be sent after
 * the manager's call has returned, so tests await a count or an idle manager before comparing.
 */
#include "app/music/midi/midimanager.h"

#include "app/music/midi/directmusicsession.h"
#include "app/music/midi/tests/fakemidiport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using midi_testing::FakeMidiPort;
using MU::DirectMusicSession;
using MU::MidiManager;

std::string Text(const SString& text) {
    return text.GetStr();
}

// Three ports: the default synthesiser (taking instruments), an external port and an
// unplugged port that does not open.
class FakePortSystem : public MU::MidiPortSystem {
public:
    // Keeps a reference to the fixture's list, which must outlive this system.
    explicit FakePortSystem(std::vector<FakeMidiPort*>& opened) : opened(opened) {}
    std::vector<SString> PortNames() const override {
        return {SString("Software synthesiser"), SString("External port"),
                SString("Unplugged port")};
    }
    std::unique_ptr<MU::MidiPort> OpenPort(std::size_t index) override {
        if (index == 2)
            return nullptr;
        auto port = std::make_unique<FakeMidiPort>(index == 0);
        // Here Open releases the fake clock's waits; without it the first wait on the port would
        // block for good.
        port->Open();
        // The list only observes: the caller owns the port, so an entry may be used only while
        // that owner keeps the port alive.
        opened.push_back(port.get());
        return port;
    }

private:
    std::vector<FakeMidiPort*>& opened;
};

class MidiManagerTest : public ::testing::Test {
protected:
    MidiManagerTest() {
        // The factory captures this fixture. It is installed after the session is constructed,
        // which works because the session asks for its output system only on first use.
        DirectMusicSession::SetFactory([this] { return std::make_unique<FakePortSystem>(opened); });
    }
    // The factory is shared by all sessions, so it is removed before the list it refers to goes
    // away.
    ~MidiManagerTest() override { DirectMusicSession::SetFactory(nullptr); }

    std::vector<FakeMidiPort*> opened;
    DirectMusicSession session;
};

TEST_F(MidiManagerTest, ARunThatNeverPlaysCreatesNothing) {
    {
        MidiManager manager(session);
        // Neither an empty status text nor asking whether music plays may open a port or start the
        // session.
        manager.SetStatusText(SString());
        EXPECT_FALSE(manager.IsBusy());
    }
    EXPECT_FALSE(session.IsInitialised());
    EXPECT_TRUE(opened.empty());
}

TEST_F(MidiManagerTest, EmptySetNameUnderADlsPortLoadsTheDefaultSet) {
    MidiManager manager(session);
    ASSERT_TRUE(manager.Open());
    EXPECT_TRUE(manager.IsDlsPort());
    const std::string text = Text(manager.LoadInstrumentSet(SString()));
    // The text says " not found" even though the default set was loaded, so it is no sign that
    // nothing happened.
    EXPECT_EQ(text, " not found");
    EXPECT_EQ(opened[0]->loadedSet, "default");
    const std::string missing = Text(manager.LoadInstrumentSet(SString("nosuchset")));
    // Only the end of the path is compared, leaving the folder in front of it free.
    EXPECT_NE(missing.find("dls/nosuchset.dls not found"), std::string::npos) << missing;
}

TEST_F(MidiManagerTest, ADamagedSetIsRefusedAndTheCurrentSetStays) {
    const auto folder = std::filesystem::temp_directory_path() / "ardenix_midi_manager_test";
    std::filesystem::create_directories(folder);
    const auto good = folder / "good.sf2";
    // The fake port refuses any path containing "damaged" and never reads the contents, so the
    // file name alone decides the outcome.
    const auto damaged = folder / "damaged.sf2";
    std::ofstream(good) << "set";
    std::ofstream(damaged) << "set";
    MidiManager manager(session);
    ASSERT_TRUE(manager.Open());
    EXPECT_EQ(Text(manager.LoadInstrumentSet(SString(good.string().c_str()))), "OK");
    EXPECT_EQ(Text(manager.LoadInstrumentSet(SString(damaged.string().c_str()))),
              "not an instrument set");
    // The port's own error text is passed on, and the last set it accepted is still the good one.
    EXPECT_EQ(opened[0]->loadedSet, good.string());
    std::filesystem::remove_all(folder);
}

TEST_F(MidiManagerTest, ProgramsAreGivenInOrderUpTo128) {
    MidiManager manager(session);
    // No Open call comes first: loading an instrument opens the default port by itself.
    // Instruments 200 to 327 fill programs 0 to 127 in the order of loading.
    for (std::int32_t i = 0; i < 128; ++i)
        EXPECT_EQ(Text(manager.LoadInstrument(200 + i, 0)),
                  "Instrument " + std::to_string(200 + i));
    EXPECT_EQ(manager.ProgramOf(200), 0);
    EXPECT_EQ(manager.ProgramOf(327), 127);
    // The 129th instrument finds no free program: its name comes back empty and its program is -1.
    EXPECT_EQ(Text(manager.LoadInstrument(500, 0)), "");
    EXPECT_EQ(manager.ProgramOf(500), -1);
    const int downloads = opened[0]->downloads;
    // A repeated instrument is recognised even when all programs are taken, and the port sees no
    // second download.
    EXPECT_EQ(Text(manager.LoadInstrument(205, 0)), "Instrument205 already downloaded");
    EXPECT_EQ(opened[0]->downloads, downloads);
}

TEST_F(MidiManagerTest, AnUnknownPortNameKeepsTheCurrentPort) {
    MidiManager manager(session);
    // The refused name still leaves the manager with a port, the default one.
    EXPECT_FALSE(manager.SelectPort(SString("No such port")));
    EXPECT_EQ(Text(manager.GetPortName()), "Software synthesiser");
    EXPECT_TRUE(manager.SelectPort(SString("External port")));
    EXPECT_EQ(Text(manager.GetPortName()), "External port");
    EXPECT_FALSE(manager.IsDlsPort());
    // A port that takes no instrument sets answers with an empty text, unlike the " not found" of
    // the synthesiser.
    EXPECT_EQ(Text(manager.LoadInstrumentSet(SString())), "");
}

// Ports are listed for output only; an index picks a port when it names one, and a port that
// does not open leaves the current one.
TEST_F(MidiManagerTest, PortsByIndexAndAPortThatDoesNotOpen) {
    MidiManager manager(session);
    EXPECT_EQ(manager.EnumeratePorts(true).size(), 3u);
    EXPECT_TRUE(manager.EnumeratePorts(false).empty());
    EXPECT_FALSE(manager.SelectPortByIndex(-1));
    EXPECT_FALSE(manager.SelectPortByIndex(3));
    EXPECT_EQ(Text(manager.GetPortName()), "Software synthesiser");
    EXPECT_TRUE(manager.SelectPortByIndex(1));
    EXPECT_EQ(Text(manager.GetPortName()), "External port");
    // This name and index 2 are both listed, so the lookup succeeds and it is the opening that
    // fails; the external port must survive both attempts.
    EXPECT_FALSE(manager.SelectPort(SString("Unplugged port")));
    EXPECT_FALSE(manager.SelectPortByIndex(2));
    EXPECT_EQ(Text(manager.GetPortName()), "External port");
    EXPECT_TRUE(manager.SelectPortByIndex(0));
    EXPECT_EQ(Text(manager.GetPortName()), "Software synthesiser");
    EXPECT_TRUE(manager.IsDlsPort());
}

// The styles 0 to 10 have their own instruments; any other style takes the last column.
TEST_F(MidiManagerTest, StylesOutsideTheTableTakeTheLastColumn) {
    // Each pair is a style and the melody instrument expected for it; -1 and 11 lie just outside
    // the table on either side and share 102.
    for (const auto& [style, melody] :
         {std::pair{-1, 102}, {0, 122}, {1, 124}, {10, 124}, {11, 102}}) {
        // A new manager for each style starts its programs at 0 again, so the melody instrument
        // must be program 0 every time.
        MidiManager manager(session);
        ASSERT_TRUE(manager.Open());
        manager.SetupInstruments(0x1, style);
        EXPECT_EQ(manager.ProgramOf(melody), 0) << style;
    }
}

TEST_F(MidiManagerTest, StatusTextsAndMarkersFollowTheMusic) {
    MidiManager manager(session);
    std::mutex lock;
    std::vector<std::string> titles;
    manager.SetTitleSetter([&](const SString& title) {
        std::lock_guard<std::mutex> guard(lock);
        titles.push_back(title.GetStr());
    });
    MU::MidiSequence passage;
    MU::MidiShortMessage on;
    on.NoteOn(60, 90, 0);
    passage.AddEvent(MU::MidiEvent(0, on));
    manager.Play(passage);
    // Neither the empty text nor the marker may reach the setter, so the list ends with a single
    // title.
    manager.SetStatusText(SString());
    manager.SetStatusText(SString("Tune for Ada"));
    manager.PostMarker(0);
    EXPECT_TRUE(midi_testing::AwaitCondition([&] { return !manager.IsBusy(); }))
        << "the passage never ended";
    // The setter takes the same lock, so the list cannot change during the comparison.
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(titles, std::vector<std::string>{"Tune for Ada"});
}

TEST_F(MidiManagerTest, StopAtEndWithNothingQueuedStopsAtOnce) {
    MidiManager manager(session);
    manager.Stop(false);
    EXPECT_FALSE(manager.IsBusy());
    // Silencing before a port is open must leave no messages behind: the port opened next gets
    // exactly one set of 32.
    manager.Silence();
    ASSERT_TRUE(manager.Open());
    manager.Silence();
    ASSERT_TRUE(opened[0]->AwaitSent(32));
    // All notes off and the pedal up on each of the 16 channels, and nothing more.
    std::vector<std::uint32_t> expected;
    for (std::uint32_t channel = 0; channel < 16; ++channel) {
        // The status is the lowest byte, then the controller, then a value of 0. For channel 3
        // this gives 0x7BB3 followed by 0x40B3.
        expected.push_back(0x7BB0u | channel);
        expected.push_back(0x40B0u | channel);
    }
    std::vector<std::uint32_t> sent;
    for (const auto& message : opened[0]->Sent())
        sent.push_back(message.packed);
    EXPECT_EQ(sent, expected);
}

TEST_F(MidiManagerTest, SetupInstrumentsGivesEveryVoiceItsInstrument) {
    MidiManager manager(session);
    ASSERT_TRUE(manager.Open());
    // The mask has six bits set, and six voices get instruments, numbered as programs 0 to 5 in
    // the order listed below.
    manager.SetupInstruments(0x01010303, 1);
    const std::int32_t expected[][2] = {{124, 0}, {123, 1}, {53, 2}, {89, 3}, {75, 4}, {226, 5}};
    for (const auto& [instrument, program] : expected)
        EXPECT_EQ(manager.ProgramOf(instrument), program) << instrument;
    // A program change, a pan and a volume per voice.
    ASSERT_TRUE(opened[0]->AwaitSent(18));
    const auto sent = opened[0]->Sent();
    EXPECT_EQ(sent[0].packed, 0x00C0u);   // melody: program 0 on channel 0
    // Read from the low byte: status 0xB0, controller 0x0A, value 0x2B, which is 43.
    EXPECT_EQ(sent[1].packed, 0x2B0AB0u); // pan 43 for instrument 124
    EXPECT_EQ(sent[2].packed, 0x2807B0u); // volume 40
    EXPECT_EQ(sent[15].packed, 0x05CAu);  // drums: program 5 on channel 10
}

TEST_F(MidiManagerTest, TheSessionMakesItsOutputSystemOnce) {
    EXPECT_FALSE(session.IsInitialised());
    MU::MidiPortSystem* first = session.GetDirectMusic();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(session.GetDirectMusic(), first);
    // Removing the factory affects only sessions that have yet to make their system; the new one
    // gets none, and its manager then fails to open and returns empty names instead of crashing.
    DirectMusicSession::SetFactory(nullptr);
    DirectMusicSession withoutSynthesiser;
    EXPECT_EQ(withoutSynthesiser.GetDirectMusic(), nullptr);
    MidiManager manager(withoutSynthesiser);
    EXPECT_FALSE(manager.Open());
    EXPECT_EQ(Text(manager.LoadInstrument(3, 0)), "");
}

} // namespace
