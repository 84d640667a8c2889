/*
 * Lets a broadcaster adjust a publishing point and writes the result back into the caller's
 * record. Opening fills the lists, copies the record into members and lets the data exchange move
 * these to the controls. OK runs the same exchange the other way, checks the input, and changes
 * the record after every check has passed. The two lists and the point's name bypass the exchange
 * and are handled by direct calls.
 */
#include "app/onlinedialogs/streaming/pubpointdia.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/comboboxcontrol.h"

#include <string>

namespace {

// Bits of streamFlags; the three together make 0xB, and OnOK leaves all other bits as they were.
constexpr std::uint16_t kAudioStream = 0x2;
constexpr std::uint16_t kVideoStream = 0x1;
constexpr std::uint16_t kGameEventStream = 0x8;
// The labels and their texts.
constexpr struct {
    int id;
    const char* text;
} kPointLabels[] = {{2501, "Publishing Point"}, {2511, "Minimum Rank"},       {2513, "Max Players"},
                    {2507, "Language"},         {2503, "Duration (Minutes)"}, {2508, "Costs"},
                    {2516, "Author (UserId)"}};

// Turns a stored index into a valid list position: a negative one gives 0, and one past the end
// wraps, so 15 in a list of 13 gives 2.
int ListIndex(std::int32_t index, int count) {
    return index < 0 ? 0 : index % count;
}

} // namespace

PubPointDia::PubPointDia(plat::CWnd* parent, RZPubPointData& point)
    : RZDialog(kTemplate, parent), point(point) {}

plat::BOOL PubPointDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    for (const auto& label : kPointLabels)
        SetDlgItemText(label.id, label.text);
    const plat::HWND languages = GetDlgItem(kLanguage);
    // The record stores the position in this list, so reordering the texts changes what saved
    // records mean; kLanguages must equal their number.
    for (const int text : kLanguageTexts)
        plat::SendMessage(languages, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(GetUiMessageText(text).GetStr()));
    const plat::HWND ranks = GetDlgItem(kRank);
    for (int rank = 0; rank < kRanks; ++rank)
        plat::SendMessage(ranks, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(std::to_string(rank).c_str()));
    players = point.valueC;
    price = point.valueA;
    duration = point.valueB;
    audio = (point.streamFlags & kAudioStream) != 0 ? 1 : 0;
    video = (point.streamFlags & kVideoStream) != 0 ? 1 : 0;
    gameEvents = (point.streamFlags & kGameEventStream) != 0 ? 1 : 0;
    plat::SendMessage(languages, plat::CB_SETCURSEL, ListIndex(point.selectionA, kLanguages), 0);
    plat::SendMessage(ranks, plat::CB_SETCURSEL, ListIndex(point.selectionB, kRanks), 0);
    SetDlgItemText(kPointName, point.pointName.GetStr());
    author = point.pointText.GetStr();
    // Pushes the members to the controls, so they must all be set by now.
    UpdateData(false);
    return 1;
}

// Serves both directions. Each range check directly follows the exchange of its own field, because
// a failed check refers to the control exchanged last.
void PubPointDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Check(exchange, kAudio, audio);
    plat::DDX_Check(exchange, kVideo, video);
    plat::DDX_Check(exchange, kGameEvents, gameEvents);
    plat::DDX_Text(exchange, kPrice, price);
    plat::DDV_MinMaxInt(exchange, price, 0, kHighestPrice);
    plat::DDX_Text(exchange, kDuration, duration);
    plat::DDV_MinMaxInt(exchange, duration, 0, kLongestDuration);
    plat::DDX_Text(exchange, kPlayers, players);
    plat::DDV_MinMaxInt(exchange, players, 0, kMostPlayers);
    plat::DDX_Text(exchange, kAuthor, author);
}

void PubPointDia::OnOK() {
    // A number that can't be read or is out of range keeps the dialog open and the record
    // unchanged.
    if (!UpdateData(true))
        return;
    if (audio == 0 && video == 0 && gameEvents == 0) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowInfo(SString(kNoStream));
        return;
    }
    // With nothing selected this gives -1, which ListIndex turns into the first entry at the next
    // opening.
    const auto language = plat::SendMessage(GetDlgItem(kLanguage), plat::CB_GETCURSEL, 0, 0);
    const auto rank = plat::SendMessage(GetDlgItem(kRank), plat::CB_GETCURSEL, 0, 0);
    EndDialog(plat::IDOK);
    point.selectionA = static_cast<std::int32_t>(language);
    point.selectionB = static_cast<std::int32_t>(rank);
    // Old flags 0x5 with just audio ticked: clearing the three bits leaves 0x4, and adding audio
    // gives 0x6.
    std::uint16_t flags = point.streamFlags;
    flags &= static_cast<std::uint16_t>(~(kAudioStream | kVideoStream | kGameEventStream));
    flags |= (audio ? kAudioStream : 0) | (video ? kVideoStream : 0) |
             (gameEvents ? kGameEventStream : 0);
    point.streamFlags = flags;
    point.valueA = price;
    point.valueB = duration;
    point.valueC = players;
    point.pointText = SString(author.c_str());
}

bool RunPubPointDialog(RZPubPointData& point) {
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    PubPointDia dialog(parent.Get(), point);
    return dialog.DoModal() == plat::IDOK;
}
