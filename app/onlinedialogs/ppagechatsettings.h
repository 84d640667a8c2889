#pragma once
// PPageChatSettings: the chat settings page of the online settings: automatic answers to
// private chat while away and while playing, the lowest member rank whose chat lines are shown
// with the answer to writers below it, and reading chat aloud (offered only where a speech
// voice can be used). ChatSettingsSheet shows the page alone; the chat list's menu opens it.
// The page changes the settings in memory; saving them is the settings set's business.
#include "app/dialogs/rzpropertysheet.h"

#include <functional>

class GameServerParams;

class PPageChatSettings : public RZPropertyPage {
public:
    static constexpr unsigned kTemplate = 5036;
    static constexpr int kHelpTopic = 520;
    // Controls.
    static constexpr int kAutoReply = 2047;
    static constexpr int kIdleReply = 2044;
    static constexpr int kGameReply = 2048;
    static constexpr int kGameReplyText = 2045;
    static constexpr int kMinRank = 2155;
    static constexpr int kRankReply = 2050;
    static constexpr int kChatToSpeech = 5004;
    static constexpr int kRobotChat = 5299;
    static constexpr int kAwayGroup = 2046;
    static constexpr int kPlayingGroup = 2043;
    static constexpr int kRankGroup = 2049;
    // The ranks the list offers: guest (0) to system operator (9).
    static constexpr int kRankCount = 10;

    // Whether a speech voice can be used.
    using SpeechCheck = std::function<bool()>;
    // The page over the online settings (kept by the caller); speech is offered when the check
    // answers true (by default: the program's voice exists or the synthesiser starts).
    explicit PPageChatSettings(GameServerParams& settings, SpeechCheck speechUsable = {});

    plat::BOOL OnInitDialog() override;
    // The sheet's OK stores the page.
    void OnOK() override { StoreValues(); }

    // Copies the settings into the controls, fills the rank list when it is empty, and shows
    // the speech box only when a voice can be used.
    void LoadValues();
    // Writes the controls back into the settings; with "ChatToSpeech" off the program's voice
    // stops and forgets what it had still to say.
    void StoreValues();

private:
    void SetCheck(int id, bool on);
    bool GetCheck(int id) const;

    GameServerParams& settings;
    SpeechCheck speechUsable;
};

// The modal sheet that holds the chat settings page alone, titled catalog text 1965, with OK,
// Cancel, Apply and Help; Apply stores the page as OK does.
class ChatSettingsSheet : public RZPropertySheet {
public:
    ChatSettingsSheet(plat::CWnd* parent, GameServerParams& settings,
                      PPageChatSettings::SpeechCheck speechUsable = {});
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    PPageChatSettings& GetPage() { return page; }

private:
    PPageChatSettings page;
};

// Shows the chat settings sheet over the parent on the program's online settings; true when it
// closed with OK (false without online settings).
bool ShowChatSettingsSheet(plat::CWnd* parent);
