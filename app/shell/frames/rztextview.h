#pragma once
// RZTextView: the text editor's view of one language of a rich text item: an editor window
// with a link manager of its own, which holds the item's database so that the text's links
// point into it.
#include "app/analysis/mintextview.h"

#include <memory>

class EditWindow;

class RZTextView : public MinTextView {
public:
    // The link manager, then the editor window as a child of the parent.
    explicit RZTextView(Window* parent);
    ~RZTextView() override;

    EditorLinkManager* GetLinkManager() override { return links.get(); }
    // Binds the links to the item's database and shows the language's text and format.
    void Load(RZBaseTextItem* item, short language) override;
    Window* GetWindow() override;
    // Makes the editor window editable or read-only.
    void SetEditMode(bool on) override;
    // Stores the shown text and format into the item; false (the item unchanged) when the
    // editor cannot give them.
    bool Store(RZBaseTextItem* item, short language) override;
    bool IsHtml() const override { return false; }
    bool IsModified() const override;
    // Copies the selection and deletes it (with undo).
    bool Cut() override;
    bool CanCut() const override;
    // Copies the selection; answers false, as the editor has no use for the answer.
    bool Copy() override;
    bool CanCopy() const override;
    bool Paste() override;
    bool CanPaste() const override;
    bool HasContent() const override;
    // Scrolls vertically by 0.4 pixels per unit of the wheel's delta.
    void MouseWheel(int delta) override;
    void TakeFocus() override;
    Window* GetInnerWindow() override { return GetWindow(); }
    std::pair<int, int> GetPosition() const override;
    void SetPosition(int x, int y) override;
    void ScrollToStart() override;
    void CheckLinks() override;
    // The text written as a page by the editor, its pictures and note pages in the temporary
    // folder of the program's data.
    SString GetHtml(const SString& name, const DirEntry& itemFile, const SString& title) override;

    // The pixels a wheel's delta scrolls: 0.4 per unit, truncated toward zero.
    static int WheelPixels(int delta) { return static_cast<int>(delta * 0.4); }
    // The editor window.
    EditWindow& GetEditWindow() { return *window; }

private:
    std::unique_ptr<EditorLinkManager> links;
    std::unique_ptr<EditWindow> window;
};
