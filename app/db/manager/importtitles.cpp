/*
 * Turns an import's progress calls into main window titles and a wait cursor, each sent to the
 * feedback manager when there is one. The scope class puts its own listener into the import
 * parameters and its destructor clears it again, so the parameters must outlive the scope.
 */
#include "app/db/manager/importtitles.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/importparameters.h"

namespace {

// "Games" and "Annotations": the names of the passes.
constexpr std::int32_t kMsgGamesPass = 72;
constexpr std::int32_t kMsgAnnotationsPass = 222;

void ShowImportTitle(const SString& text) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetMainWindowTitle(text);
}

} // namespace

void ImportTitles::HeadersCopied(int item) {
    SString title;
    title += item;
    ShowImportTitle(title);
}

void ImportTitles::PassBegins(Pass pass, int first, int last) {
    SString title =
        GetPlainMessageText(pass == Pass::GameRecords ? kMsgGamesPass : kMsgAnnotationsPass);
    title += ": ";
    title += first;
    title += "-";
    title += last;
    ShowImportTitle(title);
}

void ImportTitles::Busy(bool on) {
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->ShowHourGlass(on);
}

ImportTitlesScope::ImportTitlesScope(ImportParameters* parameters) {
    // A listener already set stays; lentTo_ then remains null and the destructor leaves the
    // parameters alone.
    if (parameters != nullptr && parameters->progress == nullptr) {
        parameters->progress = &titles_;
        lentTo_ = parameters;
    }
}

ImportTitlesScope::~ImportTitlesScope() {
    if (lentTo_ != nullptr)
        lentTo_->progress = nullptr;
}
