#pragma once
// The window of a message list: a small modeless dialog (description 441 of the frame's
// resource library) with the lines in a list box, Copy, which puts all lines on the clipboard,
// and OK. It opens over the current frame, can be resized, tells its list when the user
// closes it and deletes itself when its window goes.
#include "app/core/feedback/messagelist.h"
#include "app/dialogs/rzdialog.h"

class CMessListDia : public RZModelessDialog, public MessageListView {
public:
    // The description and its controls.
    static constexpr unsigned TemplateId = 441;
    static constexpr int LineList = 1000;
    static constexpr int CopyButton = 2333;
    // Catalog texts of the caption, OK and Copy.
    static constexpr int CaptionMessage = 107;
    static constexpr int OkMessage = 2;
    static constexpr int CopyMessage = 58;

    // Makes the window of the list over the current frame: the list's title, font face,
    // screen position and size applied; null when the window could not be made.
    static CMessListDia* Make(BasicMessageList& list);

    plat::BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    void Show() override;
    void AddLine(const SString& text) override;
    void ReplaceLastLine(const SString& text) override;
    void ClearLines() override;
    void SetTitle(const SString& title) override;
    void BringToTop() override;
    void Close() override;
    void Detach() override;

    // Every line joined, each followed by a line feed, in the platform's line ends.
    SString GetAllLines() const;

private:
    CMessListDia(BasicMessageList& list, plat::CWnd* parent);
    ~CMessListDia() override;
    void TellListClosed();
    void Layout();
    void CopyLines();

    BasicMessageList* list;
    plat::CWnd frame;
    plat::HFONT font = nullptr;
    bool layingOut = false;
};

// Lets message lists show their lines in this dialog.
void InstallMessageListDialog();
