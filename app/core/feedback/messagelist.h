#pragma once
// Message lists: a growing list of text lines that long operations write and the user reads in
// a small modeless window with a Copy button. BasicMessageList keeps the lines and the window
// (made on the first line by the maker the dialog library installs; without one the lines are
// only kept); MessageList also writes every line to its protocol file, which each new protocol
// list starts afresh.
#include "app/core/data/rzstream.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <vector>

class BasicMessageList;

// The window that shows a message list's lines.
class MessageListView {
public:
    // The window goes with its own close; the list is told through OnDialogClosed.
    virtual ~MessageListView() = default;
    // Shown normally, brought to the top and painted at once.
    virtual void Show() = 0;
    // Appends the line and selects it.
    virtual void AddLine(const SString& text) = 0;
    // Replaces the last line.
    virtual void ReplaceLastLine(const SString& text) = 0;
    // Removes every line.
    virtual void ClearLines() = 0;
    // The window's caption.
    virtual void SetTitle(const SString& title) = 0;
    // Brings the window in front.
    virtual void BringToTop() = 0;
    // Forgets the list and closes the window.
    virtual void Close() = 0;
    // Forgets the list; the window stays until the user closes it.
    virtual void Detach() = 0;
};

// Makes the window of a list (or null); the dialog library installs its maker.
using MessageListViewMaker = MessageListView* (*)(BasicMessageList& list);
// Installs the maker; null: lists get no window.
void SetMessageListViewMaker(MessageListViewMaker maker);

class BasicMessageList {
public:
    // A list whose window opens where its description places it.
    BasicMessageList();
    // A list whose window opens at the screen position with the size.
    BasicMessageList(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // The window, when one is open, forgets the list but stays for the user to read.
    virtual ~BasicMessageList();
    BasicMessageList(const BasicMessageList&) = delete;
    BasicMessageList& operator=(const BasicMessageList&) = delete;

    // Shows the window and appends the line.
    virtual void Add(const SString& text);
    // Appends the final line (catalog text 4) and raises the window.
    virtual void Finish();
    // Whether the user closed the window (long operations stop then); true before the first
    // line.
    virtual bool IsClosed() const { return closed; }
    // Removes every line; the list counts as open again.
    virtual void Clear();
    // Closes the window; the list keeps its lines.
    virtual void Close();
    // The window reports that it went.
    virtual void OnDialogClosed();
    // Adds an empty line.
    virtual void AddEmptyLine() { Add(SString()); }
    // Shows the window and appends the text to the last line (or adds it as a line when there
    // is none).
    virtual void AppendToLast(const SString& text);
    // Whether a window is open.
    virtual bool IsOpen() const { return view != nullptr; }

    // The caption of the window; set at once when the window is open.
    void SetTitle(const SString& text);
    const SString& GetTitle() const { return title; }
    // The face of the list's font (12 points); empty: the window's own.
    void SetFontFace(const SString& face) { fontFace = face; }
    const SString& GetFontFace() const { return fontFace; }
    // The lines.
    const std::vector<SString>& GetTexts() const { return texts; }
    // The screen position and size; all 0: the description's place.
    std::int32_t GetX() const { return x; }
    std::int32_t GetY() const { return y; }
    std::int32_t GetWidth() const { return width; }
    std::int32_t GetHeight() const { return height; }
    // The window, or null.
    MessageListView* GetView() const { return view; }

private:
    void ShowView();

    MessageListView* view = nullptr;
    SString fontFace;
    SString title;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool closed = true;
    std::vector<SString> texts;
};

// A message list that also writes its lines to the protocol file: 8-bit text, one line per
// message ended by CR LF, no header.
class MessageList : public BasicMessageList {
public:
    // The protocol "Textfile/Protocol.txt" of the no-games data folder, its folders made.
    MessageList();
    // The protocol at the path (its folder must exist).
    explicit MessageList(const DirEntry& path);
    // Closes the file.
    ~MessageList() override;

    void Add(const SString& text) override;
    void Finish() override;
    void Close() override;
    void AppendToLast(const SString& text) override;

    // Adds every text in order.
    void AddAll(const std::vector<SString>& lines);
    // Lines go only to the file while set.
    void SetFileOnly(bool on) { fileOnly = on; }
    // The protocol file.
    const DirEntry& GetProtocolPath() const { return protocolPath; }

private:
    void OpenProtocol();
    void WriteLine(const SString& text);
    void CloseProtocol();

    DirEntry protocolPath;
    std::unique_ptr<RZFileStream> protocol;
    bool fileOnly = false;
};
