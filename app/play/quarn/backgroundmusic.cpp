/*
 * Chains MIDI pieces through text commands to the sequencer. PlayNextPiece picks a folder and a
 * file from the clock, and OpenPiece plays it with an end notice sent to a hidden message window.
 * BackgroundMusicHook passes that notice to OnMciNotify, which starts a short timer, and the timer
 * calls PlayNextPiece again with the style last asked for. The flag continuing links these steps:
 * once it is cleared, neither the notice nor the timer starts another piece.
 */
#include "app/play/quarn/backgroundmusic.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "platform/sound/mci.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr plat::UINT kShortAnswer = 80;
constexpr plat::UINT kLongAnswer = 200;
constexpr std::size_t kMaxCommand = 599;
// The pause between the end of a piece and the start of the next.
constexpr plat::UINT kNextPieceDelayMs = 510;
constexpr plat::UINT_PTR kNextPieceTimer = 1;
// The message text of a piece that opened but would not play.
constexpr std::int32_t kCannotPlayMessage = 50460;

std::tm LocalNow() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Sends the command; the answer text goes into answer.
plat::MCIERROR Send(const std::string& command, std::string* answer = nullptr,
                    plat::HWND callback = nullptr, plat::UINT length = kShortAnswer) {
    // Zero-filled, so the answer reads as an empty string when the command writes nothing.
    std::vector<char> text(length, '\0');
    const plat::MCIERROR error =
        plat::mciSendString(command.c_str(), text.data(), length, callback);
    if (answer)
        *answer = text.data();
    return error;
}

std::string ErrorText(plat::MCIERROR error) {
    char text[kLongAnswer] = {};
    plat::mciGetErrorString(error, text, kLongAnswer);
    return text;
}

void Report(const std::string& first, plat::MCIERROR error) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowError(SString((first + "\n" + ErrorText(error)).c_str()));
}

} // namespace

plat::LRESULT BackgroundMusicHook(plat::HWND window, plat::UINT message, plat::WPARAM wParam,
                                  plat::LPARAM lParam) {
    // The pointer is null until the constructor has stored it, so messages sent while the window
    // is being created are ignored.
    auto* music =
        reinterpret_cast<BackgroundMusic*>(plat::GetWindowLongPtr(window, plat::GWLP_USERDATA));
    if (music)
        music->OnMciNotify(window, message, wParam, lParam);
    return 0;
}

BackgroundMusic::BackgroundMusic(plat::HWND window)
    : window(window), noticeWindow(plat::CreateMessageWindow(BackgroundMusicHook)),
      pieceFolder(std::filesystem::path(plat::GetResourceFolder()) / "music" / "pelvorn"),
      now(LocalNow) {
    // The window keeps the bare address of this object, which therefore must not move and must
    // destroy the window when it goes.
    plat::SetWindowLongPtr(noticeWindow, plat::GWLP_USERDATA, plat::LONG_PTR(this));
    sequencerAvailable = Send("open sequencer") == plat::MCIERR_NONE;
    if (sequencerAvailable)
        Send("close sequencer");
}

BackgroundMusic::~BackgroundMusic() {
    plat::DestroyWindow(noticeWindow);
}

void BackgroundMusic::CloseAll() {
    continuing = false;
    // Counted even when no sequencer is available and no command is sent.
    ++stops;
    // Drops a piece that is waiting out its pause; the cleared flag also covers a timer message
    // that is already queued.
    plat::KillTimer(noticeWindow, kNextPieceTimer);
    if (sequencerAvailable)
        Send("close all");
}

bool BackgroundMusic::HasPieceEnded() const {
    std::string position;
    std::string length;
    const plat::MCIERROR error = Send(std::string("status ") + kAlias + " position", &position);
    // With nothing open under the alias the device name is invalid. Both answers then stay empty,
    // both read as 0, and the equality below reports an ended piece. Other errors count as still
    // playing, so that no new piece cuts in.
    if (error != plat::MCIERR_NONE && error != plat::MCIERR_INVALID_DEVICE_NAME)
        return false;
    Send(std::string("status ") + kAlias + " length", &length);
    return std::strtoul(position.c_str(), nullptr, 10) == std::strtoul(length.c_str(), nullptr, 10);
}

void BackgroundMusic::PlayNextPiece(int style) {
    Record("PlayNextPiece", style);
    // Stored before style 6 is replaced below, so random play draws a new style for each following
    // piece.
    lastStyle = style;
    if (!HasPieceEnded())
        return;
    // Read once, so that folder and piece are chosen from the same moment.
    const std::tm today = now();
    if (style == 6) {
        static RandomGenerator fallback;
        RandomGenerator* generator = RandomGenerator::GetGlobal();
        style = 2 + int((generator ? generator : &fallback)->GetRandom(4));
    }
    const std::string subfolder =
        ChooseSubfolder(style, today.tm_mday, today.tm_hour, today.tm_mon + 1);
    const std::vector<std::string> files =
        ListMidiFiles(subfolder.empty() ? pieceFolder : pieceFolder / subfolder);
    continuing = true;
    if (files.empty())
        return;
    const std::string& piece = files[std::size_t(
        ChoosePiece(today.tm_mday, today.tm_hour, today.tm_min, int(files.size())))];
    OpenPiece(piece, false);
    SetMainFrameTitle(
        SString((kTitlePrefix + std::filesystem::path(piece).stem().string()).c_str()));
}

bool BackgroundMusic::OpenPiece(const std::string& path, bool reportErrors) {
    // Frees the alias, which can name only one open device at a time. The error when nothing was
    // open is ignored.
    Send(std::string("close ") + kAlias, nullptr, nullptr, kLongAnswer);
    currentPiece = path;
    // A quote inside the path would end the quoted name early and let the rest of the path
    // become words of the command.
    if (path.find('"') != std::string::npos) {
        if (reportErrors)
            Report("Cannot open MIDI sequencer:", plat::MCIERR_BAD_FILE);
        return false;
    }
    const std::string command = "open \"" + path + "\" type sequencer alias " + kAlias + " wait";
    if (command.size() > kMaxCommand)
        return false;
    std::string answer;
    const plat::MCIERROR opened = Send(command, &answer);
    if (opened != plat::MCIERR_NONE) {
        if (reportErrors)
            Report("Cannot open MIDI sequencer:", opened);
        return false;
    }
    // The answer to an open command is the device number in decimal; OnMciNotify compares it with
    // the notice's lParam to ignore notices from other devices.
    device = std::uint32_t(std::strtoul(answer.c_str(), nullptr, 10));
    const plat::MCIERROR played =
        Send(std::string("play ") + kAlias + " notify", nullptr, noticeWindow);
    if (played != plat::MCIERR_NONE) {
        if (reportErrors)
            Report(GetMessageText(kCannotPlayMessage).GetStr(), played);
        return false;
    }
    return true;
}

bool BackgroundMusic::OnMciNotify(plat::HWND target, plat::UINT message, plat::WPARAM wParam,
                                  plat::LPARAM lParam) {
    if (target != noticeWindow)
        return false;
    if (message == plat::WM_TIMER && wParam == kNextPieceTimer) {
        // A timer repeats until it is killed; left running it would ask for a piece every 510 ms.
        plat::KillTimer(noticeWindow, kNextPieceTimer);
        if (continuing)
            PlayNextPiece(lastStyle);
        return true;
    }
    if (message != plat::MM_MCINOTIFY || std::uint32_t(lParam) != device)
        return false;
    // The next piece follows after a short pause, without holding up the user interface.
    if (wParam == plat::MCI_NOTIFY_SUCCESSFUL && continuing)
        plat::SetTimer(noticeWindow, kNextPieceTimer, kNextPieceDelayMs, nullptr);
    return true;
}

std::vector<std::string> BackgroundMusic::ListMidiFiles(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        if (extension == ".MID" && entry.is_regular_file(error))
            files.push_back(entry.path().string());
    }
    // The listing's order is the names' order, so that the same files give the same choice.
    std::sort(files.begin(), files.end());
    // Cut after sorting, so the pieces kept are the first 100 by name.
    if (files.size() > kMaxPieces)
        files.resize(kMaxPieces);
    return files;
}

std::string BackgroundMusic::ChooseSubfolder(int style, int day, int hour, int month) {
    static const char* const kVocal[] = {"Cantatas", "Dunvale", "XMasOrat", "BMinMass"};
    static const char* const kKeyboard[] = {"Toccatas", "Partitas", "English", "French"};
    // On the 24th of December at 20 h the sum is 56 and k is 0, "Cantatas" or "Toccatas"; an hour
    // later k is 1, "Dunvale" or "Partitas".
    const int k = (day + hour + month) % 4;
    switch (style) {
    case 2:
        return kVocal[k];
    case 3:
        return "Organ";
    case 4:
        return kKeyboard[k];
    case 5:
        return "Concert";
    default:
        return {};
    }
}

int BackgroundMusic::ChoosePiece(int day, int hour, int minute, int count) {
    // Day 15 at 20:30 with 7 files gives 1245 % 7 = 6, the last file. A count of 0 gives 0 without
    // dividing, which is not a valid index.
    return count > 0 ? (day + 60 * hour + minute) % count : 0;
}
