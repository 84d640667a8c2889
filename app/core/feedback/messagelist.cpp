/*
 * Collects message lines in memory, shows them in a window made on demand by the installed maker,
 * and in MessageList also writes them to a protocol file. Without a maker the lines are only
 * stored. With fileOnly set, MessageList bypasses both window and stored lines and writes just the
 * file.
 */
#include "app/core/feedback/messagelist.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"

namespace {

// The catalog text of the line that closes a list.
constexpr std::int32_t FinishedMessage = 4;

MessageListViewMaker installedViewMaker = nullptr;

} // namespace

void SetMessageListViewMaker(MessageListViewMaker maker) {
    installedViewMaker = maker;
}

BasicMessageList::BasicMessageList() = default;

BasicMessageList::BasicMessageList(std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height)
    : x(x), y(y), width(width), height(height) {}

BasicMessageList::~BasicMessageList() {
    // The window outlives the list for the user to read; it must not reach back into it.
    if (view)
        view->Detach();
}

void BasicMessageList::ShowView() {
    if (!view && installedViewMaker)
        view = installedViewMaker(*this);
    if (view)
        view->Show();
    closed = false;
}

void BasicMessageList::Add(const SString& text) {
    // The view is made before the line is stored, so a maker that fills it from texts does not
    // show this line twice.
    ShowView();
    texts.push_back(text);
    if (view)
        view->AddLine(text);
}

void BasicMessageList::Finish() {
    Add(GetMessageText(FinishedMessage));
    if (view)
        view->BringToTop();
}

void BasicMessageList::Clear() {
    texts.clear();
    if (view)
        view->ClearLines();
    closed = false;
}

void BasicMessageList::Close() {
    if (!view)
        return;
    // The member is cleared before the window closes, so that a call back into the list meanwhile
    // finds no view.
    MessageListView* closing = view;
    view = nullptr;
    closing->Close();
}

void BasicMessageList::OnDialogClosed() {
    view = nullptr;
    closed = true;
}

void BasicMessageList::AppendToLast(const SString& text) {
    ShowView();
    if (texts.empty()) {
        texts.push_back(text);
        if (view)
            view->AddLine(text);
        return;
    }
    texts.back() += text;
    if (view)
        view->ReplaceLastLine(texts.back());
}

void BasicMessageList::SetTitle(const SString& text) {
    title = text;
    if (view)
        view->SetTitle(text);
}

// Opening the file already here replaces the previous protocol even when no line follows.
MessageList::MessageList() {
    if (const SystemInfo* info = GetSystemInfo()) {
        protocolPath = info->GetNoGamesFolder() + DirEntry(SString("Textfile/Protocol.txt"));
        protocolPath.MakeDir(true);
    }
    OpenProtocol();
}

MessageList::MessageList(const DirEntry& path) : protocolPath(path) {
    OpenProtocol();
}

MessageList::~MessageList() {
    CloseProtocol();
}

void MessageList::OpenProtocol() {
    if (!protocolPath.IsValid())
        return;
    protocolPath.Kill();
    protocol = std::make_unique<RZFileStream>();
    protocol->Open(protocolPath.GetFull(), RZFileStream::ModeCreate);
}

// A missing stream is opened on demand, but one that failed to open stays in place, so later lines
// are dropped without another try.
void MessageList::WriteLine(const SString& text) {
    if (!protocol)
        OpenProtocol();
    if (protocol && protocol->IsOk())
        protocol->AppendText(text, true);
}

void MessageList::CloseProtocol() {
    protocol.reset();
}

void MessageList::Add(const SString& text) {
    if (!fileOnly)
        BasicMessageList::Add(text);
    WriteLine(text);
}

// With fileOnly the closing line is skipped altogether and the file is just closed.
void MessageList::Finish() {
    if (!fileOnly)
        BasicMessageList::Finish();
    CloseProtocol();
}

void MessageList::Close() {
    if (!fileOnly)
        BasicMessageList::Close();
    CloseProtocol();
}

// The window shows the joined line while the file gets only the addition: "ab" followed by "c"
// shows "abc" but writes "c".
void MessageList::AppendToLast(const SString& text) {
    if (!fileOnly)
        BasicMessageList::AppendToLast(text);
    WriteLine(text);
}

void MessageList::AddAll(const std::vector<SString>& lines) {
    for (const SString& line : lines)
        Add(line);
}
