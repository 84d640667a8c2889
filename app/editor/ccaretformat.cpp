#include "app/editor/ccaretformat.h"

void CCaretFormat::Sync(const CTextAttributes& attributes, std::size_t position) {
    hasLeft = position > 0 && position <= attributes.GetCount();
    hasRight = position < attributes.GetCount();
    leftStyle = hasLeft ? attributes.GetStyleIndex(position - 1) : 0;
    leftKind = hasLeft ? attributes.GetKind(position - 1) : 0;
    rightStyle = hasRight ? attributes.GetStyleIndex(position) : 0;
    rightKind = hasRight ? attributes.GetKind(position) : 0;
}
