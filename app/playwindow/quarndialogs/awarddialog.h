#pragma once
// CAwardDia: the dialog the rated session shows when the user earns a title: the award text
// and the user text, each centred in italics in the place of a static of the description,
// whose own texts stay hidden.
#include "app/dialogs/rzframedialog.h"
#include "framework/base/sstring.h"

#include <memory>

class Window;

class CAwardDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 575;
    static constexpr int kUserStatic = 1707, kAwardStatic = 1708;
    // The size of the centred texts.
    static constexpr int kTextHeight = 14;

    // The dialog over the parent with the user's and the award's text.
    CAwardDia(plat::CWnd* parent, const SString& userText, const SString& awardText);
    ~CAwardDia() override;
    // The caption, the two centred texts over their hidden statics, OK's text.
    plat::BOOL OnInitDialog() override;

    // The centred texts; null before the dialog is initialised.
    Window* GetAwardWindow() const { return awardWindow.get(); }
    Window* GetUserWindow() const { return userWindow.get(); }

private:
    void PlaceText(int placeholder, std::unique_ptr<Window>& slot, const SString& text);

    SString userText;
    SString awardText;
    std::unique_ptr<Window> awardWindow;
    std::unique_ptr<Window> userWindow;
};

// Shows the award dialog over the current frame and waits until it is closed.
void ShowAwardDialog(const SString& userText, const SString& awardText);
