/*
 * Turns game events into comments over two separate channels. The chatter rules, phrases and info
 * messages are mostly held back while the host is quiet; the announcer and the character's text
 * depend on a 3D character being shown and mostly ignore quietness. Both channels work on the same
 * host, which also supplies the settings, the chatter and the board. Handlers let the rules or the
 * chatter treat an event before they read the phrase to show.
 */
#include "app/play/quarn/quarngameenv.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/play/quarn/backgroundmusic.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/quarnboardview.h"
#include "app/play/quarn/quarnplaysettings.h"

// The rules and the announcer keep working with this host, so it must outlive the object.
QuarnGameEnv::QuarnGameEnv(QuarnGameEnvHost& host) : host(host) {
    rules.SetHost(&host);
    announcer.SetHost(&host);
}

// Holds back the rules and messages, not the announcer: most handlers test HasCharacter
// separately.
bool QuarnGameEnv::IsQuiet() const {
    return host.IsLoading() || host.IsMediaPaneShown();
}

bool QuarnGameEnv::HasCharacter() const {
    const QuarnBoardView* board = host.GetBoardView();
    return board != nullptr && board->HasCharacter();
}

bool QuarnGameEnv::IsDirectXBoard() const {
    const QuarnBoardView* board = host.GetBoardView();
    return board != nullptr && board->IsDirectXBoard();
}

void QuarnGameEnv::SetCharacterText(const SString& text) {
    if (QuarnBoardView* board = host.GetBoardView())
        board->SetBoardText(text);
}

// Unlike SetCharacterText, which needs only a board, this also checks for a character; it serves
// callers that have not tested for one.
void QuarnGameEnv::CharacterText(const SString& text) {
    if (HasCharacter())
        SetCharacterText(text);
}

void QuarnGameEnv::Show(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}

SString QuarnGameEnv::PhraseText() {
    return host.GetChatter().InsertProgramName();
}

void QuarnGameEnv::OnNewGame() {
    const QuarnPlaySettings& settings = host.GetPlayValues();
    if (!IsQuiet()) {
        QuarnBoardView* board = host.GetBoardView();
        if (settings.moveSound && !settings.talk && !HasCharacter() && board != nullptr &&
            board->HasBoardSounds()) {
            board->PlayNewGameSound(0, 0, 1, 1, 0, 1);
            board->SetListenerPosition(0, 0, 0);
        }
        // Skipped while quiet, so a new game set up during loading leaves the state of the rules
        // as it was.
        rules.Reset();
    }
    if (HasCharacter()) {
        announcer.Send(kNewGameAnnounce);
        SetCharacterText(SString());
    }
    // Plays in quiet state too. Values 0 and 1 start nothing; with 2, PlayNextPiece is called with
    // 2.
    if (settings.music > 1)
        host.GetMusic().PlayNextPiece(settings.music);
}

// Call it after the rules have handled the event; the catalogue message steps in when the phrase
// is empty.
void QuarnGameEnv::ShowPhraseOr(int message) {
    const SString phrase = PhraseText();
    Show(phrase.Len() != 0 ? phrase : GetMessageText(message));
}

void QuarnGameEnv::OnUserResigned() {
    if (!IsQuiet()) {
        rules.HandleEvent(ChatterRules::kUserResigned);
        ShowPhraseOr(kUserResignedMessage);
    }
    if (HasCharacter())
        announcer.Announce(ChatterRules::kUserResigned);
}

void QuarnGameEnv::OnEngineResigned() {
    if (!IsQuiet()) {
        rules.HandleEvent(ChatterRules::kEngineResigned);
        host.GetChatter().SaySituation(kEngineResignsSituation);
        // The chatter setting alone chooses here: an empty phrase is not replaced by the message,
        // as ShowPhraseOr would do.
        Show(host.GetPlayValues().chatter ? PhraseText() : GetMessageText(kEngineResignsMessage));
    }
    if (HasCharacter())
        announcer.Announce(ChatterRules::kEngineResigned);
}

// Zero means an offer, any other value an agreed draw. The character gets the same announcement
// and text for both, even while quiet. For an agreed draw with talk on, the fixed message is shown
// instead of the phrase.
void QuarnGameEnv::OnDrawOffer(int agreed) {
    if (HasCharacter()) {
        announcer.Announce(ChatterRules::kDrawOffered);
        SetCharacterText(GetMessageText(kDrawOfferMessage));
    }
    if (IsQuiet())
        return;
    const bool talk = host.GetPlayValues().talk;
    Chatter& chatter = host.GetChatter();
    if (agreed == 0) {
        chatter.SaySituation(kEngineDrawOffersSituation);
        if (talk)
            chatter.PlayPendingSound(0);
        rules.HandleEvent(ChatterRules::kDrawOffered);
    } else {
        chatter.SaySituation(kDrawAgreedSituation);
        Show(talk ? GetMessageText(kDrawTextMessage) : PhraseText());
    }
}

void QuarnGameEnv::OnDrawDeclined(int flag) {
    if (!IsQuiet()) {
        rules.CommentDrawDeclined(flag);
        ShowPhraseOr(kDrawDeclinedMessage);
    }
    if (HasCharacter())
        announcer.Send(kDrawDeclinedAnnounce);
}

void QuarnGameEnv::OnNoGame() {
    if (!IsQuiet())
        rules.CommentNoGame(0);
    if (HasCharacter())
        announcer.Send(kNoGameAnnounce);
}

// A running game passes through without effect. For a finished one the announcer speaks even while
// quiet; then either one general message is shown for whatever result, or, with chatter on, the
// rules comment on the specific result.
void QuarnGameEnv::OnGameResult(int result) {
    if (result != kRunning && HasCharacter())
        announcer.Announce(result);
    if (IsQuiet() || result == kRunning)
        return;
    if (!host.GetPlayValues().chatter)
        Show(GetMessageText(kResultMessage));
    else
        rules.HandleEvent(result);
}

void QuarnGameEnv::OnEngineSessionStart() {
    rules.CommentSessionStart();
}

// Not held back by quietness. With White to move and a White user both sides of the comparison are
// true, so the user is mated; with White to move and a Black user they differ and the engine is
// mated.
bool QuarnGameEnv::OnMate() {
    // The side to move is mated: the user when the user's colour is the one to move.
    const bool userMated = host.IsWhiteToMove() == host.IsUserWhite();
    Chatter& chatter = host.GetChatter();
    chatter.SaySituation(userMated ? kUserMatedSituation : kEngineMatedSituation);
    chatter.PlayPendingSound(0);
    CharacterText(GetMessageText(kMateMessage));
    return false;
}

bool QuarnGameEnv::OnStalemate() {
    Chatter& chatter = host.GetChatter();
    chatter.SaySituation(kStalemateSituation);
    chatter.PlayPendingSound(0);
    CharacterText(GetMessageText(kStalemateMessage));
    return false;
}

void QuarnGameEnv::OnPositionUpdated() {
    if (!IsQuiet())
        rules.CommentTurn(host.IsUserWhite());
    if (HasCharacter())
        announcer.Send(kTurnAnnounce);
}

void QuarnGameEnv::OnCountedEvent() {
    if (!IsQuiet())
        rules.SayCountedLine();
    if (HasCharacter()) {
        announcer.Send(kCountedAnnounce);
        SetCharacterText(SString());
    }
}

// The argument is ignored, and the announcer is called without a check for a character.
void QuarnGameEnv::OnSituation28(int) {
    announcer.Send(kSituation28);
}

// The rules run even while quiet, and only their result is returned; a remark by the announcer
// does not count as a comment.
bool QuarnGameEnv::CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                               int engineMove) {
    const bool commented = rules.CommentMove(move, position, text, engineMove);
    if (HasCharacter())
        announcer.CommentMove(move, position, text, engineMove);
    return commented;
}

bool QuarnGameEnv::IsOpeningNamed() const {
    return rules.IsOpeningNamed();
}

bool QuarnGameEnv::NameOpening(std::int32_t eco) {
    return rules.NameOpening(eco);
}

void QuarnGameEnv::CommentEvaluation(double pawns) {
    if (!IsQuiet())
        rules.CommentEvaluation(pawns);
    // The character's remark is random and does not depend on the evaluation.
    if (HasCharacter())
        announcer.RemarkAtRandom();
}

void QuarnGameEnv::LoadEnglishPhrases() {
    host.GetChatter().LoadGamePhrasesEnglish();
}

void QuarnGameEnv::LoadPhrases() {
    host.GetChatter().LoadGamePhrases();
}
