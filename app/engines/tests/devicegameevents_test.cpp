// Device messages read field by field, and a device's driver events acting on the game it
// serves.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/messagelist.h"
#include "app/core/tests/catalogtestfolder.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/devicehostlibrary.h"
#include "app/engines/devicemanager.h"
#include "app/engines/devicemessageblock.h"
#include "common/testing/generouswait.h"

#include "app/chess/move.h"
#include "app/chess/position.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace ChessEngine64;

namespace {

// A driver event block of the given kind, 120 bytes as a driver sends it.
std::vector<std::uint8_t> DriverEventBlock(std::int32_t kind) {
    std::vector<std::uint8_t> block(120, 0);
    const std::uint32_t size = 120;
    std::memcpy(block.data(), &size, 4);
    std::memcpy(block.data() + 20, &kind, 4);
    return block;
}

void PutBlockWord(std::vector<std::uint8_t>& block, std::size_t offset, std::uint32_t value) {
    std::memcpy(block.data() + offset, &value, 4);
}

// A game that records what the device events asked of it.
class RecordingPlayKernel : public PlayGameKernel {
public:
    RecordingPlayKernel() : position(CreatePosition(0)) { position->SetStartPosition(); }
    const Position& CurrentPosition() const override { return *position; }
    void PlayMove(const Move& move, std::int32_t flags) override {
        log += "play " + std::to_string(move.from) + "-" + std::to_string(move.to) + "/" +
               std::to_string(flags) + ";";
    }
    void CancelPendingMove() override { log += "cancel;"; }
    void SetStartPosition(const Position& start) override {
        log += std::string("start ") + (start.IsBlackToMove() ? "b" : "w") + ";";
        const ChessPosition* chess = start.AsChessPosition();
        startCastling = chess ? chess->castlingRights : -1;
    }
    void NewGame() override { log += "new;"; }
    Move GetLastMove(int movesBack) const override {
        Move move;
        move.from = static_cast<std::uint8_t>(movesBack == 0 ? 12 : 52);
        move.to = static_cast<std::uint8_t>(movesBack == 0 ? 28 : 54);
        return move;
    }
    void SetGameResult(std::int32_t result) override {
        log += "result " + std::to_string(result) + ";";
    }
    void StopClock() override { log += "stop clock;"; }
    void SetClockTimes(std::int64_t first, std::int64_t second) override {
        log += "clock " + std::to_string(first) + " " + std::to_string(second) + ";";
    }
    bool IsWaitingForMove() const override { return true; }
    void RequestMove() override { log += "request;"; }
    void SetOpponentInterface(bool on) override { log += on ? "opponent on;" : "opponent off;"; }
    bool DrawCountersReached() const override { return drawCountersReached; }
    std::int32_t GetResultState() const override { return resultState; }

    bool drawCountersReached = false;
    std::int32_t resultState = 0;
    int startCastling = -1; // the castling rights of the last start position

    std::unique_ptr<Position> position;
    std::string log;
};

class DeviceGameEvents : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DeviceHostLibrary::Load(ARDENIX_DEVICE_HOST_LIBRARY));
        counterName = "/ardenix-test-deviceevents-" + std::to_string(getpid());
        SetDeviceIdCounterName(counterName.c_str());
        ASSERT_EQ(manager.AddDevice("loopback", "COM3", 3, false, &kernel), 0);
        device = manager.GetDevice(0);
    }
    void TearDown() override {
        manager.RemoveAllDevices();
        shm_unlink(counterName.c_str());
    }
    // Messages flow until the condition holds or the time has passed.
    static bool PumpGameEventsUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (!condition() && std::chrono::steady_clock::now() < end) {
            plat::MSG msg;
            if (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
                plat::DispatchMessage(&msg);
            else
                plat::MsgWaitForMultipleObjects(0, nullptr, 0, 5, plat::QS_ALLINPUT);
        }
        return condition();
    }
    // The command word the loop-back driver was handed last.
    static std::int32_t LastDriverCommand() {
        const std::string driver = std::string(ARDENIX_TEST_DRIVER_FOLDER) + "/loopback.dev";
        void* module = dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!module)
            return -1;
        const auto* word =
            static_cast<std::atomic<std::int32_t>*>(dlsym(module, "TestDriverLastCommand"));
        const std::int32_t value = word ? word->load() : -1;
        dlclose(module);
        return value;
    }
    void Connect() {
        auto hello = DriverEventBlock(776);
        PutBlockWord(hello, 24, 102);
        Event(hello);
    }
    void Event(std::vector<std::uint8_t> block) {
        manager.HandleDeviceMessage(Comwire32::kMsgDriverEvent, device->deviceId, block.data());
    }
    std::string counterName;
    RecordingPlayKernel kernel;
    DeviceManager manager{SString(ARDENIX_TEST_DRIVER_FOLDER)};
    ExternalDevice* device = nullptr;
};

TEST_F(DeviceGameEvents, MovesPositionsClocksResultsAndTakeBacks) {
    auto move = DriverEventBlock(1);
    move[96] = 4 * 8 + 1; // e2
    move[97] = 4 * 8 + 3; // e4
    Event(move);
    move[97] = 4 * 8 + 4; // e2-e5 is no move
    Event(move);
    EXPECT_EQ(kernel.log, "play 33-35/128;");

    kernel.log.clear();
    auto position = DriverEventBlock(2);
    position[28 + 32] = 1;      // Ke1
    position[28 + 56] = 5;      // Rh1
    position[28 + 39] = 9;      // ke8
    position[28 + 92 - 28] = 1; // black to move
    Event(position);
    auto clock = DriverEventBlock(5);
    PutBlockWord(clock, 104, 4); // first time not given
    PutBlockWord(clock, 116, 300);
    Event(clock);
    auto result = DriverEventBlock(6);
    result[95] = 0x7; // two low bits: 3
    Event(result);
    auto takeBack = DriverEventBlock(7);
    takeBack[96] = 52;
    takeBack[97] = 54;
    device->ready = false;
    Event(takeBack);
    EXPECT_EQ(kernel.log, "start b;stop clock;clock -1 30000;result 3;cancel;cancel;");
}

// A position from the board: a side may castle on a wing while its king and that wing's rook
// stand on their squares (squares as file x 8 + rank).
TEST_F(DeviceGameEvents, APositionCastlesWhereKingAndRookStandAtHome) {
    constexpr int kE1 = 32, kA1 = 0, kH1 = 56, kD1 = 24;
    constexpr int kE8 = 39, kA8 = 7, kH8 = 63, kD8 = 31;
    const struct {
        const char* name;
        std::vector<std::pair<int, std::uint8_t>> pieces;
        int rights;
    } cases[] = {
        {"AllFour",
         {{kE1, 1}, {kA1, 5}, {kH1, 5}, {kE8, 9}, {kA8, 13}, {kH8, 13}},
         MoveFlag::kWhiteShort | MoveFlag::kWhiteLong | MoveFlag::kBlackShort |
             MoveFlag::kBlackLong},
        {"WhiteShort", {{kE1, 1}, {kH1, 5}, {kE8, 9}}, MoveFlag::kWhiteShort},
        {"WhiteLong", {{kE1, 1}, {kA1, 5}, {kE8, 9}}, MoveFlag::kWhiteLong},
        {"BlackShort", {{kE1, 1}, {kE8, 9}, {kH8, 13}}, MoveFlag::kBlackShort},
        {"BlackLong", {{kE1, 1}, {kE8, 9}, {kA8, 13}}, MoveFlag::kBlackLong},
        {"KingsAway", {{kD1, 1}, {kA1, 5}, {kH1, 5}, {kD8, 9}, {kA8, 13}, {kH8, 13}}, 0},
    };
    for (const auto& c : cases) {
        auto position = DriverEventBlock(2);
        for (const auto& [square, piece] : c.pieces)
            position[28 + static_cast<std::size_t>(square)] = piece;
        kernel.startCastling = -1;
        Event(position);
        EXPECT_EQ(kernel.startCastling, c.rights) << c.name;
    }
}

// The devices are reached by index from 0 below their count; the new-game command (3) alone
// resets the link's move counter.
TEST_F(DeviceGameEvents, DevicesByIndexAndTheNewGameCommandResetsTheCounter) {
    ASSERT_EQ(manager.GetDeviceCount(), 1);
    EXPECT_EQ(manager.GetDevice(0), device);
    EXPECT_EQ(manager.GetDevice(1), nullptr);
    EXPECT_EQ(manager.GetDevice(-1), nullptr);
    manager.linkCounter = 2;
    manager.SendCommand(1);
    EXPECT_EQ(manager.linkCounter, 2);
    manager.SendCommand(3);
    EXPECT_EQ(manager.linkCounter, 0);
}

// The device's call to take back a move it has not sent (259) cancels the pending move only
// while the device is not ready.
TEST_F(DeviceGameEvents, ANotReadyDeviceCancelsThePendingMove) {
    device->ready = true;
    Event(DriverEventBlock(259));
    EXPECT_EQ(kernel.log, "");
    device->ready = false;
    Event(DriverEventBlock(259));
    EXPECT_EQ(kernel.log, "cancel;");
}

// Closing one game removes its devices only.
TEST_F(DeviceGameEvents, AGamesDevicesGoWithItAndTheOthersStay) {
    RecordingPlayKernel other;
    ASSERT_EQ(manager.AddDevice("loopback", "COM4", 4, false, &other), 1);
    ASSERT_EQ(manager.AddDevice("loopback", "COM5", 5, false, &kernel), 2);
    manager.RemoveDevicesOf(&kernel);
    ASSERT_EQ(manager.GetDeviceCount(), 1);
    EXPECT_EQ(manager.GetDevice(0)->owner, &other);
    manager.RemoveDevicesOf(&other);
    EXPECT_EQ(manager.GetDeviceCount(), 0);
}

TEST_F(DeviceGameEvents, ConversationNeedsTheProtocolAndSpeaksThroughTheMessageList) {
    auto hello = DriverEventBlock(769);
    PutBlockWord(hello, 24, 101);
    Event(hello);
    EXPECT_FALSE(manager.IsConnected());
    Event(DriverEventBlock(516));
    EXPECT_EQ(kernel.log, "");
    PutBlockWord(hello, 24, 102);
    Event(hello);
    EXPECT_TRUE(manager.IsConnected());
    Event(DriverEventBlock(516));
    EXPECT_EQ(kernel.log, "result 256;");
    manager.linkCounter = 1;
    Event(DriverEventBlock(514));
    EXPECT_EQ(kernel.log, "result 256;result 1;");
}

TEST_F(DeviceGameEvents, PartnerSwitchesTheOpponentInterfaceOnlyWhenConnected) {
    Event(DriverEventBlock(261));
    EXPECT_EQ(kernel.log, "");
    Connect();
    Event(DriverEventBlock(261));
    Event(DriverEventBlock(260));
    EXPECT_EQ(kernel.log, "opponent on;opponent off;");
}

// The user's resignation and draw offer sent to a connected partner are told in the message
// list, each by its own text; to a partner not connected nothing is sent or told.
TEST_F(DeviceGameEvents, TheUsersResignationAndDrawOfferAreToldOnlyWhenConnected) {
    CatalogTestFolder folder(true);
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    FeedBackManager feedback;
    const auto told = [&feedback] {
        std::vector<std::string> texts;
        for (const SString& text : feedback.GetMessageList().GetTexts())
            texts.emplace_back(text.GetStr());
        return texts;
    };
    manager.SendCommand(516);
    manager.SendCommand(513);
    EXPECT_TRUE(told().empty()) << "not connected";
    Connect();
    for (const std::int32_t code : {264, 516, 1, 513})
        manager.SendCommand(code);
    EXPECT_EQ(told(), (std::vector<std::string>{"You resigned the game.",
                                                "You offered a draw to the partner."}));
    SetProgramMessageManager(nullptr);
    EXPECT_TRUE(folder.errors.empty());
}

// A partner's draw offer is noted; it is taken, and the acceptance sent back, only when the
// engine's draw counters are reached and the game then stands drawn.
TEST_F(DeviceGameEvents, DrawOfferIsTakenWhenTheEngineWouldAcceptADraw) {
    ASSERT_TRUE(PumpGameEventsUntil([&] { return device->threadId != 0; }));
    Connect();
    manager.linkCounter = 2;
    Event(DriverEventBlock(513));
    EXPECT_EQ(kernel.log, "");
    EXPECT_EQ(manager.linkCounter, 0);

    kernel.drawCountersReached = true;
    Event(DriverEventBlock(513));
    EXPECT_EQ(kernel.log, "result 1;");
    EXPECT_NE(LastDriverCommand(), 514) << "the result did not stand as a draw";

    kernel.log.clear();
    kernel.resultState = PlayGameKernel::kResultStateDraw;
    Event(DriverEventBlock(513));
    EXPECT_EQ(kernel.log, "result 1;");
    EXPECT_TRUE(PumpGameEventsUntil([&] { return LastDriverCommand() == 514; }));
}

struct DeviceBlockCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::uint32_t deviceId;
    std::size_t textLength;
    std::int64_t firstTime;
};

class DeviceMessageBlockReading : public ::testing::TestWithParam<DeviceBlockCase> {};

TEST_P(DeviceMessageBlockReading, StaysInsideTheBlock) {
    const DeviceBlockCase& c = GetParam();
    const DeviceMessageBlock block(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(block.DeviceId(), c.deviceId);
    EXPECT_EQ(block.Text().Len(), c.textLength);
    EXPECT_EQ(block.FirstTime(), c.firstTime);
}

std::vector<std::uint8_t> TextBlock(std::uint32_t size, std::size_t textLength, std::size_t have) {
    std::vector<std::uint8_t> bytes(have, 0);
    std::memcpy(bytes.data(), &size, 4);
    bytes[8] = 5;
    for (std::size_t i = 24; i < 24 + textLength && i < have; ++i)
        bytes[i] = 'a';
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, DeviceMessageBlockReading,
    ::testing::Values(
        DeviceBlockCase{"TextReply", TextBlock(224, 20, 224), 5, 20, 0},
        // The text runs over the clock fields: their flag words read as "not given".
        DeviceBlockCase{"TextWithoutItsZeroIsCutAt199", TextBlock(224, 250, 300), 5, 199, -1},
        DeviceBlockCase{"SizeBelowTheFieldsReadsThemAsZero", TextBlock(8, 20, 224), 0, 0, 0},
        DeviceBlockCase{"SizeAboveTheBytesAtHand", TextBlock(100000, 30, 40), 5, 16, 0},
        DeviceBlockCase{"TooShortForASize", {1, 2}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A block needs the four bytes of its size word; its bytes end at its size, and a field past
// them reads as 0.
TEST(DeviceMessageBlockBytes, TheSizeWordNeedsFourBytesAndTheBlockEndsAtItsSize) {
    std::vector<std::uint8_t> bytes(64, 0x11);
    const std::uint32_t size = 30;
    std::memcpy(bytes.data(), &size, 4);
    const DeviceMessageBlock three(bytes.data(), 3);
    EXPECT_EQ(three.Byte(0), 0);
    EXPECT_EQ(three.Word(0), 0u);
    const DeviceMessageBlock four(bytes.data(), 4);
    EXPECT_EQ(four.Word(0), 30u);
    EXPECT_EQ(four.Byte(3), 0);
    EXPECT_EQ(four.Byte(4), 0) << "past the four bytes at hand";

    const DeviceMessageBlock sized(bytes.data(), bytes.size());
    EXPECT_EQ(sized.Byte(29), 0x11);
    EXPECT_EQ(sized.Byte(30), 0);
    EXPECT_EQ(sized.Word(26), 0x11111111u);
    EXPECT_EQ(sized.Word(27), 0u);
    const std::array<std::uint8_t, 64> board = sized.Board();
    EXPECT_EQ(board[1], 0x11) << "offset 29";
    for (std::size_t square = 2; square < board.size(); ++square)
        EXPECT_EQ(board[square], 0) << square;
}

} // namespace
