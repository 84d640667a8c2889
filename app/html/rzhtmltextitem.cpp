#include "app/html/rzhtmltextitem.h"

namespace {
// Item type code of an HTML text.
constexpr int kHtmlTextType = 19;
} // namespace

RZHtmlTextItem::RZHtmlTextItem() {
    header.record.InitText();
}

RZHtmlTextItem::RZHtmlTextItem(const DirEntry& databaseFile) : RZBaseTextItem(databaseFile) {
    header.record.InitText();
}

int RZHtmlTextItem::GetType() const {
    return HasTextHeader() ? kHtmlTextType : 0;
}

bool RZHtmlTextItem::IsEqual(const RZBaseTextItem& other) const {
    return dynamic_cast<const RZHtmlTextItem*>(&other) != nullptr && RZBaseTextItem::IsEqual(other);
}
