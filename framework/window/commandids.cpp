/*
 * Collects command entries for a bar or menu in parallel arrays, where one index gives an entry's
 * command, image index, text and tool tip. The arrays are allocated once for a fixed capacity, and
 * entries added beyond it are silently dropped. Images go to a separate list, to which the image
 * indices refer. Copies get arrays of their own.
 */
#include "framework/window/commandids.h"

#include "framework/draw/color.h"

#include <algorithm>

namespace {

constexpr int DefaultCapacity = 40;
const char* const SeparatorText = "$sep$";

} // namespace

CommandIds::CommandIds() : CommandIds(DefaultCapacity) {}

// A negative capacity becomes 0, and then no entry is ever accepted.
CommandIds::CommandIds(int capacity) : capacity(std::max(capacity, 0)) {
    Allocate();
}

CommandIds::~CommandIds() {
    Free();
}

CommandIds::CommandIds(const CommandIds& other) : capacity(other.capacity) {
    Allocate();
    CopyFrom(other);
}

CommandIds& CommandIds::operator=(const CommandIds& other) {
    // Without this test, Free would destroy the source's entries before they are copied.
    if (this == &other)
        return *this;
    Free();
    // The capacity must change before Allocate, which takes the array sizes from it, as does
    // CopyFrom.
    capacity = other.capacity;
    Allocate();
    CopyFrom(other);
    return *this;
}

void CommandIds::Allocate() {
    commandIds = new unsigned int[capacity]();
    imageIndices = new std::int32_t[capacity]();
    texts = new SString[capacity];
    toolTipTexts = new SString[capacity];
}

// Needs arrays of the source's capacity. The string list is not copied; GetPWinStringList builds
// it anew.
void CommandIds::CopyFrom(const CommandIds& other) {
    std::copy(other.commandIds, other.commandIds + capacity, commandIds);
    std::copy(other.imageIndices, other.imageIndices + capacity, imageIndices);
    std::copy(other.texts, other.texts + capacity, texts);
    std::copy(other.toolTipTexts, other.toolTipTexts + capacity, toolTipTexts);
    count = other.count;
    imageCount = other.imageCount;
    imageList = other.imageList;
    toolTipsEnabled = other.toolTipsEnabled;
}

void CommandIds::Free() {
    delete[] commandIds;
    delete[] imageIndices;
    delete[] texts;
    delete[] toolTipTexts;
    delete[] stringList;
    commandIds = nullptr;
    imageIndices = nullptr;
    texts = nullptr;
    toolTipTexts = nullptr;
    stringList = nullptr;
    count = 0;
    imageCount = 0;
}

void CommandIds::Add(unsigned int command, const SString& text, const Bitmap& image,
                     const SString& toolTip) {
    if (count >= capacity)
        return;
    commandIds[count] = command;
    texts[count] = text;
    toolTipTexts[count] = toolTip.Len() > 0 ? toolTip : text;
    if (image.GetSize().Width() > 0) {
        imageList.Add(image, Color(ColorMagenta));
        // Image indices count only entries with an image: image, none, image gives 0, -1, 1.
        imageIndices[count] = imageCount++;
    } else {
        imageIndices[count] = -1;
    }
    ++count;
}

void CommandIds::AddSeparator() {
    if (count >= capacity)
        return;
    commandIds[count] = SeparatorId;
    imageIndices[count] = -1;
    texts[count] = SString(SeparatorText);
    toolTipTexts[count] = SString();
    ++count;
}

unsigned int CommandIds::GetCommandId(int index) const {
    // An index outside the entries gives the same answer as a separator, so callers cannot tell
    // the two apart.
    return IsEntry(index) ? commandIds[index] : SeparatorId;
}

int CommandIds::GetBitmapId(int index) const {
    return IsEntry(index) ? imageIndices[index] : -1;
}

SString CommandIds::GetString(int index) const {
    return texts[index];
}

void CommandIds::SetString(int index, SString text) {
    texts[index] = text;
}

SString CommandIds::GetToolTipText(int index) const {
    return toolTipTexts[index];
}

bool CommandIds::HasTexts() const {
    return std::any_of(texts, texts + count, [](const SString& text) { return text.Len() > 0; });
}

bool CommandIds::HasToolTips() const {
    // Add uses the text when no tool tip is given, so an entry with only a text counts here too.
    return toolTipsEnabled && std::any_of(toolTipTexts, toolTipTexts + count,
                                          [](const SString& text) { return text.Len() > 0; });
}

char* CommandIds::GetPWinStringList() {
    // The buffer stays owned by this object and is valid until the next call, an assignment or
    // destruction.
    delete[] stringList;
    // Each text gets 3 extra characters and the list 10: "Open" and "$sep$" give 10 + 7 + 8 = 25.
    // The size must cover whatever AddToStringListBuffer writes, since no limit is passed to it.
    std::size_t size = 10;
    for (int i = 0; i < count; ++i)
        size += texts[i].Len() + 3;
    stringList = new char[size]();
    for (int i = 0; i < count; ++i)
        texts[i].AddToStringListBuffer(stringList);
    return stringList;
}
