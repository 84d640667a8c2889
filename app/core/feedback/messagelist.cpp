#include "app/core/feedback/messagelist.h"

#include "platform/uiservice.h"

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
