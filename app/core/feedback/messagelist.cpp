#include "app/core/feedback/messagelist.h"

#include "platform/system/uiservice.h"

#include <string>

void MessageList::Add(const SString& text) {
    texts_.push_back(text);
}

void MessageList::ShowResult() const {
    if (texts_.empty())
        return;
    std::string joined;
    for (const SString& text : texts_) {
        if (!joined.empty())
            joined += '\n';
        joined += text.GetStr();
    }
    plat::GetUiService().MessageBox(nullptr, joined, "", plat::MB_OK | plat::MB_ICONINFORMATION);
}

void BasicMessageList::Add(const SString& text) {
    texts_.push_back(text);
    closed_ = false;
}

void BasicMessageList::AppendToLast(const SString& text) {
    if (texts_.empty())
        texts_.push_back(text);
    else
        texts_.back() += text;
    closed_ = false;
}

void BasicMessageList::Clear() {
    texts_.clear();
    closed_ = false;
}
