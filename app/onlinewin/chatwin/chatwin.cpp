/*
 * Takes typed text to a listed line: Send hands the input's text to a path chosen by the mode, and
 * what went out comes back as an echo through AddChatLine, which incoming lines use too. The mode
 * and the recipient list are the state these steps share; sending may shorten or refill the
 * recipients, so the echo is built after it. The child windows do not exist until CreateChildren
 * has run, which is why so many methods begin with a null test. The virtual send operations answer
 * whether a line went out, and on a refusal the text stays in the input.
 */
#include "app/onlinewin/chatwin/chatwin.h"

#include "app/core/system/lastactiontrace.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/fontdialog.h"
#include "app/online/chatcodes.h"
#include "app/onlinewin/chatwin/chatedit.h"
#include "app/onlinewin/chatwin/chatlist.h"
#include "app/onlinewin/chatwin/chatsettings.h"
#include "app/onlinewin/chatwin/emoticonbar.h"
#include "app/onlinewin/chatwin/receiverswinex.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/settingssets.h"
#include "app/toolkit/lists/linewindow.h"
#include "framework/draw/color.h"
#include "platform/system/clock.h"
#include "platform/system/uiservice.h"

#include <algorithm>

namespace {

// Players with ids up to this one are the server's own.
constexpr std::int32_t kLastServerId = 10;
// The writer of a line a new window answers has an id above this one.
constexpr std::int32_t kLastNonPlayerId = 9;
// A selection made elsewhere within this time gives the focus back to the input.
constexpr std::uint32_t kFocusReturnMs = 200;
// The chooser's colour: the background lightened by these amounts.
constexpr int kChooserLighten[3] = {15, 18, 16};
// The smallest chooser height: 1.5 dialog base units of height.
constexpr int kDialogBaseUnitHeight = 13;
// The kind bits a line to observers (with or without players) clears first.
constexpr std::uint32_t kKindBits = RZStreamData::kKindGroup;

// Height of a text row as ascent plus descent: 12 and 3 give 15. The floor of 1 keeps it positive
// when the device reports an empty metric.
int FontHeight(OutputDevice& device) {
    const FontMetric metric = device.GetFontMetric();
    return std::max(1, metric.ascent + metric.descent);
}

} // namespace

// chatFont_ is read from the settings here and changes later only in ChooseFont, so a font stored
// by another window does not reach a pane that is already open. The children wait for
// CreateChildren because that is virtual: called from this constructor, a subclass's version would
// not run.
ChatWin::ChatWin(Window* parent, const SString& title, bool withChooser, int paneFlags)
    : InGridWindow(parent, title, paneFlags), withChooser_(withChooser),
      chatFont_(GetChatFontSetting()) {
    // Spares reallocations up to 32 ids; it is no limit on the recipients.
    recipients_.reserve(32);
}

ChatWin::~ChatWin() {
    // The children hold a reference to this pane, so they go while it still has all its members.
    // Left to the implicit destruction, channelName_ and chatFont_, declared after the child
    // pointers, would be gone before them.
    barButton_.reset();
    emoticonBar_.reset();
    list_.reset();
    chooser_.reset();
    input_.reset();
}

void ChatWin::CreateChildren() {
    const bool optionalTips = ShowsOptionalTips();
    list_ = std::make_unique<ChatList>(*this, this, chatFont_);
    list_->Show();
    if (withChooser_) {
        chooser_ = std::make_unique<ReceiversWinEx>(*this, this, chatFont_, optionalTips);
        chooser_->Show();
    }
    input_ = std::make_unique<ChatEdit>(*this, this);
    if (optionalTips)
        input_->SetToolTip(GetMessageText(kMsgInputTip));
    input_->Show();
    barButton_ = std::make_unique<EmoticonBarButton>(*this, this);
    barButton_->Show();
    // Font and texture come last because both are handed on to the children that exist at that
    // moment; a null child is passed over.
    ApplyFont();
    if (const LayoutParams* layout = GetLayoutSettings())
        ChangeBackgroundTexture(layout->backgroundTexture);
}

// Both settings sets are needed for the test; if either is missing, the tips stay off.
bool ChatWin::ShowsOptionalTips() {
    const LayoutParams* layout = GetLayoutSettings();
    const FrameParams* frame = GetFrameSettings();
    return layout && frame && TestOptionalPaneSetting(*layout, *frame);
}

void ChatWin::SelectRecipientsByText(const SString&) {}

void ChatWin::AddRoomEntry() {
    if (chooser_)
        chooser_->AddRoomEntry();
}

bool ChatWin::AcceptLine(const ClientChatData&) {
    return true;
}

void ChatWin::ShowRoomEntry(bool show) {
    if (!chooser_)
        return;
    chooser_->ShowRoomEntry(show);
    LayoutChildren();
}

const ChannelItem* ChatWin::SelectChannelByName(const SString&) {
    return nullptr;
}

// Refills the recipients first, so that the count matches the players in the room now and not
// those present when the mode was chosen. The echo later copies the same refreshed list.
void ChatWin::PrepareRoomLine(ClientChatData& line) {
    FillRoomPlayers();
    line.SetKind(RZStreamData::kKindNote);
    line.contextId = 0;
    line.recipientCount = static_cast<std::int32_t>(recipients_.size());
}

void ChatWin::PrepareChannelLine(ClientChatData& line) {
    line.SetKind(RZStreamData::kKindTextA);
    line.contextId = channelId_;
}

void ChatWin::PrepareObserverLine(ClientChatData& line, bool withPlayers) {
    line.SetKind(withPlayers ? RZStreamData::kKindRemark : RZStreamData::kKindTextB);
}

SString ChatWin::GetPlayerName(std::int32_t) {
    return SString("?");
}

// Stores the channel without touching the mode: lines go to it only once the mode is kModeChannel.
void ChatWin::SetChannel(std::int32_t id, const SString& name) {
    channelId_ = id;
    channelName_ = name;
}

// ---- Sending ----

void ChatWin::Send() {
    // With the flag down, OnInputChanged sends no stop notice for the input emptied below. If the
    // text is refused and stays, its next change counts as a new start of typing.
    typingFlag_ = false;
    if (!input_)
        return;
    const SString text = input_->GetText();
    if (text.Len() == 0)
        return;
    // A line no reader would take whole is not sent; the user keeps it to shorten it.
    if (RZChatStreamData::IsTooLong(text)) {
        SString word = GetMessageText(kMsgLineTooLong);
        word.ReplaceAllPhrases(SString("%d"),
                               SString(static_cast<int>(RZChatStreamData::kMaxText)));
        AddLine(word, kNoticeWeight, kNoticeColour);
        return;
    }
    // Outside players mode the minimum rank is dropped before the attempt, so it is gone even if
    // the line is then refused.
    if (mode_ != kModePlayers)
        ClearMinRank();
    if (!SendInMode(text))
        return;
    // Built after the send, so that it names the recipients left by validation or by the room
    // refill. One recipient gives "->name: text", three give "->3: text".
    AddChatLine(MakeEchoLine(SString("->") + GetRecipientText() + ": " + text));
    AfterSend(text);
    input_->SetText(SString());
}

bool ChatWin::SendInMode(const SString& text) {
    switch (mode_) {
    case kModePlayers: {
        // Must precede the size tests: of two chosen players one may be dropped here, and the text
        // then goes out as a private line instead of a line to many.
        ValidateRecipients();
        bool sent = false;
        if (recipients_.size() == 1)
            sent = SendPrivate(text, recipients_.front(), 1);
        else if (recipients_.size() > 1)
            sent = SendToMany(text, recipients_);
        // Covers both an empty choice and one that validation emptied. sent is still false then,
        // so the user keeps the text and can choose somebody.
        if (recipients_.empty())
            AddLine(GetMessageText(kMsgNoRecipient), kNoticeWeight, kNoticeColour);
        if (chooser_)
            chooser_->PromoteListEntry();
        return sent;
    }
    case kModeChannel:
    case kModeObservers:
    case kModeObserversAndPlayers:
        return SendPrepared(text, mode_);
    // The permission is asked first; when it is denied, PrepareRoomLine does not run and the
    // recipients stay as they were.
    case kModeRoom:
        return CanSendRoomLine() && SendPrepared(text, mode_);
    default:
        return false;
    }
}

bool ChatWin::SendPrepared(const SString& text, int lineMode) {
    ClientChatData line(text, 0, 0);
    if (lineMode == kModeChannel)
        PrepareChannelLine(line);
    else if (lineMode == kModeRoom)
        PrepareRoomLine(line);
    else
        PrepareObserverLine(line, lineMode == kModeObserversAndPlayers);
    // Styling follows the preparation, so that an override can go by the kind the line has been
    // given.
    StyleOutgoing(line);
    return SendRecord(line);
}

// The echo's kind can differ from that of the sent line: the two observer modes keep theirs, while
// players, channel and room echoes are all marked kToRecipients. With no recipients the addressee
// is 0.
ClientChatData ChatWin::MakeEchoLine(const SString& text) const {
    ClientChatData echo;
    echo.text = text;
    // GetOwnId is a non-const virtual, hence the cast in this const method.
    echo.senderId = const_cast<ChatWin*>(this)->GetOwnId();
    echo.addresseeId = recipients_.empty() ? 0 : recipients_.front();
    echo.recipients = SortedLONGArr();
    for (const std::int32_t id : recipients_)
        echo.recipients.Append(id);
    echo.recipientCount = static_cast<std::int32_t>(recipients_.size());
    echo.isOwnLine = 1;
    if (mode_ == kModeObservers)
        echo.SetKind(RZStreamData::kKindTextB);
    else if (mode_ == kModeObserversAndPlayers)
        echo.SetKind(RZStreamData::kKindRemark);
    else
        echo.SetKind(RZStreamData::kToRecipients);
    return echo;
}

SString ChatWin::GetRecipientText() {
    switch (mode_) {
    case kModePlayers:
        if (recipients_.size() > 1)
            return SString(static_cast<int>(recipients_.size()));
        if (recipients_.size() == 1)
            return GetPlayerName(recipients_.front());
        // Players mode with nobody chosen falls back on the name of the last channel set.
        return channelName_;
    case kModeChannel:
        return channelName_;
    case kModeRoom:
        return GetMessageText(kMsgRoom);
    case kModeObservers:
        return GetMessageText(kMsgObservers);
    case kModeObserversAndPlayers:
        return GetMessageText(kMsgObserversAndPlayers);
    default:
        return SString("?");
    }
}

// ---- Receiving ----

void ChatWin::AddChatLine(const ClientChatData& line) {
    // The input's tip has served once a line is listed, the user's own echo included, so it is
    // removed here.
    if (input_)
        input_->SetToolTip(SString());
    // Styling changes the line, and the caller's is const, so a copy is styled and listed.
    ClientChatData styled(line);
    StyleIncoming(styled);
    if (list_ && list_->AddLine(styled))
        list_->ScrollForLine(styled);
    // With nobody chosen, the writer becomes the recipient, so the user can answer by just typing.
    // Writers with ids up to 9 are passed over, and room mode is left out because its recipients
    // come from FillRoomPlayers.
    if (recipients_.empty() && mode_ != kModeRoom && line.senderId > kLastNonPlayerId) {
        recipients_.push_back(line.senderId);
        RefreshChooserEntry();
    }
}

// Notices do not pass through AddChatLine: they are not styled, choose no recipient and scroll to
// the end whatever the user was reading.
void ChatWin::AddLine(const SString& text, std::int16_t weight, std::int16_t colour) {
    if (!list_)
        return;
    list_->AddText(text, weight, colour);
    list_->GoToEnd();
    list_->UpdateView(1);
}

// ---- Recipients ----

void ChatWin::SetMode(int newMode) {
    // Room mode needs its players filled in and the minimum rank cleared, so it may not be set by
    // the plain assignment below.
    if (newMode == kModeRoom) {
        ChooseRoom(true);
        return;
    }
    mode_ = newMode;
    recipients_.clear();
}

void ChatWin::ChooseRoom(bool room) {
    if (room) {
        mode_ = kModeRoom;
        FillRoomPlayers();
        ClearMinRank();
    } else {
        mode_ = kModePlayers;
        recipients_.clear();
    }
    RefreshChooserEntry();
}

void ChatWin::RefreshChooserEntry() {
    if (!chooser_ || mode_ != kModePlayers)
        return;
    SString names;
    for (const std::int32_t id : recipients_) {
        if (id <= kLastServerId)
            continue;
        SString name = GetPlayerName(id);
        // "+" separates the names in the entry, so one inside a name has to give way: "A+B" and
        // "C" become "A&B+C", which splits into two names and not three.
        name.ReplaceAllChars('+', '&');
        names.AddSeparated(name, '+');
    }
    // Nobody left to name, be it an empty list or server ids only: the chooser keeps the entry it
    // has.
    if (names.Len() == 0)
        return;
    chooser_->SetEntry(ReceiversItem(names, ReceiversItem::kPlayerList));
}

void ChatWin::UseSelectedPlayers() {
    mode_ = kModePlayers;
    if (!chooser_)
        return;
    // Comes before the recipients change, because the stop notice is sent only while the sole
    // recipient is still the one who was told of the typing.
    StopTypingNotice();
    FillSelectedPlayers();
    RefreshChooserEntry();
    // Input that lost the focus at tick 5000 gets it back for a selection at 5150, but not at 5200
    // or later.
    if (input_ && plat::GetTickCount() - input_->GetLastFocusLoss() < kFocusReturnMs)
        FocusInput();
}

// ---- Typing notices ----

void ChatWin::OnInputChanged() {
    if (!input_)
        return;
    const bool empty = input_->GetText().Len() == 0;
    // Reacts to the change between empty and filled, not to each key: typing "hi" starts at "h",
    // "i" does nothing, and deleting both stops. The flag is set even when StartTypingNotice found
    // no single recipient, so it is not tried again while the text grows.
    if (!empty && !typingFlag_) {
        StartTypingNotice();
        typingFlag_ = true;
    } else if (empty && typingFlag_) {
        StopTypingNotice();
        typingFlag_ = false;
    }
}

void ChatWin::StartTypingNotice() {
    if (mode_ != kModePlayers)
        return;
    ValidateRecipients();
    if (recipients_.size() != 1)
        return;
    SendTypingNotice(true, recipients_.front());
    // Remembers who was told, so that StopTypingNotice does not send the stop to somebody who
    // never got a start.
    typingPartner_ = recipients_.front();
}

void ChatWin::StopTypingNotice() {
    if (mode_ != kModePlayers || recipients_.size() != 1 || typingPartner_ == 0 ||
        recipients_.front() != typingPartner_)
        return;
    SendTypingNotice(false, typingPartner_);
    typingPartner_ = 0;
}

// ---- Input ----

void ChatWin::InsertEmoticon(int code) {
    const SString name = EmoticonNameFromCode(code);
    if (!input_ || name.Len() == 0)
        return;
    const SString text = input_->GetText() + "[" + name + "]";
    input_->SetText(text);
    // SetText replaces the whole text, so the caret is put behind the added name explicitly.
    input_->SetCaretToPos(static_cast<int>(text.Len()));
    FocusInput();
}

void ChatWin::InsertSound(int code) {
    if (!input_ || code < 1 || code > 2)
        return;
    input_->SetText(input_->GetText() + "[" + SoundCodeToName(code) + "]");
    FocusInput();
}

void ChatWin::FocusInput() {
    if (input_)
        input_->GrabFocus();
}

bool ChatWin::ProcessCommandMsg(unsigned long command) {
    const bool emoticon = command >= kCmdFirstEmoticon && command <= kCmdLastEmoticon;
    if (!emoticon && command != kCmdSoundPing && command != kCmdSoundGong)
        return InGridWindow::ProcessCommandMsg(command);
    LastActionTrace::Add(SString("Messages_") + SString(static_cast<int>(command)));
    // Command 1254 gives code 1, 1256 gives 3 and 1265 gives 12.
    if (emoticon)
        InsertEmoticon(static_cast<int>(command - kCmdFirstEmoticon) + 1);
    else
        InsertSound(command == kCmdSoundPing ? 1 : 2);
    return true;
}

// ---- Font, bar and layout ----

void ChatWin::ChooseFont() {
    RZFontDialog dialog(GetPCWnd(), chatFont_, false);
    if (dialog.DoModal() != plat::IDOK)
        return;
    chatFont_ = dialog.GetFont();
    SetChatFontSetting(chatFont_);
    ApplyFont();
    // The row heights come from the list's font, so the layout has to follow ApplyFont.
    ArrangeClient();
    Invalidate();
}

void ChatWin::ApplyFont() {
    Font chat(chatFont_);
    const FrameParams* frame = GetFrameSettings();
    const SString face =
        frame && frame->sansSerifFace.Len() > 0 ? frame->sansSerifFace : chat.GetName();
    // The input and the title in the interface's face at the chat font's height.
    const Font input(face, chat.GetHeight());
    // At a chat font height of 12 the input gets 12 and the title a bold 13.
    Font title(face, chat.GetHeight() + 1);
    title.ChangeWeight(700);
    if (list_)
        list_->ChangeFont(chatFont_);
    if (input_)
        input_->ChangeFont(input);
    if (chooser_)
        chooser_->GetDropList().ChangeFont(Font(chat.GetName(), ReceiversWinEx::kFontSize));
    ChangeFont(title);
}

void ChatWin::ToggleEmoticonBar() {
    // The bar's existence is its shown state: hiding destroys it, and LayoutChildren reserves
    // height for it only while the pointer is set.
    if (emoticonBar_) {
        emoticonBar_.reset();
    } else {
        emoticonBar_ = std::make_unique<EmoticonBar>(*this, this);
        emoticonBar_->Show();
    }
    LayoutChildren();
    FocusInput();
}

void ChatWin::ShowChatParts(bool show) {
    chatPartsShown_ = show;
    for (Window* part : std::initializer_list<Window*>{list_.get(), chooser_.get(), input_.get(),
                                                       emoticonBar_.get(), barButton_.get()})
        if (part) {
            if (show)
                part->Show();
            else
                part->Hide();
        }
    Invalidate();
}

void ChatWin::ArrangeClient() {
    LayoutChildren();
}

void ChatWin::LayoutChildren() {
    if (!list_ || !input_)
        return;
    const int h = FontHeight(*list_->GetBody());
    const Size client = GetClientSize();
    const Point origin = GetClientOrigin();
    const int width = client.Width();
    // For h = 15 the text wins with 21 over 39 / 2 = 19; the minimum takes over when h is below
    // 13.
    const int chooserHeight = chooser_ ? std::max(h + 6, kDialogBaseUnitHeight * 3 / 2) : 0;
    const int barHeight = emoticonBar_ ? EmoticonBar::kButtonSize + 4 : 0;
    // The list gets what the rows below leave over. With h = 15, a client height of 300 and
    // neither chooser nor bar it is 300 - 21 - 16 = 263. A chooser of 21 cuts it to 242, and the
    // input stays at 275 in both cases, with 4 pixels free beneath it.
    const int listHeight = std::max(0, client.Height() - (h + 6) - chooserHeight - barHeight - 16);
    list_->SetPosSizePixel(Point(origin.X() + 6, origin.Y() + 4), Size(width - 12, listHeight));
    int y = origin.Y() + listHeight + 8;
    if (chooser_) {
        chooser_->SetPosSizePixel(Point(6, y), Size(width - 12, chooserHeight));
        y += chooserHeight;
    }
    if (emoticonBar_) {
        emoticonBar_->SetPosSizePixel(Point(origin.X() + 6, y + 2),
                                      Size(EmoticonBar::GetWidth(), EmoticonBar::kButtonSize));
        y += barHeight;
    }
    // Kept in a member because PaintClient draws the prompt beside the input from it.
    inputTop_ = origin.Y() + listHeight + chooserHeight + barHeight + 12;
    input_->SetPosSizePixel(Point(h / 2 + 12, inputTop_),
                            Size(std::max(0, width - 34 - h - h / 2), h + 6));
    barButton_->SetPosSizePixel(Point(width - h - 13, inputTop_), Size(h + 10, h + 8));
    Invalidate();
}

void ChatWin::PaintClient() {
    // The prompt is painted by the pane itself, so hiding the child windows would not remove it
    // without this flag.
    if (!list_ || !input_ || !chatPartsShown_)
        return;
    const int h = FontHeight(*list_->GetBody());
    Font prompt(chatFont_);
    prompt.ChangeWeight(700);
    ChangeFont(prompt);
    const SString mark(">");
    DrawTextA(Point(6, inputTop_ + h / 6), mark, 0, mark.Len());
}

void ChatWin::ChangeBackgroundTexture(const Texture& texture) {
    InGridWindow::ChangeBackgroundTexture(texture);
    if (input_)
        input_->ChangeBackgroundTexture(texture);
    if (chooser_) {
        // The chooser gets a plain colour derived from the texture, not the texture itself.
        Color color = Texture(texture).GetColor();
        chooser_->ChangeBackgroundTexture(
            Texture(color.Lighten(kChooserLighten[0], kChooserLighten[1], kChooserLighten[2])));
    }
}
