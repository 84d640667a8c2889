#pragma once
// CommandIds: the description of a row of tool-bar buttons. Each entry holds a command
// number, a text, a tool-tip text and an image in the set's image list; separators stand
// between groups. A tool bar builds its platform buttons from it.
#include "framework/base/sstring.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/imagelist.h"

#include <cstdint>

class CommandIds {
public:
    // The command number of a separator (and of entries past the count).
    static constexpr unsigned int SeparatorId = 0xFFFFFFFFu;

    // A set of at most 40 entries.
    CommandIds();
    // A set of at most `capacity` entries (negative counts as 0).
    explicit CommandIds(int capacity);
    // Frees the arrays, the texts, the string-list buffer and the image list.
    ~CommandIds();
    // Copies share nothing: the arrays are duplicated, the image list is shared.
    CommandIds(const CommandIds& other);
    CommandIds& operator=(const CommandIds& other);

    // Appends a command; ignored at capacity. An empty tool tip takes the text; an image
    // with a width goes into the image list (magenta transparent) and gets the next index.
    void Add(unsigned int command, const SString& text, const Bitmap& image,
             const SString& toolTip);
    // Appends a separator (command -1, image -1, text "$sep$"); ignored at capacity.
    void AddSeparator();

    // The number of entries added.
    int Count() const { return count; }
    // The command number of the entry; -1 at or past the count.
    unsigned int GetCommandId(int index) const;
    // The same as GetCommandId.
    unsigned int operator[](int index) const { return GetCommandId(index); }
    // The entry's image index; -1 at or past the count and for entries without an image.
    int GetBitmapId(int index) const;
    // The entry's text; the index must be below the count.
    SString GetString(int index) const;
    // Replaces the entry's text; the index must be below the count.
    void SetString(int index, SString text);
    // The entry's tool-tip text; the index must be below the count.
    SString GetToolTipText(int index) const;
    // Whether some entry has a non-empty text (separators have "$sep$").
    bool HasTexts() const;
    // Whether tool tips are enabled and some entry has a non-empty tool-tip text.
    bool HasToolTips() const;
    // Enables or disables tool tips.
    void EnableToolTips(bool on) { toolTipsEnabled = on; }
    // The image list of the entries' images.
    ImageList& GetImageList() { return imageList; }
    // All texts as one list (each NUL-terminated, a second NUL at the end). The buffer
    // belongs to the set and stays valid until the next call or the set's end.
    char* GetPWinStringList();
    // The fixed number of entries.
    int GetCapacity() const { return capacity; }

private:
    void Allocate();
    void CopyFrom(const CommandIds& other);
    void Free();
    bool IsEntry(int index) const { return index >= 0 && index < count; }

    unsigned int* commandIds = nullptr;
    std::int32_t* imageIndices = nullptr;
    SString* texts = nullptr;
    SString* toolTipTexts = nullptr;
    int count = 0;
    int imageCount = 0;
    int capacity = 0;
    ImageList imageList;
    bool toolTipsEnabled = true;
    char* stringList = nullptr;
};
