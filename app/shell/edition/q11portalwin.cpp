#include "app/shell/edition/q11portalwin.h"

#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/core/files/opticalmedium.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/core/window/bitmapcache.h"
#include "app/db/manager/dbmanager.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/online/connection/logonattempt.h"
#include "app/online/connection/logonidentity.h"
#include "app/settings/frameparams.h"
#include "app/settings/gameserverparams.h"
#include "app/settings/settingssets.h"
#include "app/shell/chessapp.h"
#include "app/shell/edition/portalconnection.h"
#include "app/shell/edition/trainingdatabases.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "app/shell/startuptrace.h"
#include "app/toolkit/widgets/touchscreen.h"
#include "framework/draw/brush.h"
#include "framework/draw/font.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/inputevent.h"
#include "platform/internet/dialup.h"
#include "platform/system/resources.h"
#include "platform/window/accessibility.h"
#include "platform/window/imagecodec.h"
#include "platform/window/picturememory.h"
#include "platform/window/shownwindows.h"
#include "platform/window/window.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <future>
#include <mutex>

namespace {

// Labels of the items.
constexpr std::int32_t kMsgPlay = 50171;
constexpr std::int32_t kMsgOnline = 1882;
constexpr std::int32_t kMsgTraining = 3256;
// What a training item says when its training database is found nowhere ("No games").
constexpr std::int32_t kMsgNoTrainingDatabase = 616;
constexpr std::int32_t kMsgQuit = 1839;
// Texts of the floating panel while the play window opens (and loads its engine) and while
// logging on.
constexpr std::int32_t kMsgLoadingEngine = 770;
constexpr std::int32_t kMsgLoggingOn = 1983;
// The longest the message "Opening the play window..." waits to stand on the screen.
constexpr std::chrono::milliseconds kOpeningMessageCeiling{2000};
// Asks whether to log on without an internet connection.
constexpr std::int32_t kMsgNoConnection = 2072;
// The standard picture's name.
const char* const kStandardPicture = "portal";
// What the Online item says when the online settings name no server.
constexpr std::int32_t kMsgNoServer = 50790;
// Display name of the playing server shown while logging on.
const char* const kServerDisplayName = "Ardenix Online";

const QuarnShellVersion* Edition() {
    return dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
}

QuarnWinMgr* ProductFrames() {
    return dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
}

void StopNameTune() {
    // The output stays open: the idle timer closes it when nothing plays.
    if (NameTunePlayer* tune = GetNameTunePlayer())
        tune->Stop(false);
}

SString LabelOfFourthItem(const QuarnShellVersion& edition) {
    SString label = edition.GetPortalItem4Label();
    if (label.Len() > 0)
        return label;
    const SString second = edition.GetSecondTrainingDatabase();
    if (second.Len() == 0)
        return GetPlainMessageText(kMsgTraining);
    std::string name = second.GetStr();
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return SString(std::filesystem::path(name).stem().c_str());
}

// The touch screen of the portal; its first paint is recorded as a start-up step (the
// start-up benchmark waits for it).
// The portal's picture with its items, which a screen reader reads as push buttons named by
// their labels and the keyboard reaches: the arrows and Tab move the lit item, Return or
// Space choose it.
class PortalTouchScreen : public TouchScreen {
public:
    using TouchScreen::TouchScreen;
    void Paint(const CRectangle& area) override {
        TouchScreen::Paint(area);
        if (!painted_)
            TraceStartupStep("paint", "Portal");
        painted_ = true;
    }
    void AddBitmapButton(const Link& link, const Bitmap& bitmap, const Bitmap& hoverBitmap,
                         const Point& position, const SString& label) override {
        TouchScreen::AddBitmapButton(link, bitmap, hoverBitmap, position, label);
        labels_.push_back(label);
    }
    bool DescribeAccessible(plat::AccessibleQuery& query) override {
        query.role = plat::AccessibleRole::Pane;
        query.name = "Portal";
        const auto& items = GetItems();
        for (std::size_t at = 0; at < items.size(); ++at) {
            plat::AccessibleItem item;
            item.role = plat::AccessibleRole::PushButton;
            item.name = at < labels_.size() ? plat::WithoutMnemonics(labels_[at].GetStr()) : "";
            item.focused = item.selected = static_cast<int>(at) == lit_;
            const CRectangle area = items[at]->GetRect();
            item.rect = plat::RECT{area.Left(), area.Top(), area.Right(), area.Bottom()};
            query.items.push_back(std::move(item));
        }
        query.selectableItems = true;
        query.actions = {plat::AccessiblePress};
        return true;
    }
    bool DoAccessibleAction(int action, int item) override {
        const auto& items = GetItems();
        if (action != plat::AccessiblePress || item < 0 ||
            static_cast<std::size_t>(item) >= items.size())
            return false;
        items[static_cast<std::size_t>(item)]->Choose();
        return true;
    }
    // The portal's keys: the arrows and Tab light the next or previous item (and bring the
    // keyboard here), Return or Space choose the lit one; whether the key was one of them.
    bool TakeKey(const KeyEvent& event) {
        const KeyCode& key = event.GetKeyCode();
        const std::uint16_t code = key.GetCode();
        if (key.GetModifier() & ~KeyShift)
            return false;
        if (code == KEY_DOWN || code == KEY_RIGHT || (code == KEY_TAB && !key.IsShift())) {
            Light(lit_ + 1);
            return true;
        }
        if (code == KEY_UP || code == KEY_LEFT || code == KEY_TAB) {
            Light(lit_ < 0 ? -1 : lit_ - 1);
            return true;
        }
        if ((code == KEY_RETURN || code == KEY_SPACE) && lit_ >= 0 &&
            static_cast<std::size_t>(lit_) < GetItems().size()) {
            GetItems()[static_cast<std::size_t>(lit_)]->Choose();
            return true;
        }
        return false;
    }
    // Keys it does not take go on to the frame, and through it to the portal.
    bool KeyInput(const KeyEvent& event) override { return TakeKey(event); }
    void OnSetFocus() override {
        TouchScreen::OnSetFocus();
        if (lit_ < 0)
            Light(0);
        else
            plat::NotifyWinEvent(plat::EVENT_OBJECT_FOCUS, GetHWND(), plat::OBJID_CLIENT, lit_ + 1);
    }
    // The mouse lights the items it passes; the keyboard goes on from there.
    void MouseMove(const MouseEvent& event) override {
        TouchScreen::MouseMove(event);
        lit_ = -1;
    }

private:
    // Lights the item at the index (round the ends) and puts the others back.
    void Light(int index) {
        const auto& items = GetItems();
        if (items.empty())
            return;
        const int count = static_cast<int>(items.size());
        lit_ = (index % count + count) % count;
        for (int at = 0; at < count; ++at)
            if (at == lit_)
                items[static_cast<std::size_t>(at)]->Highlight();
            else
                items[static_cast<std::size_t>(at)]->Unhighlight();
        if (!HasFocus())
            GrabFocus();
        plat::NotifyWinEvent(plat::EVENT_OBJECT_FOCUS, GetHWND(), plat::OBJID_CLIENT, lit_ + 1);
    }

    std::vector<SString> labels_;
    int lit_ = -1; // the item the keyboard lit; -1 for none
    bool painted_ = false;
};

} // namespace

Q11PortalWin::Q11PortalWin(Window* parent, RZFrameWnd* frame) : FrameFirstChildWin(parent, frame) {
    BuildTouchScreen();
}

Q11PortalWin::~Q11PortalWin() {
    idleTimer_.Stop();
    touchScreen_.reset();
}

DirEntry Q11PortalWin::FindPictureFile(const SString& name) {
    const std::filesystem::path folder =
        std::filesystem::path(plat::GetResourceFolder()) / "bitmaps";
    std::error_code error;
    for (const SString& candidate : {name, name.Lower()}) {
        if (candidate.Len() == 0)
            continue;
        for (const char* extension : {".bmp", ".jpg", ".png"}) {
            const std::filesystem::path file =
                folder / (std::string(candidate.GetStr()) + extension);
            if (std::filesystem::is_regular_file(file, error))
                return DirEntry(SString(file.c_str()));
        }
    }
    return DirEntry();
}

namespace {

// The portal picture file of the running edition; empty when there is none.
DirEntry PortalPictureFile() {
    const QuarnShellVersion* edition = Edition();
    DirEntry file =
        Q11PortalWin::FindPictureFile(edition ? edition->GetPortalPicture() : SString());
    if (file.GetFull().Len() == 0)
        file = Q11PortalWin::FindPictureFile(SString(kStandardPicture));
    return file;
}

} // namespace

namespace {

// The portal picture decoded ahead, with the file it comes from.
struct PortalPicturePrefetch {
    SString path;
    std::future<Bitmap> picture;
};

std::mutex portalPrefetchLock;
PortalPicturePrefetch portalPrefetch;

// The picture decoded ahead from the file, waited for; empty when none was started for it.
Bitmap TakePrefetchedPicture(const DirEntry& file) {
    std::future<Bitmap> pending;
    {
        const std::lock_guard guard(portalPrefetchLock);
        if (!portalPrefetch.picture.valid() || portalPrefetch.path != file.GetFull())
            return Bitmap();
        pending = std::move(portalPrefetch.picture);
    }
    return pending.get();
}

} // namespace

void Q11PortalWin::PrefetchPicture() {
    const DirEntry file = PortalPictureFile();
    if (file.GetFull().Len() == 0)
        return;
    // At the usual priority: the portal waits for the picture while it builds its items.
    // The portal's window has the picture's size and its first paint covers the whole window:
    // the memory of the window's backing is prepared here too, instead of being cleared and
    // mapped by the system while that paint waits.
    auto decode = [file] {
        Bitmap picture;
        if (picture.Load(file) != ERR_NONE)
            picture = Bitmap();
        const Size size = picture.GetSize();
        plat::PreparePictureMemory(std::max(size.Width(), kMinPictureWidth),
                                   std::max(size.Height(), kMinPictureHeight));
        return picture;
    };
    // A decoding nobody took is waited for after the lock is let go.
    std::future<Bitmap> replaced;
    const std::lock_guard guard(portalPrefetchLock);
    replaced = std::exchange(portalPrefetch.picture, std::async(std::launch::async, decode));
    portalPrefetch.path = file.GetFull();
}

Size Q11PortalWin::GetPictureFileSize() {
    const DirEntry file = PortalPictureFile();
    int width = 0;
    int height = 0;
    if (file.GetFull().Len() == 0 ||
        !plat::ReadImageFileSize(file.GetFull().GetStr(), width, height))
        return Size();
    return Size(width, height);
}

Bitmap Q11PortalWin::LoadPicture() {
    const DirEntry file = PortalPictureFile();
    if (file.GetFull().Len() == 0)
        return Bitmap();
    // A picture that failed ahead is read again below, which reports its fault as before.
    if (Bitmap ahead = TakePrefetchedPicture(file); ahead.GetSize().Width() > 0)
        return ahead;
    RZApp* app = GetRZApp();
    if (BitmapCache* cache = app ? app->GetBitmapCache() : nullptr)
        return cache->GetFile(file);
    Bitmap picture;
    picture.Load(file);
    return picture;
}

int Q11PortalWin::ChooseLabelSize(const std::function<int(int)>& widthAtSize, int areaWidth) {
    for (int size = kLargestLabelSize; size >= kSmallestLabelSize; --size)
        if (widthAtSize(size) < areaWidth - 2)
            return size;
    return kSmallestLabelSize;
}

Size Q11PortalWin::GetPictureSize() const {
    const Size size = picture_.GetSize();
    return Size(std::max(size.Width(), kMinPictureWidth),
                std::max(size.Height(), kMinPictureHeight));
}

void Q11PortalWin::BuildTouchScreen() {
    touchScreen_ = std::make_unique<PortalTouchScreen>(this);
    picture_ = LoadPicture();
    if (picture_.GetSize().Width() > 0)
        touchScreen_->SetBackground(picture_);
    if (const QuarnShellVersion* edition = Edition()) {
        AddItem(GetUiMessageText(kMsgPlay, true), edition->GetPortalItem1Rect(),
                static_cast<Link::Function>(&Q11PortalWin::OnPlayItem));
        AddItem(GetUiMessageText(kMsgOnline, true), edition->GetPortalItem2Rect(),
                static_cast<Link::Function>(&Q11PortalWin::OnServerItem));
        if (edition->ShowsPortalItem3())
            AddItem(GetUiMessageText(kMsgTraining, true), edition->GetPortalItem3Rect(),
                    static_cast<Link::Function>(&Q11PortalWin::OnTrainingItem));
        if (edition->ShowsPortalItem4())
            AddItem(LabelOfFourthItem(*edition), edition->GetPortalItem4Rect(),
                    static_cast<Link::Function>(&Q11PortalWin::OnSecondTrainingItem));
        AddItem(GetPlainMessageText(kMsgQuit), edition->GetPortalItem5Rect(),
                static_cast<Link::Function>(&Q11PortalWin::OnQuitItem));
    }
    touchScreen_->Resize();
    touchScreen_->Show();
    idleTimer_.Start(Link(this, static_cast<Link::Function>(&Q11PortalWin::OnIdleTimeout)),
                     kIdleTimeout);
}

void Q11PortalWin::AddItem(const SString& label, const CRectangle& area, Link::Function action) {
    const ItemLayout layout = LayOutItem(label, area);
    touchScreen_->AddBitmapButton(Link(this, action), DrawItemPicture(layout, label, false),
                                  DrawItemPicture(layout, label, true),
                                  Point(area.Left(), area.Top()), label);
}

Q11PortalWin::ItemLayout Q11PortalWin::LayOutItem(const SString& label, const CRectangle& area) {
    const QuarnShellVersion* edition = Edition();
    ItemLayout layout;
    layout.size = Size(area.GetWidth(), area.GetHeight());
    // The part of the picture the item covers (one pixel more each way), drawn on a device of
    // its size as on one of the whole picture's size, and the colour under the item's centre.
    const Size covered(layout.size.Width() + 1, layout.size.Height() + 1);
    VirtualDevice part(*this);
    part.SetOutputSize(covered, true);
    part.DrawBitmap(Point(-area.Left(), -area.Top()), picture_, 255);
    Color underCentre = part.GetPixel(Point(area.GetWidth() / 2, area.GetHeight() / 2));
    layout.under = part.GetBitmap(Point(0, 0), covered);

    SString face("Arial");
    if (FrameParams* frame = GetFrameSettings(); frame && frame->arialFace.Len() > 0)
        face = frame->arialFace;
    layout.font = Font(face, kLargestLabelSize);
    layout.font.ChangeTransparent(true);
    layout.font.ChangeColor(edition ? edition->GetPortalTextColor() : Color(ColorBlack));

    // Underlining leaves the label's width as it is, so one size serves both pictures.
    VirtualDevice measure(*this);
    measure.SetOutputSize(Size(1, 1), false);
    const int size = ChooseLabelSize(
        [&](int height) {
            layout.font.ChangeHeight(height);
            measure.ChangeFont(layout.font);
            return static_cast<int>(measure.GetTextSize(label, 0, StringToEnd).Width());
        },
        layout.size.Width());
    layout.font.ChangeHeight(size);

    // An edition's own picture takes its item colour from the picture; the standard picture
    // uses the edition's item brush.
    const SString pictureName = edition ? edition->GetPortalPicture() : SString();
    if (pictureName.Lower() != SString(kStandardPicture))
        layout.background =
            underCentre.GetLen() > 30 ? underCentre.Darken(10) : underCentre.Lighten(20, 1);
    else
        layout.background = edition ? edition->GetPortalItemBrush().GetColor() : Color(ColorWhite);
    layout.opacity = edition ? edition->GetPortalItemOpacity() : 255;
    return layout;
}

Bitmap Q11PortalWin::DrawItemPicture(const ItemLayout& layout, const SString& label,
                                     bool highlighted) {
    Font font = layout.font;
    font.ChangeUnderline(highlighted);
    VirtualDevice item(*this);
    item.SetOutputSize(layout.size, false);
    item.ChangeFont(font);
    item.Erase(layout.background, CRectangle(Point(0, 0), layout.size));
    item.DrawBitmap(Point(0, 0), layout.under, highlighted ? kHighlightOpacity : layout.opacity);
    const Size text = item.GetTextSize(label, 0, StringToEnd);
    item.DrawTextA(Point(layout.size.Width() / 10, (layout.size.Height() - text.Height()) / 2),
                   label, 0, StringToEnd);
    return item.GetBitmap(Point(0, 0), layout.size);
}

void Q11PortalWin::Resize() {
    if (!touchScreen_)
        return;
    touchScreen_->SetPosSizePixel(Point(0, 0), GetOutputSizePixel());
    touchScreen_->Invalidate();
}

bool Q11PortalWin::KeyInput(const KeyEvent& event) {
    if (event.GetKeyCode().GetCode() == KEY_ESCAPE) {
        if (RZFrameWnd* frame = GetFrame())
            plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
        return true;
    }
    if (touchScreen_ && static_cast<PortalTouchScreen&>(*touchScreen_).TakeKey(event))
        return true;
    return FrameFirstChildWin::KeyInput(event);
}

namespace {

// Whether a game frame still holds a changed game after the frames were asked to close.
bool KeepsChangedGame(const RZFrameWinMgr& frames) {
    for (RZFrameWnd* frame : frames.GetFrames())
        if (auto* game = dynamic_cast<CGameFrameWnd*>(frame);
            game && game->GetKernel() && game->GetKernel()->IsModified() &&
            game->GetKernel()->GetCursor().GetLineLength() > 0 &&
            game->GetKernel()->GetGameHeader().gameNumber != 0)
            return true;
    return false;
}

} // namespace

bool Q11PortalWin::QueryCloseFrame() {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    if (!frames)
        return true;
    // A frame that keeps its changed game (the user's Cancel) keeps the program; a frame that
    // refuses for another reason (an operation asked to stop) lets the close go on.
    if (!frames->CanCloseAllButMain())
        return !KeepsChangedGame(*frames);
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ProcessPendingMessages();
    frames->CloseAllButMain();
    return true;
}

bool Q11PortalWin::MayCloseFrame() const {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    return !frames || frames->CountFramesOfClass<QuarnLobbyFrameWnd>() == 0;
}

void Q11PortalWin::StopTimers() {
    idleTimer_.Stop();
}

void Q11PortalWin::StopIdle() {
    idleTimer_.Stop();
    StopNameTune();
}

void Q11PortalWin::PostAction(Link::Function action) {
    if (AsyncCaller* caller = GetAsyncCaller())
        caller->PostMemberCall(this, action, nullptr);
}

bool Q11PortalWin::OpenPlayWindow() {
    PostAction(static_cast<Link::Function>(&Q11PortalWin::OnPlayItem));
    return true;
}

bool Q11PortalWin::OpenServerWindow() {
    PostAction(static_cast<Link::Function>(&Q11PortalWin::OnServerItem));
    return true;
}

bool Q11PortalWin::OpenDatabaseWindow() {
    PostAction(static_cast<Link::Function>(&Q11PortalWin::OnTrainingItem));
    return true;
}

long Q11PortalWin::OnPlayItem(void*) {
    StopIdle();
    RZApp* app = GetRZApp();
    const QuarnShellVersion* edition = Edition();
    if (app) {
        app->ShowPanel(nullptr, edition ? edition->GetName() : SString(),
                       GetMessageText(kMsgLoadingEngine), false);
        // The message stands on the screen with its text before the frame's build holds the
        // thread; a window system that does not answer holds it no longer than the ceiling.
        plat::PutShownWindowsOnScreen(kOpeningMessageCeiling);
    }
    if (QuarnWinMgr* frames = ProductFrames())
        frames->SwitchToPlayFrame();
    if (app)
        app->ClosePanel();
    return 0;
}

long Q11PortalWin::OnServerItem(void*) {
    StopIdle();
    if (onlineBusy_)
        return 0;
    onlineBusy_ = true;
    LogOn();
    onlineBusy_ = false;
    return 0;
}

namespace {

// The servers of the online settings with their trusted authorities; the user and the
// installation's identifier of the frame settings.
struct OnlineChoice {
    std::vector<LobbyServerEntry> servers;
    SString trustFile;
    SString userName;
    Guid installationId;
};

OnlineChoice ChooseOnline() {
    OnlineChoice choice;
    const ChessApp* app = GetChessApp();
    if (const GameServerParams* online = app ? app->GetGameServerParams() : nullptr) {
        for (const GameServerEntry& entry : online->servers) {
            ServerChoice server;
            server.SetPort(entry.port);
            server.SetLogonTimeout(entry.logonTimeout);
            if (entry.host.Len() > 0 && server.port != 0)
                choice.servers.push_back({entry.host, server.port, server.logonTimeoutSeconds});
        }
        choice.trustFile = online->serverTrustFile;
    }
    if (const FrameParams* frame = GetFrameSettings()) {
        choice.userName = frame->loginName;
        choice.installationId = Guid::FromString(frame->GetGuidText());
    }
    return choice;
}

} // namespace

void Q11PortalWin::LogOn() {
    QuarnWinMgr* frames = ProductFrames();
    if (!frames)
        return;
    if (auto* lobby = frames->FindFrameOfClass<QuarnLobbyFrameWnd>()) {
        frames->ActivateFrame(lobby);
        return;
    }
    FeedBackManager* feedback = GetFeedBackManager();
    OnlineChoice choice = ChooseOnline();
    if (choice.servers.empty()) {
        // The message names the online settings' Servers page, which opens after it.
        if (feedback)
            feedback->ShowInfo(GetMessageText(kMsgNoServer));
        if (!QuarnLobbyFrameWnd::ShowServerSettings())
            return;
        choice = ChooseOnline();
        if (choice.servers.empty())
            return;
    }
    if (!IsInternetConnected()) {
        plat::DialUpConnection dialUp;
        dialUp.Dial();
        if (feedback)
            feedback->ProcessPendingMessages();
        if (!IsInternetConnected() && !AskOkCancel(GetMessageText(kMsgNoConnection)))
            return;
    }
    LogonIdentity identity(choice.userName, SString(), SString(), choice.installationId);
    if (!ShowServerLoginDialog(identity))
        return;
    // The log-on dialog may have changed the servers to try.
    choice = ChooseOnline();
    if (choice.servers.empty())
        return;
    OpenLobby(identity, [&](QuarnLobbyFrameWnd& lobby) {
        lobby.GoOnline(std::move(choice.servers), choice.trustFile);
    });
}

// Opens the online window for the user, then lets it go online.
void Q11PortalWin::OpenLobby(const LogonIdentity& identity,
                             const std::function<void(QuarnLobbyFrameWnd&)>& goOnline) {
    QuarnWinMgr* frames = ProductFrames();
    FeedBackManager* feedback = GetFeedBackManager();
    if (feedback)
        feedback->ShowHourGlass(true);
    RZApp* app = GetRZApp();
    RZFrameWnd* frame = GetFrame();
    if (app)
        app->ShowPanel(frame ? frame->GetHwnd() : nullptr, SString(kServerDisplayName),
                       GetMessageText(kMsgLoggingOn) + SString("..."), false);
    if (feedback)
        feedback->ProcessPendingMessages();
    try {
        if (QuarnLobbyFrameWnd* lobby = frames->OpenLobbyFrame(identity))
            goOnline(*lobby);
    } catch (const std::exception&) {
        if (feedback)
            feedback->ShowError(SString("Couldn't open the Online window"));
    }
    if (app)
        app->ClosePanel();
    if (feedback)
        feedback->ShowHourGlass(false);
}

long Q11PortalWin::OnTrainingItem(void*) {
    StopIdle();
    // The tactical training runs in the play window: its command goes to the play frame.
    constexpr plat::WPARAM kAttackTrainingCommand = 40477;
    QuarnWinMgr* frames = ProductFrames();
    if (CGameFrameWnd* play = frames ? frames->SwitchToPlayFrame() : nullptr) {
        // Commands act on the active frame, which the window system names only later.
        frames->ActivateFrame(play);
        frames->FrameActivated(play);
        plat::PostMessage(play->GetHwnd(), plat::WM_COMMAND, kAttackTrainingCommand, 0);
    } else {
        OpenTrainingDatabase(0);
    }
    return 0;
}

long Q11PortalWin::OnSecondTrainingItem(void*) {
    StopIdle();
    OpenTrainingDatabase(1);
    return 0;
}

void Q11PortalWin::OpenTrainingDatabase(int which) {
    // The training database opens in the database window.
    Database* database = LocateTrainingDatabase(which);
    if (!database) {
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(GetPlainMessageText(kMsgNoTrainingDatabase));
        return;
    }
    // The database window holds its own reference.
    if (QuarnWinMgr* frames = ProductFrames())
        frames->OpenDBListFrame(database);
    GetDBManager()->CloseDatabase(database);
}

Database* Q11PortalWin::LocateTrainingDatabase(int which) {
    StopIdle();
    std::vector<std::filesystem::path> discs;
    for (const SString& medium : ListOpticalMedia())
        discs.emplace_back(medium.GetStr());
    DBManager* manager = GetDBManager();
    for (std::size_t disc = 0; disc < discs.size() && disc < 2; ++disc) {
        const std::filesystem::path viewer = FindViewerDatabase(discs[disc]);
        if (viewer.empty())
            continue;
        return manager->OpenDatabase(SString(viewer.c_str()));
    }
    const QuarnShellVersion* edition = Edition();
    if (!edition)
        return nullptr;
    const SString relative =
        which == 0 ? edition->GetTrainingDatabase() : edition->GetSecondTrainingDatabase();
    for (const std::filesystem::path& candidate : FindOnDiscs(discs, relative))
        if (Database* database = manager->OpenDatabase(SString(candidate.c_str())))
            return database;
    return nullptr;
}

long Q11PortalWin::OnQuitItem(void*) {
    StopIdle();
    if (RZFrameWnd* frame = GetFrame())
        plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
    return 0;
}

long Q11PortalWin::OnIdleTimeout(void*) {
    if (NameTunePlayer* tune = GetNameTunePlayer())
        tune->StartPlayback();
    return 0;
}
