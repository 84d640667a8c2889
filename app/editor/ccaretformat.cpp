/*
 * Keeps copies of the styles and kinds on both sides of a caret. SetPosition calls Update, which
 * reads them from the borrowed attributes; Move shifts the position alone, so the copies stay
 * those of the old place until Update runs. The attributes must outlive this record.
 */
#include "app/editor/ccaretformat.h"

#include <algorithm>

CCaretFormat::CCaretFormat(const CTextAttributes& attributes, std::size_t position,
                           std::size_t length)
    : attributes(&attributes), position(position), before(attributes.GetBase()),
      after(attributes.GetBase()) {
    Update();
    selection = length;
}

CTextStyle CCaretFormat::OwnStyle(std::size_t index) const {
    if (const CTextStyle* own = attributes->GetStyle(index, true))
        return *own;
    const CTextStyle* first = attributes->GetTable().Find(0);
    return first ? *first : attributes->GetBase();
}

void CCaretFormat::Update() {
    const std::size_t count = attributes->GetCount();
    if (count == 0) {
        before = after = attributes->GetBase();
        kindBefore = kindAfter = 0;
        return;
    }
    // At the start both sides are the first character's; one past the end reads as the end.
    const std::size_t left = position == 0 ? 0 : std::min(position - 1, count - 1);
    // In a text of 5 characters, position 3 reads character 2 here and character 3 below; position
    // 9 reads character 4 and then the normal style.
    before = OwnStyle(left);
    kindBefore = attributes->GetKind(left);
    after = position < count ? OwnStyle(position) : attributes->GetBase();
    kindAfter = position < count ? attributes->GetKind(position) : std::uint16_t{0};
}

bool CCaretFormat::SetPosition(std::size_t value) {
    // Properties from MergeIntoBoth survive a call with the same position, since Update would
    // overwrite them.
    if (value != position) {
        position = value;
        Update();
    }
    selection = 0;
    return true;
}

void CCaretFormat::Move(std::ptrdiff_t distance) {
    position = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(position) + distance);
}

void CCaretFormat::Select(std::size_t value, std::size_t length) {
    SetPosition(value);
    selection = length;
}

void CCaretFormat::MergeIntoBoth(const CTextStyle& properties) {
    before.Merge(properties);
    after.Merge(properties);
}
