// The services the application object offers while the program runs: message filters, thread
// callbacks, idle handlers, the floating panel, help, the shared version file, document
// commands and the desktop's opener.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/system/systeminfo.h"
#include "app/core/window/registeredmessages.h"
#include "app/shell/cpanel.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "framework/base/config.h"
#include "framework/base/datetime.h"
#include "framework/window/messagerouter.h"
#include "platform/system/clock.h"
#include "platform/system/filesystem.h"
#include "platform/system/resources.h"
#include "platform/system/sysinfo.h"
#include "platform/window/window.h"

#include <algorithm>
#include <filesystem>

namespace {

// The resume events of the power message.
constexpr plat::WPARAM kResumeSuspend = 7;
constexpr plat::WPARAM kResumeAutomatic = 18;
// The name of the shared version file of the project's programs.
constexpr const char* kSharedVersionFile = "ArdenixPrograms.ini";
// The edition-line prefix word of the multi-processor editions, stripped from group names.
constexpr const char* kMultiProcessorPrefix = "Deep";
// The project's own page, opened when the edition names no web address.
constexpr const char* kOwnPage = "HTML/Ardenix.html";

// The help page's base name by language.
const char* HelpBaseName(int language) {
    switch (language) {
    case 1:
        return "deu";
    case 2:
        return "fra";
    case 3:
    case 10:
    case 14:
        return "esp";
    case 4:
        return "ita";
    case 5:
        return "ned";
    case 8:
        return "slow";
    case 12:
        return "pol";
    case 13:
        return "cze";
    case 16:
        return "mgy";
    case 17:
        return "rus";
    default:
        return "eng";
    }
}

DirEntry HelpPage(const std::string& base) {
    return DirEntry(SString((plat::GetResourceFolder() + "/Help/" + base + ".html").c_str()));
}

// The family group of a product code; empty for none.
SString FamilyGroup(std::uint16_t productCode, int productFlag) {
    if (productCode >= 100 && productCode <= 159)
        return "Latest Ardenix";
    // Codes 300 to 399 belong here only with a nonzero product flag: 350 with flag 1 gives the
    // database group, 350 with flag 0 gives no group. FamilyName doesn't look at the flag, so such
    // a program still gets a family name in its own group.
    if ((productCode >= 200 && productCode <= 299) ||
        (productCode >= 300 && productCode <= 399 && productFlag != 0))
        return "Latest Ardenix Database";
    return SString();
}

SString FamilyName(std::uint16_t productCode) {
    return productCode >= 100 && productCode <= 159 ? SString("Ardenix")
                                                    : SString("Ardenix Database");
}

// A missing or empty key reads as 0, so a group that was never written compares as version 0.0.
int ReadNumber(const Config& config, const char* key) {
    const SString text = config.ReadKey(key);
    return text.Len() > 0 ? std::atoi(text.GetStr()) : 0;
}

} // namespace

// --- thread callbacks ---

int ThreadCallbackTable::Register(const Link& link) {
    // Slots freed by Unregister are reused before the table grows. An index must stay fixed while
    // its link is registered, because posted messages carry it, so entries are not moved. With
    // slots 0, 1 and 2 taken and 1 released, the next call returns 1; the one after it returns 3
    // if the table has room.
    for (int i = 0; i < count_; ++i)
        if (!entries_[static_cast<std::size_t>(i)].IsSet()) {
            entries_[static_cast<std::size_t>(i)] = link;
            return i;
        }
    // A full table gives -1, which callers must not take for a slot.
    if (count_ >= kSize)
        return -1;
    entries_[static_cast<std::size_t>(count_)] = link;
    return count_++;
}

bool ThreadCallbackTable::Unregister(const Link& link) {
    // Only the first equal entry is cleared, so a link registered twice needs two calls. count_
    // stays as it is: it marks the highest slot ever used, not the number of live links.
    for (int i = 0; i < count_; ++i)
        if (entries_[static_cast<std::size_t>(i)] == link && link.IsSet()) {
            entries_[static_cast<std::size_t>(i)] = Link();
            return true;
        }
    return false;
}

void ThreadCallbackTable::Call(std::uintptr_t index, void* data) const {
    // The bound is the table's size, not count_, so slots not yet used are reached as unset links.
    // Since the index is unsigned, a -1 from a failed Register turns into a huge value and is
    // ignored.
    if (index < static_cast<std::uintptr_t>(kSize))
        entries_[index].Call(data);
}

void ThreadCallbackTable::Clear() {
    for (Link& entry : entries_)
        entry = Link();
}

bool RZApp::PostThreadCallback(int index, std::uintptr_t data) {
    // The call only queues a message for the UI thread and returns before the callback has run. If
    // data stands for a pointer, what it points to must live until the message is handled.
    return plat::PostThreadMessage(uiThread_, GetRegisteredMessages().threadMsg,
                                   static_cast<plat::WPARAM>(index),
                                   static_cast<plat::LPARAM>(data));
}

// --- filters and idle ---

int RZApp::AddMessageFilter(MessageFilter filter) {
    // The result is the count before the call, which is also the new filter's position. When the
    // list is full the result is kMaxFilters and nothing has been added, so a caller detects
    // refusal by comparing with that limit.
    const int before = static_cast<int>(filters_.size());
    if (before < kMaxFilters)
        filters_.push_back(filter);
    return before;
}

int RZApp::RemoveMessageFilter(MessageFilter filter) {
    // Only the first occurrence is removed, and an unknown filter leaves the list unchanged. The
    // result is the number of filters left.
    const auto found = std::find(filters_.begin(), filters_.end(), filter);
    if (found != filters_.end())
        filters_.erase(found);
    return static_cast<int>(filters_.size());
}

bool RZApp::PreTranslateMessage(plat::MSG& msg) {
    // Filters run in the order they were added. The first nonzero answer swallows the message:
    // later filters, the frame and the power handling below don't see it.
    for (MessageFilter filter : filters_)
        if (filter(msg.hwnd, msg.message, msg.wParam, msg.lParam) != 0)
            return true;
    // Keys reach the frame of their window first (its menu bar's mnemonics).
    const bool key = msg.message == plat::WM_KEYDOWN || msg.message == plat::WM_KEYUP ||
                     msg.message == plat::WM_SYSKEYDOWN || msg.message == plat::WM_SYSKEYUP;
    if (RZFrameWnd* frame = key && msg.hwnd ? GetFrameOfCWnd(msg.hwnd) : nullptr)
        if (frame->PreTranslateMessage(msg))
            return true;
    // On either resume event the active frame is invalidated with erasing, so that it is painted
    // anew. Every power message that gets this far is reported as handled, including those that
    // are not resume events.
    if (msg.message == plat::WM_POWERBROADCAST) {
        if (msg.wParam == kResumeSuspend || msg.wParam == kResumeAutomatic)
            if (RZFrameWinMgr* frames = GetFrameWinMgr())
                if (plat::HWND active = frames->GetActiveFrameHandle())
                    plat::InvalidateRect(active, nullptr, 1);
        return true;
    }
    return false;
}

bool RZApp::OnIdle(long) {
    return idleHandlers_.Call(nullptr) != 0;
}

// --- the floating panel ---

void RZApp::ShowPanel(plat::HWND parent, const SString& title, const SString& text,
                      bool withCaption) {
    // While a close is under way a request to show the panel is dropped, so a closed handler that
    // calls back here can't touch the panel being torn down.
    if (panelClosing_)
        return;
    if (!panel_) {
        // Parent, title and caption count only when the panel is created; a call while it is open
        // changes just the text. When the panel reports its closing, panelClosed_ is called while
        // panel_ still exists, so the handler can still read GetPanelText.
        panel_ = std::make_unique<CPanel>(parent, title, withCaption, [this] {
            if (panelClosing_)
                return;
            panelClosing_ = true;
            panelClosed_.Call(this);
            panel_.reset();
            panelClosing_ = false;
        });
    }
    panel_->SetText(text);
}

void RZApp::ClosePanel() {
    if (panelClosing_)
        return;
    // With the flag set, the panel's own close callback returns at once if destroying the panel
    // triggers it. Closing from here therefore doesn't call panelClosed_, and the link is dropped
    // afterwards.
    panelClosing_ = true;
    panel_.reset();
    panelClosed_ = Link();
    panelClosing_ = false;
}

SString RZApp::GetPanelText() const {
    return panel_ ? panel_->GetText() : SString();
}

// --- help and documents ---

DirEntry RZApp::GetHelpFile() const {
    return GetHelpFileFor(frameParams_ ? frameParams_->language : 0, helpContext_);
}

DirEntry RZApp::GetHelpFileFor(int language, int helpContext) {
    // The language's own pages come before English ones, and the hall page before the general one.
    // For language 1 and context 1 the order is deu-duelhall, deu, eng-duelhall, eng; for other
    // contexts it is deu, then eng.
    const std::string base = HelpBaseName(language);
    if (helpContext == 1) {
        const DirEntry online = HelpPage(base + "-duelhall");
        if (online.Exists())
            return online;
    }
    const DirEntry page = HelpPage(base);
    if (page.Exists())
        return page;
    if (helpContext == 1) {
        const DirEntry online = HelpPage("eng-duelhall");
        if (online.Exists())
            return online;
    }
    // The last resort is returned without an existence check, so callers can't take the result as
    // proof that the page is there.
    return HelpPage("eng");
}

SString RZApp::GetHelpFilePath() const {
    return GetHelpFile().GetFull();
}

bool RZApp::ShowHelpContext(int context) {
    // The context only picks the anchor inside the page, so 12 ends the address with #topic12.
    // Which page is opened depends on the language and on helpContext_.
    const std::string page = plat::ToLinuxPath(GetHelpFilePath().GetStr());
    return RunDocument(SString(("file://" + page + "#topic" + std::to_string(context)).c_str()));
}

bool RZApp::RunDocument(const SString& target) {
    // The target is one argument of its own: no shell sees it.
    return plat::StartDetachedProcess("xdg-open", {target.GetStr()});
}

bool RZApp::OpenMakerWebPage() {
    SString address = GetShellVersion() ? GetShellVersion()->GetInternetAddress() : SString();
    if (address.Len() == 0)
        address = SString(("file://" + plat::GetResourceFolder() + "/" + kOwnPage).c_str());
    return RunDocument(address);
}

void RZApp::Restart() {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->RequestAbort();
    // Nothing is started here. The program and its empty arguments are recorded before the main
    // window is asked to close, so they are in place whatever the closing sets off.
    pendingProgram_ = programPath_;
    pendingArguments_ = SString();
    CloseMainWindow();
}

int RZApp::GetRandomNumber(int n) {
    // The check for n > 0 comes before the cast, which would turn a negative n into a huge
    // unsigned range. Without a generator the answer is 0 too.
    return random_ && n > 0 ? static_cast<int>(random_->GetRandom(static_cast<std::uint32_t>(n)))
                            : 0;
}

int RZApp::GetUserIdleSeconds() const {
    const WinMsgRouter* router = GlGetPWinMsgRouter();
    if (!router)
        return 0;
    // Ticks are milliseconds and the division drops the rest: 1999 ms of silence count as 1
    // second.
    return static_cast<int>((plat::GetTickCount() - router->lastInputTime) / 1000);
}

// --- shared version file ---

DirEntry RZApp::GetSharedIniFile(bool inLocalData) const {
    const SystemInfo* info = GetSystemInfo();
    DirEntry folder =
        info ? (inLocalData ? info->GetMakerLocalAppDataFolder() : info->GetMakerAppDataFolder())
             : DirEntry();
    folder += DirEntry(SString(kSharedVersionFile));
    return folder;
}

void RZApp::RegisterVersion() {
    ShellVersion* edition = GetShellVersion();
    if (!edition)
        return;
    ClientProductRecord record;
    edition->GetClientVersion(record);
    SString group = edition->GetName();
    const SString prefix(kMultiProcessorPrefix);
    // The name must be longer than the prefix, so a name that is just the prefix stays whole.
    // "Deep Ardenix" becomes "Ardenix" once the blank is removed as well, so both editions write
    // to the same group.
    if (group.Len() > prefix.Len() && SString(group.GetStr(), 0, prefix.Len()) == prefix) {
        group.Erase(0, prefix.Len());
        group.EraseLeadingChars(' ');
    }
    const DirEntry file = GetSharedIniFile(true);
    file.MakeDir(true);
    Config config(SString(plat::ToLinuxPath(file.GetFull().GetStr()).c_str()));
    // The start waits for this: the file is replaced once, not once for every key.
    config.BeginBatch();
    RegisterVersionIn(config, group, record, SString(programPath_.c_str()),
                      edition->GetProductFlag());
    // RegisterVersionIn flushes only when it replaces the family group and returns early
    // otherwise, so this flush is what ends the batch in those cases.
    config.Flush();
}

void RZApp::RegisterVersionIn(Config& config, const SString& group,
                              const ClientProductRecord& record, const SString& program,
                              int productFlag) {
    // The program's own group is rebuilt from nothing. Beta is written only when it isn't zero, so
    // without the deletion a beta number from an earlier run would survive into a final release.
    config.DeleteGroup(group);
    config.SetGroup(group);
    config.WriteKey("AppName", program);
    config.WriteKey("Family", FamilyName(record.productCode));
    config.WriteKey("Major", SString(int(record.majorVersion)));
    config.WriteKey("Minor", SString(int(record.minorVersion)));
    if (record.betaNumber != 0)
        config.WriteKey("Beta", SString(int(record.betaNumber)));

    const SString family = FamilyGroup(record.productCode, productFlag);
    if (family.Len() == 0)
        return;
    config.SetGroup(family);
    const SString recorded = config.ReadKey("AppName");
    const int major = ReadNumber(config, "Major");
    const int minor = ReadNumber(config, "Minor");
    // The minor number counts only between equal majors: 11.9 is older than 12.0, and 12.3 is
    // older than 12.4. An equal version is not older, so the program recorded first keeps its
    // place.
    const bool older = major < record.majorVersion ||
                       (major == record.majorVersion && minor < record.minorVersion);
    // An entry whose program no longer exists on disk is replaced even by a lower version, so the
    // group doesn't keep pointing to a removed program.
    const bool gone = recorded.Len() == 0 || !std::filesystem::exists(recorded.GetStr());
    if (!older && !gone)
        return;
    config.DeleteGroup(family);
    config.SetGroup(family);
    config.WriteKey("AppName", program);
    config.WriteKey("Major", SString(int(record.majorVersion)));
    config.WriteKey("Minor", SString(int(record.minorVersion)));
    config.Flush();
}

// --- document commands ---

bool RZApp::OnDDECommand(const SString& command) {
    std::string text = command.GetStr();
    int mode = 0;
    // Erasing the opening leaves the file name followed by a quote, a bracket and a square
    // bracket, the three characters cut below. [open("a.x")] thus becomes mode 1 with a.x, and the
    // same with print becomes mode 2.
    if (text.rfind("[open(\"", 0) == 0) {
        mode = 1;
        text.erase(0, 7);
    } else if (text.rfind("[print(\"", 0) == 0) {
        mode = 2;
        text.erase(0, 8);
    }
    // The minimum keeps the start position from wrapping below zero when fewer than three
    // characters are left; the text then becomes empty.
    text.erase(text.size() - std::min<std::size_t>(3, text.size()));
    return OpenDocument(mode, SString(text.c_str()));
}

void RZApp::AskUsageStatisticsConsent() {
    FeedBackManager* feedback = GetFeedBackManager();
    if (!feedback || !frameParams_)
        return;
    constexpr plat::UINT kYesNo = 4;
    constexpr int kYes = 6;
    const int answer = feedback->AskQuestion(
        "Would you like to participate in collecting program usage anonymously?",
        GetShellVersion() ? GetShellVersion()->GetName() : SString("Ardenix"), kYesNo);
    // Any answer but yes is stored as a refusal. With a yes, today's date goes in as the last
    // sending date, so the count of days starts at the consent.
    frameParams_->participateProgStats = answer == kYes;
    if (answer == kYes)
        frameParams_->lastSendStats = Date().GetDate();
}
