/*
 * Puts the play kernel's level questions to the user as dialogs and carries the answers back.
 * SetProductKernelLevel binds a QuarnLevelDialogs to the kernel and calls a level setter, which
 * asks its question through that object. Numbers and personality values are edited on copies and
 * stored only on OK, while the dialogs change the shared playing settings directly. TakePlaying
 * then brings the kernel's own copy of two of those settings up to date.
 */
#include "app/playwindow/quarnwindow/quarnleveldialogs.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/play/quarn/playerpersonality.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/friendmodedialog.h"
#include "app/playwindow/quarndialogs/handicapdialog.h"
#include "app/playwindow/quarndialogs/oddsposition.h"
#include "app/playwindow/quarndialogs/sparringdialog.h"
#include "app/settings/playingparams.h"

#include <memory>

namespace {

PersonalityValues ValuesOf(const PlayerPersonality& record) {
    PersonalityValues values;
    values.randomness = record.randomness;
    values.engineRating = record.engineRating;
    values.targetRating = record.targetRating;
    values.blunderRange = record.blunderRange;
    values.kingAttack = record.kingAttack;
    values.kingDefence = record.kingDefence;
    values.pawnStructure = record.pawnStructure;
    values.piecePlacement = record.piecePlacement;
    values.mobility = record.mobility;
    values.centreControl = record.centreControl;
    values.pieceTrading = record.pieceTrading;
    values.piecePlaySet = record.piecePlaySet;
    values.piecePlay = record.piecePlay;
    values.levelMode = record.levelMode;
    return values;
}

// Writes back the fourteen fields ValuesOf copies out; what else the record holds, such as
// lastOddsChoice, stays as it was. A field added to one of the two functions belongs in the other
// too, or an edit to it is lost.
void TakeValues(const PersonalityValues& values, PlayerPersonality& record) {
    record.randomness = values.randomness;
    record.engineRating = values.engineRating;
    record.targetRating = values.targetRating;
    record.blunderRange = values.blunderRange;
    record.kingAttack = values.kingAttack;
    record.kingDefence = values.kingDefence;
    record.pawnStructure = values.pawnStructure;
    record.piecePlacement = values.piecePlacement;
    record.mobility = values.mobility;
    record.centreControl = values.centreControl;
    record.pieceTrading = values.pieceTrading;
    record.piecePlaySet = values.piecePlaySet;
    record.piecePlay = values.piecePlay;
    record.levelMode = values.levelMode;
}

// The kernel's values take the playing settings the dialogs change.
void TakePlaying(PlayQuarnGameKernel& kernel, const PlayingParams& playing) {
    QuarnPlaySettings& values = kernel.GetPlaySettingsValues();
    values.handicapUseClock = playing.HandicapUseClock;
    values.sparringSignal = playing.SparringSignal;
    // Comes after both assignments, so the refresh works with the new values.
    kernel.RefreshSettings();
}

} // namespace

bool AskPersonality(PlayerPersonality& record, PlayingParams& playing) {
    PersonalityValues values = ValuesOf(record);
    // This is the overload on PersonalityValues from the handicap dialog, not a recursive call;
    // the argument type picks it.
    if (!AskPersonality(values, playing))
        return false;
    TakeValues(values, record);
    return true;
}

QuarnLevelDialogs::QuarnLevelDialogs(PlayQuarnGameKernel& kernel, PlayingParams& playing)
    : kernel(kernel), playing(playing) {}

bool QuarnLevelDialogs::AskFriend(std::int32_t games, std::int32_t percent, std::int32_t& value) {
    int handicap = value;
    // On cancel value keeps what the caller passed, and the kernel's settings are not touched.
    if (!AskFriendMode(games, percent, handicap, playing))
        return false;
    value = handicap;
    TakePlaying(kernel, playing);
    return true;
}

bool QuarnLevelDialogs::AskHandicap(PlayerPersonality& record) {
    if (!AskPersonality(record, playing))
        return false;
    TakePlaying(kernel, playing);
    return true;
}

bool QuarnLevelDialogs::AskSparring() {
    // The local settings are not handed back: what the kernel receives of this dialog is what it
    // left in the playing settings.
    SparringSettings settings = SparringSettings::FromPlaySettings(playing);
    if (!RunSparringDialog(settings, playing))
        return false;
    TakePlaying(kernel, playing);
    return true;
}

// Has no separate result for a cancelled dialog: the caller gets the choice as it stands, and
// blackAtBottom is overwritten whatever that choice is.
int QuarnLevelDialogs::AskOdds(ChessPosition& position, int lastChoice, bool& blackAtBottom) {
    const OddsChoice chosen = AskOddsPosition(position, lastChoice);
    // The side that gives the odds is the engine's: the user's colour goes to the bottom.
    blackAtBottom = chosen.whiteGivesOdds;
    return chosen.choice;
}

bool QuarnLevelDialogs::AskNumber(std::int32_t& value, std::int32_t low, std::int32_t high,
                                  int message) {
    int number = value;
    // The leading :: is needed because the member of the same name hides the free function that
    // shows the question.
    if (!::AskNumber(GetMessageText(message), number, low, high))
        return false;
    value = number;
    return true;
}

void BindQuarnLevelDialogs(PlayQuarnGameKernel& kernel, PlayingParams& playing) {
    // The kernel takes ownership of an object that itself refers back to the kernel, so that
    // reference lives no longer than its target needs to.
    kernel.SetLevelQuestions(std::make_unique<QuarnLevelDialogs>(kernel, playing));
}

bool SetProductKernelLevel(GameDocument::PlayGameKernel* kernel, ProductLevel level, bool newGame,
                           PlayingParams& playing, bool& set) {
    // A null pointer also casts to null, so it ends here like a kernel of another kind, with set
    // left untouched.
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(kernel);
    if (!product)
        return false;
    // Must precede the switch, since the level setters ask their questions through the bound
    // object.
    BindQuarnLevelDialogs(*product, playing);
    switch (level) {
    case ProductLevel::Friend:
        set = product->SetLevelFriend(newGame);
        break;
    case ProductLevel::Sparring:
        set = product->SetLevelSparring(newGame);
        break;
    case ProductLevel::Handicap:
        set = product->SetLevelHandicap(newGame);
        break;
    }
    // True means only that the kernel was of the right kind; after a cancelled dialog the result
    // is still true, and set is false.
    return true;
}
