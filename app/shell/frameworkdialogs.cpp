/*
 * Gives the dialog factory its base behaviour: the about box is a real dialog, the save questions
 * go to stored functions, and the engine and mate-search entries report false. One answer for
 * games and one for texts serve the whole process. The append and replace questions pass through
 * the virtual AskGameHeader, so a class that overrides only that one changes all three.
 */
#include "app/shell/frameworkdialogs.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/shell/rzapp.h"
#include "app/shell/shellversion.h"

std::vector<SString> CreditLines() {
    return {SString("Ardenix: a chess program for Linux."),
            SString("Windows, dialogs and pictures: Qt 6."),
            SString("Sound: OpenAL Soft, FluidSynth; speech: eSpeak NG."),
            SString("Engines: the free UCI engines of Debian, such as Stockfish."),
            SString("Fonts: DejaVu.")};
}

CreditsContent FrameWorkDialogs::ProgramCredits() {
    const ShellVersion* version = GetShellVersion();
    CreditsContent content;
    content.editionName = version ? version->GetName() : SString();
    // A dynamic_cast of null gives null, so a missing version needs no test here; the publisher
    // then keeps its default, as it does for any other kind of version.
    if (const auto* product = dynamic_cast<const QuarnShellVersion*>(version))
        content.publisher = product->GetPublisherText();
    content.lines = CreditLines();
    // Captures nothing and looks up the application when called, so the content does not depend on
    // objects alive now. Without an application nothing happens; the error appears only when
    // opening the page fails.
    content.openHomePage = [] {
        RZApp* app = GetRZApp();
        if (app && !app->OpenMakerWebPage())
            if (FeedBackManager* feedback = GetFeedBackManager())
                feedback->ShowError(SString("The web page could not be opened."));
    };
    return content;
}

bool FrameWorkDialogs::ShowCredits(plat::CWnd* parent) {
    CCreditsDialog dialog(parent, ProgramCredits());
    dialog.DoModal();
    return true;
}

namespace {

// The static inside the function is made on first use, so an answer can be set even during static
// initialisation; setter and question reach the same object through the reference.
FrameWorkDialogs::GameHeaderAnswer& GameAnswer() {
    static FrameWorkDialogs::GameHeaderAnswer answer;
    return answer;
}

FrameWorkDialogs::TextHeaderAnswer& TextAnswer() {
    static FrameWorkDialogs::TextHeaderAnswer answer;
    return answer;
}

} // namespace

bool FrameWorkDialogs::AskGameHeader(GameHeader& header, Database* database) {
    // An empty std::function tests as false and would throw if called, so the test comes first and
    // a missing answer counts as cancelled.
    return GameAnswer() && GameAnswer()(header, database);
}

bool FrameWorkDialogs::AskGameHeaderToAppend(GameHeader& header, Database* database) {
    return AskGameHeader(header, database);
}

bool FrameWorkDialogs::AskGameHeaderToReplace(GameHeader& header, Database* database) {
    return AskGameHeader(header, database);
}

bool FrameWorkDialogs::AskTextHeader(RZBaseTextItem& item, Database* database) {
    return TextAnswer() && TextAnswer()(item, database);
}

void FrameWorkDialogs::SetGameHeaderAnswer(GameHeaderAnswer answer) {
    GameAnswer() = std::move(answer);
}

// There is a single slot, so a new answer replaces the previous one for every factory object.
void FrameWorkDialogs::SetTextHeaderAnswer(TextHeaderAnswer answer) {
    TextAnswer() = std::move(answer);
}

bool FrameWorkDialogs::RunEngineManagement() {
    return false;
}

bool FrameWorkDialogs::RunUciEngineSetup() {
    return false;
}

bool FrameWorkDialogs::RunMateSearch(GameDocument::MiniGameKernel&) {
    return false;
}
