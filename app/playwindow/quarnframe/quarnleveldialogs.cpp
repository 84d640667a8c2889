/*
 * Moves a level's personality record into dialog values and back, and connects the product
 * kernel's level questions to the dialogs. Control goes from SetProductKernelLevel into the
 * kernel, whose questions return through the installed callbacks. The personality and friend-mode
 * dialogs edit copies, so a refused dialog leaves the record or the handicap as it was. The
 * callbacks share one PlayingParams by reference.
 */
#include "app/playwindow/quarnframe/quarnleveldialogs.h"

#include "app/play/quarn/playerpersonality.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/playwindow/quarndialogs/friendmodedialog.h"
#include "app/playwindow/quarndialogs/handicapdialog.h"
#include "app/playwindow/quarndialogs/sparringdialog.h"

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

// Writes back each value that ValuesOf reads except engineRating: the record keeps its own engine
// rating whatever the values hold.
void Store(const PersonalityValues& values, PlayerPersonality& record) {
    record.randomness = values.randomness;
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

} // namespace

bool AskPersonality(PlayerPersonality& record, PlayingParams& playing) {
    PersonalityValues values = ValuesOf(record);
    // The PersonalityValues argument selects the dialog's overload, so this is no recursion.
    if (!AskPersonality(values, playing))
        return false;
    Store(values, record);
    return true;
}

// The callbacks hold a reference to `playing`, so it must outlive their use by the kernel.
// Installing again replaces the earlier callbacks.
void InstallLevelDialogs(PlayQuarnGameKernel& kernel, PlayingParams& playing) {
    kernel.askFriend = [&playing](std::int32_t games, std::int32_t percent, std::int32_t& value) {
        // The dialog edits this copy; `value` changes only on a true result.
        int handicap = value;
        if (!AskFriendMode(games, percent, handicap, playing))
            return false;
        value = handicap;
        return true;
    };
    kernel.askHandicap = [&playing](PlayerPersonality& record) {
        return AskPersonality(record, playing);
    };
    kernel.askSparring = [&playing] {
        // Built anew at each question, so it starts from the play settings of that moment.
        SparringSettings sparring = SparringSettings::FromPlaySettings(playing);
        return RunSparringDialog(sparring, playing);
    };
}

bool SetProductKernelLevel(GameDocument::PlayGameKernel* kernel, ProductLevel level, bool newGame,
                           PlayingParams& playing, bool& set) {
    // A null kernel also gives null here; then false is returned and `set` stays untouched.
    auto* product = dynamic_cast<PlayQuarnGameKernel*>(kernel);
    if (!product)
        return false;
    // Must come before the switch, since setting a level may ask its question at once.
    InstallLevelDialogs(*product, playing);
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
    // True means only that the kernel was the product's: a level refused in its dialog gives true
    // with `set` false.
    return true;
}
