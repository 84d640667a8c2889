#pragma once
// SelectionOutput: where the database window hands its selected games on to the features above
// it, which it does not know: the print preview of the selection and the text export sheet
// that chooses the export file. The printing binds both at start-up; while one is unbound, the
// selection is not previewed or not exported.
#include "platform/window/window.h"

#include <functional>
#include <memory>

class ChessPrintParams;
class Database;
class PrinterSetupParams;
class SortedLONGArr;
class TextFileParams;

class SelectionOutput {
public:
    // Opens the preview of the pages of print kind `kind` for the selected games of the
    // database in the frame; whether it opened. The database and the settings outlive the
    // preview.
    using Preview = std::function<bool(
        void* frame, int kind, Database& database, std::shared_ptr<SortedLONGArr> selection,
        const ChessPrintParams& print, const PrinterSetupParams& printer)>;
    // Sets the export up and chooses its file over the parent; false when the user cancels.
    using FileChoice = std::function<bool(plat::HWND parent, TextFileParams& params)>;

    // Binds what previews a selection (an empty function unbinds it).
    static void BindPreview(Preview preview);
    // Binds what chooses the export file (an empty function unbinds it).
    static void BindFileChoice(FileChoice choice);

    // Runs the bound preview; false while none is bound.
    static bool ShowPreview(void* frame, int kind, Database& database,
                            std::shared_ptr<SortedLONGArr> selection, const ChessPrintParams& print,
                            const PrinterSetupParams& printer);
    // Runs the bound file choice; false while none is bound.
    static bool ChooseTextFile(plat::HWND parent, TextFileParams& params);
};
