#pragma once
// Path choosers of generated pages: a titled frame with the path, shortened to fit, and a
// browse button that opens the file chooser (RZControlDirEntry) or the folder chooser
// (RZControlPathDirEntry). A chosen path reaches the variable at once and is announced by one
// "CmdPathChanged" command to the page. A typed file chooser shows the whole path in an edit
// field instead, which reaches the variable when the dialog stores its values.
#include "app/dialogs/controls/autodialogcontrol.h"
#include "app/dialogs/controls/buttoncontrols.h"
#include "framework/base/direntry.h"

// A file path in a frame with a browse button.
class RZControlDirEntry : public RZAutoDialogControl {
public:
    // The message shown as the file name of a pattern path ("*.pgn").
    static constexpr std::int32_t PatternNameMessage = 665;

    // The configure link is called with the FileDialog before it is shown (may be unset).
    RZControlDirEntry(const SString& caption, const SString& name, DirEntry& value,
                      const Link& configureLink);
    // With typed set before Create, the path is an edit field the user may type into.
    // Keeps 0.4 line heights as the margin, then answers as the base.
    Size GetSize(int availableWidth, int lineHeight) override;
    void Create(plat::HWND parent, const Point& position, const Size& size) override;
    void DestroyWindows() override;
    // Focuses the edit field of a typed chooser, else the browse button.
    void SetFocus() override;
    // A typed chooser's field, without blanks around it, becomes the path first.
    void StoreValue() override;
    // Shows the path, shortened to the window's width (a typed chooser's field: whole).
    void LoadValue() override;
    bool IsCommandChange(std::int32_t code) const override;
    void FillNotification(DialogNotification& notification) override;
    // Shows the path, binds it and posts one "CmdPathChanged" command to the page.
    void SetPath(const DirEntry& path);
    // The browse button's width for the cell width and margin: 12 percent of what the
    // margins leave, at least 10 and at most 60.
    static int BrowseButtonWidth(int width, int margin);

    DirEntry& value;
    DirEntry shownPath;
    AutoControlWindow frameWindow;
    AutoControlWindow pathWindow;
    std::unique_ptr<RZControlButtonImpl> browseButton;
    std::int32_t margin = 0;
    Link configureLink;
    bool typed = false;

protected:
    long BrowseFile(void* click);
};

// A folder path in a frame with a browse button that opens the folder chooser.
class RZControlPathDirEntry : public RZControlDirEntry {
public:
    RZControlPathDirEntry(const SString& caption, const SString& name, DirEntry& value,
                          const Link& configureLink);

private:
    long BrowseFolder(void* click);
};
