/*
 * Keeps one preview function and one file chooser for the whole program and forwards requests to
 * them; binding again replaces the earlier function.
 */
#include "app/dbwindow/selectionoutput.h"

#include <utility>

namespace {

// A static inside a function is built on its first use, so binding works even during another
// file's static initialisation.
SelectionOutput::Preview& BoundPreview() {
    static SelectionOutput::Preview preview;
    return preview;
}

SelectionOutput::FileChoice& BoundFileChoice() {
    static SelectionOutput::FileChoice choice;
    return choice;
}

} // namespace

void SelectionOutput::BindPreview(Preview preview) {
    BoundPreview() = std::move(preview);
}

void SelectionOutput::BindFileChoice(FileChoice choice) {
    BoundFileChoice() = std::move(choice);
}

bool SelectionOutput::ShowPreview(void* frame, int kind, Database& database,
                                  std::shared_ptr<SortedLONGArr> selection,
                                  const ChessPrintParams& print,
                                  const PrinterSetupParams& printer) {
    const Preview& preview = BoundPreview();
    // The test comes first because calling an empty std::function throws.
    return preview && preview(frame, kind, database, std::move(selection), print, printer);
}

bool SelectionOutput::ChooseTextFile(plat::HWND parent, TextFileParams& params) {
    const FileChoice& choice = BoundFileChoice();
    return choice && choice(parent, params);
}
