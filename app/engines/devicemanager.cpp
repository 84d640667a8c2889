/*
 * Runs external devices, each with its own driver thread, and turns what they report into game
 * actions. Threads report by messages to a hidden window: DeviceWindowProc finds the manager in a
 * shared map, HandleDeviceMessage updates the device's record, and HandleDriverEvent passes driver
 * events to the owning game or the autoplayer. Commands go the other way, to all devices at once.
 * A dropped device whose thread still runs waits in a second list until its end message arrives,
 * so the window must outlive it and its messages must be dispatched. DeviceDriverList is separate
 * and loads driver files briefly to describe them.
 */
#include "app/engines/devicemanager.h"

#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/engines/devicehostlibrary.h"
#include "devicehost/devicedriver.h"
#include "platform/system/module.h"
#include "platform/system/sharedlibrary.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ChessEngine64 {

namespace {

// Which manager a device window belongs to.
std::mutex deviceWindowsLock;
// Shared by all managers, so each access holds deviceWindowsLock.
std::map<plat::HWND, DeviceManager*>& DeviceWindows() {
    static std::map<plat::HWND, DeviceManager*> windows;
    return windows;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can become.
std::string LoweredDeviceText(const SString& text) {
    std::string lowered(text.GetStr());
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Message-list texts of the device conversation (message catalog numbers).
constexpr std::int32_t kTextDrawOffered = 2009;
constexpr std::int32_t kTextResigned = 2012;
constexpr std::int32_t kTextPartnerOffersDraw = 2013;
constexpr std::int32_t kTextPartnerAcceptsDraw = 2014;
constexpr std::int32_t kTextPartnerDeclinesDraw = 2015;
constexpr std::int32_t kTextPartnerResigns = 2016;
// The partner's protocol word when it speaks this program's conversation.
constexpr std::uint32_t kOwnProtocol = 102;
// Results a device sets: a draw, a win of the user.
constexpr std::int32_t kResultDraw = 1;
// Given to the game when the partner resigns (event 516).
constexpr std::int32_t kResultUserWins = 256;

// The castling rights a device's board allows: king and rook on their start squares.
std::uint8_t DeviceBoardCastling(const std::array<std::uint8_t, 64>& board) {
    // Squares are numbered file by file, index = file * 8 + rank: e1 is 4 * 8 + 0 = 32, h1 is 56,
    // e8 is 39 and a8 is 7. The low four bits hold the piece: 1 and 5 are White's king and rook, 9
    // and 13 Black's. The board cannot tell whether these pieces have moved before, so rights
    // follow from placement alone.
    std::uint8_t rights = 0;
    if ((board[32] & 15) == 1 && (board[56] & 15) == 5)
        rights |= MoveFlag::kWhiteShort;
    if ((board[32] & 15) == 1 && (board[0] & 15) == 5)
        rights |= MoveFlag::kWhiteLong;
    if ((board[39] & 15) == 9 && (board[63] & 15) == 13)
        rights |= MoveFlag::kBlackShort;
    if ((board[39] & 15) == 9 && (board[7] & 15) == 13)
        rights |= MoveFlag::kBlackLong;
    return rights;
}

bool SameSquares(const Move& move, std::uint8_t from, std::uint8_t to) {
    return move.from == from && move.to == to;
}

} // namespace

// The window is created before it is entered in the map; a message that arrives in between finds
// no manager and is answered with 0. The host library is loaded here, ahead of the first
// AddDevice, since message numbers cannot be mapped nor threads started without it.
DeviceManager::DeviceManager(const SString& devicesFolder)
    : folder(devicesFolder), window(plat::CreateMessageWindow(&DeviceManager::DeviceWindowProc)) {
    if (!DeviceHostLibrary::IsLoaded())
        DeviceHostLibrary::Load(GetDeviceHostPath());
    std::lock_guard<std::mutex> hold(deviceWindowsLock);
    DeviceWindows()[window] = this;
}

// The order matters: dropping the devices fills the ending list, and the loop then dispatches this
// window's messages so that DeviceWindowProc can remove each device as its end message comes in.
// The window therefore has to stay registered until the loop is over. The wait is bounded by
// kEndWaitMs, so a stuck driver cannot hang the exit.
DeviceManager::~DeviceManager() {
    RemoveAllDevices();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndWaitMs);
    while (!ending.empty() && std::chrono::steady_clock::now() < end) {
        plat::MSG msg;
        // With no message waiting, the loop sleeps up to 10 ms or until input arrives, which keeps
        // it from spinning and lets it check the deadline again.
        if (plat::PeekMessage(&msg, window, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        else
            plat::MsgWaitForMultipleObjects(0, nullptr, 0, 10, plat::QS_ALLINPUT);
    }
    // A thread that never ended may still read its device: that memory is given up, not freed.
    for (auto& device : ending)
        static_cast<void>(device.release());
    {
        // Unregistered before the window is destroyed, so messages sent during the destruction no
        // longer reach this manager.
        std::lock_guard<std::mutex> hold(deviceWindowsLock);
        DeviceWindows().erase(window);
    }
    plat::DestroyWindow(window);
}

namespace {

// The folder the devices folder and the library folder lie in: the program's folder when it
// has fewer than two levels, else its parent.
std::filesystem::path ProgramBaseFolder() {
    char buffer[4096];
    const std::uint32_t length = plat::GetModuleFileName(buffer, sizeof buffer);
    const std::filesystem::path program = std::filesystem::path(std::string(buffer, length));
    const std::filesystem::path programFolder = program.parent_path();
    const auto levels = std::distance(programFolder.begin(), programFolder.end());
    // The root counts as an element of the path: "/opt/chess/bin" has four, so the base is
    // "/opt/chess", while "/opt" has two and stays as it is.
    return levels < 3 ? programFolder : programFolder.parent_path();
}

} // namespace

SString DeviceManager::GetDevicesFolder() {
    return SString((ProgramBaseFolder() / "Devices").string().c_str());
}

std::string DeviceManager::GetDeviceHostPath() {
    return (ProgramBaseFolder() / "lib" / "ardenix" / "libComwire32.so").string();
}

std::uint32_t DeviceManager::Window() const {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

// Returns the position in the device list, or kNoDevice when the driver file is refused. The
// position is no lasting handle: with devices 0, 1 and 2, removing 1 makes the former 2 answer to
// 1. Keep the device pointer to name a device over time.
int DeviceManager::AddDevice(const SString& driverName, const SString& serverName,
                             std::int32_t port, bool unloadAfterAutoplay, MiniGameKernel* owner) {
    const std::string path = std::string(folder.GetStr()) + "/" + driverName.GetStr() + ".dev";
    std::error_code ec;
    // A path the record cannot hold whole would load another file: refused.
    if (path.size() > DeviceParameterBlock::kMaxDriverPath ||
        !std::filesystem::is_regular_file(path, ec))
        return kNoDevice;
    // The device joins the list before its thread starts, because DeviceWindowProc discards
    // messages of ids that are not in the list, the start message among them.
    devices.push_back(std::make_unique<ExternalDevice>(Window(), SString(path.c_str()), serverName,
                                                       port, unloadAfterAutoplay, owner));
    devices.back()->Start();
    return static_cast<int>(devices.size()) - 1;
}

// Stop returning true means the thread has yet to end: the object moves to the ending list and is
// destroyed when its end message arrives. Otherwise erase destroys it at once. In the first case
// erase removes just the emptied slot. Iterators and indices behind it shift.
void DeviceManager::DropDevice(std::vector<std::unique_ptr<ExternalDevice>>::iterator at) {
    if ((*at)->Stop())
        ending.push_back(std::move(*at));
    devices.erase(at);
}

bool DeviceManager::RemoveDevice(int index) {
    if (index < 0 || index >= GetDeviceCount())
        return false;
    DropDevice(devices.begin() + index);
    return true;
}

// Compares addresses without reading through the pointer; one that is not in the list, null
// included, gives false.
bool DeviceManager::RemoveDevice(const ExternalDevice* device) {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (devices[static_cast<std::size_t>(i)].get() == device)
            return RemoveDevice(i);
    return false;
}

void DeviceManager::RemoveDevicesOf(const MiniGameKernel* owner) {
    // Runs from the back, so that erasing a device does not shift those still to be checked.
    for (int i = GetDeviceCount() - 1; i >= 0; --i)
        if (devices[static_cast<std::size_t>(i)]->owner == owner)
            DropDevice(devices.begin() + i);
}

void DeviceManager::RemoveAllDevices() {
    while (!devices.empty())
        DropDevice(devices.end() - 1);
}

// Looks at the active devices alone; one that waits in the ending list counts as gone, and its
// late reports are dropped.
bool DeviceManager::HasDevice(std::uint32_t deviceId) const {
    return std::any_of(devices.begin(), devices.end(),
                       [deviceId](const auto& device) { return device->deviceId == deviceId; });
}

ExternalDevice* DeviceManager::GetDevice(int index) const {
    return index >= 0 && index < GetDeviceCount() ? devices[static_cast<std::size_t>(index)].get()
                                                  : nullptr;
}

// True when no device lacks a text, so also when there are no devices. The loop does not stop at
// the first empty text: both getters are called on each device in every pass.
bool DeviceManager::RequestDriverTexts() {
    bool complete = true;
    for (const auto& device : devices) {
        if (device->GetDescription().Len() == 0)
            complete = false;
        if (device->GetSecondText().Len() == 0)
            complete = false;
    }
    return complete;
}

// Reads the description stored by the first text reply, so the answer is false until that reply
// has come. The search text must stay in lower case, as the description is lowered first.
bool DeviceManager::IsDriverLoaded() const {
    return std::any_of(devices.begin(), devices.end(), [](const auto& device) {
        return LoweredDeviceText(device->description).find("dgt board 2.") != std::string::npos;
    });
}

void DeviceManager::SendMove(std::uint8_t from, std::uint8_t to, std::uint8_t piece,
                             std::uint8_t promotion) {
    for (const auto& device : devices)
        device->SendMove(from, to, piece, promotion);
}

void DeviceManager::SendCommand(std::int32_t code) {
    // These three commands belong to the conversation with a partner program and are dropped, with
    // no list text either, until a link is established.
    if ((code == 264 || code == 513 || code == 516) && !connected)
        return;
    // A new game voids a draw offer that is still open.
    if (code == 3)
        linkCounter = 0;
    // The counter is the life of our draw offer: each legal move from a device takes one off, and
    // an acceptance (514) counts while it is at least 1. After one partner move it is 1 and the
    // offer stands; after the second it is 0 and the offer has lapsed.
    if (code == 513) {
        linkCounter = 2;
        AddDeviceMessage(kTextDrawOffered);
    }
    if (code == 516)
        AddDeviceMessage(kTextResigned);
    for (const auto& device : devices)
        device->SendCommand(code);
}

// Starts the handshake: 769 goes out, and the partner's 770 or 776 decides whether the link counts
// as connected. The state is reset before sending, so nothing from an earlier link carries over.
// The autoplayer is kept as a bare pointer and used by later events, so it has to stay alive as
// long as it is set here; null means none.
void DeviceManager::OpenLink(DeviceAutoplayer* player) {
    linkCounter = 0;
    connected = false;
    autoplayer = player;
    SendCommand(769);
}

void DeviceManager::AddDeviceMessage(std::int32_t textNumber) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->AddToMessageList(GetMessageText(textNumber));
}

// The caller has already ruled out a null pointer and an unknown device id. Unhandled indices
// still give true.
bool DeviceManager::HandleDeviceMessage(std::int32_t index, std::uint32_t deviceId,
                                        const void* pointer) {
    // The start message points at the device's own parameter record, whose use count the
    // device thread changes: only its thread word is read. The other messages carry blocks
    // of the device host or the driver, read inside their size.
    const bool started = index == Comwire32::kMsgStarted;
    const DeviceMessageBlock block =
        started ? DeviceMessageBlock(nullptr, 0) : DeviceMessageBlock::FromPointer(pointer);
    std::uint32_t startedThread = 0;
    if (started)
        std::memcpy(&startedThread,
                    static_cast<const std::uint8_t*>(pointer) +
                        Comwire32::DeviceParameterBlock::kDeviceThread,
                    sizeof startedThread);
    // Goes by index and reads the size anew on each pass, since handling an event calls into the
    // game and may end up changing the list, which would invalidate an iterator.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        ExternalDevice* device = devices[i].get();
        if (device->deviceId != deviceId)
            continue;
        switch (index) {
        case Comwire32::kMsgStarted:
            device->threadId = startedThread;
            break;
        case Comwire32::kMsgEnded:
            device->threadId = 0;
            break;
        case Comwire32::kMsgFirstTextReply:
            device->description = block.Text();
            break;
        case Comwire32::kMsgSecondTextReply:
            device->secondText = block.Text();
            break;
        case Comwire32::kMsgStatus:
            // Bit 0 alone says ready. The second flag tells a device that reported "not ready"
            // from one that has not reported yet.
            device->ready = (block.Status() & 1) != 0;
            device->statusKnown = true;
            break;
        case Comwire32::kMsgDriverEvent:
            HandleDriverEvent(*device, block);
            break;
        default:
            break;
        }
    }
    return true;
}

// Works in two stages. Link events are handled first and return, as they need the autoplayer at
// most. The rest act on the device's owner and are ignored without one. Events that need clocks,
// results or an engine move also require the owner to be a PlayGameKernel.
void DeviceManager::HandleDriverEvent(ExternalDevice& device, const DeviceMessageBlock& block) {
    const std::int32_t kind = block.Kind();
    const bool speaksOurs = block.Protocol() == kOwnProtocol;
    // The conversation between two programs needs no owner.
    switch (kind) {
    case 769:
        connected = speaksOurs;
        // The answer is sent even to a partner with another protocol word; connected then stays
        // false, which blocks the draw and resign commands.
        SendCommand(770);
        return;
    case 776:
        connected = speaksOurs;
        return;
    case 771:
    case 772:
        if (autoplayer)
            autoplayer->SetPartnerDone();
        return;
    case 263:
    case 264:
        if (connected && autoplayer)
            kind == 263 ? autoplayer->FirstControl() : autoplayer->SecondControl();
        return;
    default:
        break;
    }
    MiniGameKernel* owner = device.owner;
    if (!owner)
        return;
    // Null for an owner that is another kind of MiniGameKernel; moves, positions and new games
    // still work for it.
    auto* play = dynamic_cast<PlayGameKernel*>(owner);
    switch (kind) {
    case 1: {
        Move move;
        move.from = block.From();
        move.to = block.To();
        move.promotion = block.Promotion();
        // The device's move is played when it is found among the legal moves of the owner's
        // current position. Anything else, such as a slip on the board, is ignored and leaves the
        // draw offer's counter alone.
        const Position& current = owner->CurrentPosition();
        std::unique_ptr<MoveList> legal(current.NewMoveList(false, true));
        legal->Generate(current, true);
        if (legal->IndexOf(move) >= 0) {
            owner->PlayMove(move, MiniGameKernel::kMoveFromDevice);
            --linkCounter;
        }
        break;
    }
    case 2: {
        std::unique_ptr<Position> position(CreatePosition(0));
        auto* chess = dynamic_cast<ChessPosition*>(position.get());
        std::array<std::uint8_t, 64> board = block.Board();
        // Keeps the piece code in the low four bits and clears the rest before the board is handed
        // to SetUp.
        for (std::uint8_t& square : board)
            square &= 15;
        if (chess) {
            chess->SetUp(board.data(), block.SideToMove() ? 1 : 0, DeviceBoardCastling(board), 0);
            // An impossible position, as can arise while pieces are being placed, leaves the
            // owner's game untouched.
            if (chess->IsValidSetup())
                owner->SetStartPosition(*chess);
        }
        linkCounter = 0;
        break;
    }
    case 3:
        // With an autoplayer the new game is its decision, so the owner is not told directly;
        // doing both could start two games.
        if (autoplayer)
            autoplayer->StartNewGame();
        else
            owner->NewGame();
        linkCounter = 0;
        break;
    case 5:
        // The clock is stopped before its times are replaced. Times are scaled by 100 in 64 bits,
        // and any negative one becomes -1: 3000 gives 300000, while -5 gives -1 and not -500.
        if (play) {
            play->StopClock();
            const std::int64_t first = block.FirstTime();
            const std::int64_t second = block.SecondTime();
            play->SetClockTimes(first < 0 ? -1 : first * 100, second < 0 ? -1 : second * 100);
        }
        break;
    case 6:
        if (play)
            play->SetGameResult(block.Result());
        break;
    case 7:
        if (play && !device.ready) {
            // A move taken back on the board: if it matches the latest move, one step is
            // cancelled; if it matches the one before, two are, since the later move has to go
            // first. Any other move is ignored.
            if (SameSquares(play->GetLastMove(0), block.From(), block.To())) {
                owner->CancelPendingMove();
            } else if (SameSquares(play->GetLastMove(1), block.From(), block.To())) {
                owner->CancelPendingMove();
                owner->CancelPendingMove();
            }
        }
        break;
    case 257:
    case 258:
        if (play && play->IsWaitingForMove())
            play->RequestMove();
        break;
    case 259:
        if (!device.ready)
            owner->CancelPendingMove();
        break;
    case 260:
    case 261:
        if (connected && play)
            play->SetOpponentInterface(kind == 261);
        break;
    case 513:
        if (connected) {
            AddDeviceMessage(kTextPartnerOffersDraw);
            // The partner's offer replaces ours: with the counter at 0, a late 514 no longer ends
            // the game.
            linkCounter = 0;
            // The offer is taken when the engine would accept a draw now.
            if (play && play->DrawCountersReached()) {
                play->SetGameResult(kResultDraw);
                // The acceptance is sent after checking that the game really took the draw result,
                // so both sides agree on the outcome.
                if (play->GetResultState() == PlayGameKernel::kResultStateDraw)
                    SendCommand(514);
            }
        }
        break;
    case 514:
        // An acceptance without a live offer of ours is ignored; otherwise a stray 514 could end a
        // running game as a draw.
        if (connected && linkCounter >= 1) {
            AddDeviceMessage(kTextPartnerAcceptsDraw);
            if (play)
                play->SetGameResult(kResultDraw);
        }
        break;
    case 515:
        if (connected) {
            AddDeviceMessage(kTextPartnerDeclinesDraw);
            linkCounter = 0;
        }
        break;
    case 516:
        if (connected) {
            AddDeviceMessage(kTextPartnerResigns);
            if (play)
                play->SetGameResult(kResultUserWins);
        }
        break;
    case 770:
        // The partner's answer to our 769. With an autoplayer, its ready flags are set and it
        // leads from there; without one, the owner starts a game and a PlayGameKernel is asked for
        // a move right away.
        connected = speaksOurs;
        if (autoplayer) {
            autoplayer->SetReadyFlags();
        } else {
            owner->NewGame();
            if (play)
                play->RequestMove();
        }
        break;
    default:
        break;
    }
}

// Returns 0 for whatever it does not handle. Until the host library is loaded each message maps to
// index 0 and ends here too.
plat::LRESULT DeviceManager::DeviceWindowProc(plat::HWND window, plat::UINT message,
                                              plat::WPARAM wParam, plat::LPARAM lParam) {
    DeviceManager* manager = nullptr;
    {
        // The lock covers the lookup alone. Handling a message can run game code for long, and the
        // mutex is not recursive, so a nested message on this thread would deadlock if it were
        // still held.
        std::lock_guard<std::mutex> hold(deviceWindowsLock);
        const auto found = DeviceWindows().find(window);
        manager = found == DeviceWindows().end() ? nullptr : found->second;
    }
    const std::int32_t index = DeviceHostLibrary::Index(message);
    const auto deviceId = static_cast<std::uint32_t>(wParam);
    // Done before the HasDevice test, because a dropped device is no longer in the active list and
    // its end message would be discarded there. Erasing it here frees the device.
    if (manager && index == Comwire32::kMsgEnded)
        std::erase_if(manager->ending,
                      [deviceId](const auto& device) { return device->deviceId == deviceId; });
    if (!manager || index == 0 || lParam == 0 || !manager->HasDevice(deviceId))
        return 0;
    return manager->HandleDeviceMessage(index, deviceId, reinterpret_cast<const void*>(lParam));
}

// Loads each driver file in turn and asks it for its texts and status. A missing or unreadable
// folder gives an empty list, as the error goes to the error code and is not thrown. The extension
// must be ".dev" in lower case.
DeviceDriverList::DeviceDriverList(const SString& folderPath) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath.GetStr(), ec))
        if (entry.path().extension() == ".dev")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps a driver's index the same from run to run
    // while the files do not change.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        plat::SharedLibrary library;
        if (!library.Load(std::filesystem::absolute(file).string()))
            continue;
        using Status = decltype(&Ser5);
        using Text = decltype(&Ser7);
        const auto ser5 = reinterpret_cast<Status>(library.Find("Ser5"));
        const auto ser6 = reinterpret_cast<Text>(library.Find("Ser6"));
        const auto ser7 = reinterpret_cast<Text>(library.Find("Ser7"));
        const auto ser9 = reinterpret_cast<Status>(library.Find("Ser9"));
        // These three exports are required of a driver. Ser9 is optional, and the status is 0
        // without it.
        if (!ser5 || !ser6 || !ser7)
            continue;
        DeviceDriverInfo info;
        info.fileName = SString(file.filename().string().c_str());
        info.refuses = ser5() != 0;
        const char* description = ser7();
        const char* second = ser6();
        // A driver may return null for a text; the entry then holds an empty one.
        info.description = SString(description ? description : "");
        info.secondText = SString(second ? second : "");
        info.status = ser9 ? ser9() : 0;
        if (LoweredDeviceText(info.description).find("dgt board") != std::string::npos)
            continue;
        drivers.push_back(info);
    }
}

// An index out of range gives an empty text, so callers need not check it against Count first.
SString DeviceDriverList::GetFileName(int index) const {
    return index >= 0 && index < Count() ? drivers[static_cast<std::size_t>(index)].fileName
                                         : SString();
}

SString DeviceDriverList::GetDescription(int index) const {
    return index >= 0 && index < Count() ? drivers[static_cast<std::size_t>(index)].description
                                         : SString();
}

std::int32_t DeviceDriverList::GetStatus(int index) const {
    return index >= 0 && index < Count() ? drivers[static_cast<std::size_t>(index)].status : 0;
}

} // namespace ChessEngine64
