#include "app/shell/frames/rztextview.h"

#include "app/core/system/systeminfo.h"
#include "app/db/manager/rzglinkdatabasesource.h"
#include "app/editor/document/textpagegenerator.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rztextitem.h"
#include "app/editor/window/editwindow.h"
#include "app/html/generalhtmlbuffer.h"
#include "app/html/htmlbufferoutput.h"
#include "platform/system/filesystem.h"

#include <filesystem>
#include <system_error>

RZTextView::RZTextView(Window* parent)
    : links(std::make_unique<EditorLinkManager>()),
      window(std::make_unique<EditWindow>(parent, *links)) {
    links->SetDatabaseSource(std::make_unique<RzgLinkDatabaseSource>());
}

// The window goes before the link manager it uses (members go in reverse order).
RZTextView::~RZTextView() = default;

Window* RZTextView::GetWindow() {
    return window.get();
}

void RZTextView::Load(RZBaseTextItem* item, short language) {
    const auto* text = dynamic_cast<const RZTextItem*>(item);
    if (text == nullptr)
        return;
    // The links hold the item's database open, and give it up while it is rewritten.
    links->SetDatabase(nullptr);
    if (item->GetDatabaseEntry().IsValid() && item->GetDatabaseEntry().Exists())
        links->TakeDatabase(RzgLinkDatabaseSource().Open(item->GetDatabaseEntry().GetFull()));
    window->SetText(text->GetText(language), text->GetFormat(language));
}

void RZTextView::SetEditMode(bool on) {
    editMode = on ? 1 : 0;
    window->SetEditable(on);
}

bool RZTextView::Store(RZBaseTextItem* item, short language) {
    auto* text = dynamic_cast<RZTextItem*>(item);
    SString chars;
    SString format;
    if (text == nullptr || !window->GetText(chars, format))
        return false;
    text->SetText(chars, language);
    text->SetFormat(format, language);
    return true;
}

bool RZTextView::IsModified() const {
    return window->IsModified();
}

bool RZTextView::Cut() {
    window->Copy();
    window->DeleteSelection(true);
    return true;
}

bool RZTextView::CanCut() const {
    return CanCopy() && window->IsEditable();
}

bool RZTextView::Copy() {
    window->Copy();
    return false;
}

bool RZTextView::CanCopy() const {
    return window->GetCursor().length > 0;
}

bool RZTextView::Paste() {
    window->Paste();
    return true;
}

bool RZTextView::CanPaste() const {
    return window->IsEditable();
}

bool RZTextView::HasContent() const {
    SString chars;
    SString format;
    return window->GetText(chars, format) && chars.Len() > 0;
}

void RZTextView::MouseWheel(int delta) {
    window->ScrollBy(0, -WheelPixels(delta), true);
}

void RZTextView::TakeFocus() {
    window->GrabFocus();
}

std::pair<int, int> RZTextView::GetPosition() const {
    return {0, window->GetScrollY()};
}

void RZTextView::SetPosition(int /*x*/, int y) {
    ScrollToStart();
    window->ScrollBy(0, y, true);
}

void RZTextView::ScrollToStart() {
    window->ScrollBy(0, -window->GetScrollY(), true);
}

void RZTextView::CheckLinks() {
    window->CheckLinks();
}

SString RZTextView::GetHtml(const SString& name, const DirEntry& /*itemFile*/,
                            const SString& title) {
    // The page's pictures and note pages go to the temporary folder of the program's data.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "Ardenix";
    if (const SystemInfo* system = GetSystemInfo())
        folder = plat::ToLinuxPath(system->GetNoGamesFolder().GetFull().GetStr());
    folder /= "Temp";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string base = name.Len() > 0 ? std::string(name.GetStr()) : std::string("text");
    TextPageGenerator generator((folder / (base + ".htm")).string());
    CGeneralHTMLBuffer page;
    HtmlBufferOutput out(page);
    if (!window->SaveAsHtml(out, generator, title))
        return SString();
    return SString(page.GetText().c_str());
}
