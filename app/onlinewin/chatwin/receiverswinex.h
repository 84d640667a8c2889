#pragma once
// ReceiversWinEx: the recipient chooser under a chat window's list, a small window holding the
// drop list of recipients. Picking an entry tells the chat window to whom the next line goes;
// the chat windows put their players, lists, channels and the room into it.
#include "app/onlinewin/chatwin/receiversdroplist.h"
#include "framework/base/link.h"
#include "framework/draw/font.h"
#include "framework/window/window.h"

#include <memory>

class ChannelItem;
class ChatWin;

class ReceiversWinEx : public Window {
public:
    // The catalog texts of the room entry and of the chooser's tooltip.
    static constexpr std::int32_t kMsgRoomEntry = 1927;
    static constexpr std::int32_t kMsgToolTip = 2612;
    // The drop list's font size.
    static constexpr int kFontSize = 12;

    // A chooser of the chat window, the drop list in the face of the font; with a tooltip when
    // withToolTip is set.
    ReceiversWinEx(ChatWin& chatWindow, Window* parent, const Font& font, bool withToolTip);
    ~ReceiversWinEx() override;

    // A list entry replaces the former list entry (or selects the entry of that text when one
    // exists); other kinds are added when no entry has their text; then the entry is selected.
    void SetEntry(const ReceiversItem& item);
    // After a send: a selected list entry becomes a person entry that stays in the history.
    void PromoteListEntry();
    // Adds the channel's entry when none has its name, then selects it.
    void SelectChannel(const SString& channelName);
    // Selects the room entry; false when there is none.
    bool SelectRoomEntry();
    void SelectObserversEntry();
    void SelectObserversAndPlayersEntry();
    // Adds the room entry when there is none.
    void AddRoomEntry();
    // Adds or removes the room entry.
    void ShowRoomEntry(bool show);
    // For a kind other than 0: the first entry of the kind gets the text.
    void RenameKind(const SString& text, std::int32_t kind);
    // The user picked an entry (also called to apply the current entry).
    void OnSelect();

    ReceiversDropList& GetDropList() { return *dropList_; }

    void Resize() override;
    void OnSetFocus() override;
    void ChangeBackgroundTexture(const Texture& texture) override;

private:
    long OnSelectLink(void*);
    void SelectText(const SString& text);

    ChatWin& chatWindow_;
    std::unique_ptr<ReceiversDropList> dropList_;
};
