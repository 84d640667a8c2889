#pragma once
// The annotation input: edits a move's comments (or those at the game's start) for many
// languages side by side, a tab and a figurine edit for each language. It edits the text after
// the move (kind 2), the text before it (kind 130) or the texts of kind 32 with an index.
//
// The pages show the mate sign as the three characters "{#}", which the stored text holds as
// the single byte 158 (a stored byte 4 shows as "{#}" as well and is stored back as 158).
#include "app/dialogs/entry/figedithelper.h"
#include "app/dialogs/entry/rzfigedit.h"
#include "app/dialogs/rztabbeddialog.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <array>
#include <memory>

class MoveAnnoBlock;

// One language's page.
class COneAnnoEdit : public RZDialog, public FigEditHelper {
public:
    static constexpr int kEdit = 1994;

    COneAnnoEdit();
    ~COneAnnoEdit() override;

    // The stored text to show, and the stored form of the page's text.
    void SetText(const SString& stored);
    SString GetText() const;

    // The edit at 11 points with the action link, the text, and the symbol font at once when
    // the text holds symbol bytes.
    plat::BOOL OnInitDialog() override;
    // The edit's changes (switching it to the symbol font when enabled).
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    // Escape on the page: the cancel link.
    void OnCancel() override;
    // The text is taken from the edit before the window goes; a size change fills the page.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    RZFigEdit* GetEdit() const { return edit; }

    Link actionLink;
    Link cancelLink;
    bool conversionEnabled = true;

private:
    RZFigEdit* edit;
    std::string pageText;
    bool initialised = false;
};

class CAnnoInputDia : public RZTabbedDialog, public LinkHdl {
public:
    static constexpr int kTabs = 1993;
    static constexpr int kPageCount = 9;

    // The dialog over the parent with the caption; the nine pages are made with it.
    CAnnoInputDia(plat::CWnd* parent, const SString& caption);
    ~CAnnoInputDia() override;

    // The language code of each tab: 7 (all), 0-6, then the user's text language when it is
    // 8-17, else 12.
    static std::array<int, kPageCount> TabLanguages();

    // Fills every page from the block's texts of the kind (2, 130 or 32 with the index).
    void LoadTexts(const MoveAnnoBlock& block, int kind, int index);
    // Writes every page into the block; an empty page removes its language's entry.
    void StoreTexts(MoveAnnoBlock& block, int kind, int index) const;

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* result) override;
    // Lays out on size changes and stores the place, size and language when it closes.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    COneAnnoEdit& GetPageEdit(int index) { return *pages[static_cast<std::size_t>(index)]; }
    int GetSelectedTab() const;

    long OnAction(void*);
    long OnPageCancel(void*);

private:
    void LayOut();
    void PlaceFromSettings();
    void SelectStartTab();
    void StoreSettings();

    SString caption;
    std::array<int, kPageCount> languages;
    std::array<std::unique_ptr<COneAnnoEdit>, kPageCount> pages;
    RZTabDiaCtrl tabs;
    bool initialised = false;
    bool layingOut = false;
};

// The annotation input dialog as the game kernel's annotation tools (InputAnnoTools) run it:
// the texts of the kind (2 after the move, 130 before it, 32 with the type 1-3) of the block
// under the title; on OK they are written into the block and the answer is true, on Cancel
// the block is untouched.
bool EditAnnotationTexts(const SString& title, MoveAnnoBlock& block, int kind, int type);
