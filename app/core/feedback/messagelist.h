#pragma once
// The message lists of the feedback manager: texts collected during work and shown at the end.
#include "framework/base/sstring.h"

#include <cstdint>
#include <vector>

// The message-list window: collects texts and shows them together as its result.
class MessageList {
public:
    // Appends a text.
    void Add(const SString& text);
    // Shows the collected texts in one information box; nothing when there are none.
    void ShowResult() const;
    // The collected texts.
    const std::vector<SString>& GetTexts() const { return texts_; }
    // Forgets the collected texts.
    void Clear() { texts_.clear(); }
    // The list's title.
    void SetTitle(const SString& title) { title_ = title; }
    const SString& GetTitle() const { return title_; }

private:
    std::vector<SString> texts_;
    SString title_;
};

// An in-memory list of messages shown at a screen position and size.
class BasicMessageList {
public:
    // An empty list placed at (x, y) with the size.
    BasicMessageList(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
        : x_(x), y_(y), width_(width), height_(height) {}

    // Appends a text; the list counts as open again.
    void Add(const SString& text);
    // Appends an empty line.
    void AddEmptyLine() { Add(SString()); }
    // Appends the text to the last line, or adds it as a line when the list is empty.
    void AppendToLast(const SString& text);
    // Empties the list; it counts as open again.
    void Clear();
    // Called when the user closed the list's window: long operations writing into the list
    // poll IsClosed with their cancel check and stop.
    void OnDialogClosed() { closed_ = true; }
    bool IsClosed() const { return closed_; }
    // The collected texts.
    const std::vector<SString>& GetTexts() const { return texts_; }
    // The position and size.
    std::int32_t GetX() const { return x_; }
    std::int32_t GetY() const { return y_; }
    std::int32_t GetWidth() const { return width_; }
    std::int32_t GetHeight() const { return height_; }

private:
    std::int32_t x_;
    std::int32_t y_;
    std::int32_t width_;
    std::int32_t height_;
    std::vector<SString> texts_;
    bool closed_ = false;
};
