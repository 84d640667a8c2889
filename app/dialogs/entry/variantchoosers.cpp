/*
 * Runs two settings models as modal dialogs and turns what they hold into plain numbers for the
 * caller. Each chooser is a local object: it is built with its preset, shown by RunDialog and read
 * only after OK. The start number lives in the model in its shown form, so it passes through
 * Chess960ShownNumber on the way in and Chess960StartOfShown on the way out.
 */
#include "app/dialogs/entry/variantchoosers.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/items/choicevariables.h"
#include "app/dialogs/items/pageitems.h"
#include "app/dialogs/items/simplevariables.h"

#include <memory>
#include <vector>

namespace {

// Catalog texts.
constexpr int kVariantTitle = 3105;
constexpr int kClassicalText = 3104;
constexpr int kGiveawayText = 3081;
constexpr int kChess960Text = 3082;
constexpr int kStartText = 310;
constexpr int kRandomText = 3222;
// The variant chooser's least width in pixels.
constexpr int kChoiceMinWidth = 360;
// The random button's label share of its row, in per cent.
constexpr int kRandomLabelPercent = 30;
constexpr int kStartCount = 960;

} // namespace

// Only 0 moves: 0 becomes 960, while 518 stays 518 and 959 stays 959. Chess960StartOfShown must
// remain the exact inverse.
int Chess960ShownNumber(int start) {
    return start == 0 ? kStartCount : start;
}

int Chess960StartOfShown(int shown) {
    return shown == kStartCount ? 0 : shown;
}

SelChessVarDia::SelChessVarDia(int variant)
    : VariableHierarchy(SString("SelChessVarDia"), kVariantTitle) {
    const std::vector<SString> choices = {GetMessageText(kClassicalText),
                                          GetMessageText(kGiveawayText),
                                          GetMessageText(kChess960Text)};
    auto choice = std::make_unique<StringChoiceVariable>(SString(kVariantName), choices, variant,
                                                         kVariantTitle,
                                                         StringChoiceVariable::Automatic, false);
    choice->minWidth = kChoiceMinWidth;
    Add(std::move(choice));
}

int SelChessVarDia::GetChosenVariant() const {
    // The choices' order is the variants' order: classical, giveaway, Chess960.
    const int index = GetInt(SString(kVariantName));
    // An index outside the three choices counts as classical.
    return index >= 0 && index <= 2 ? index : 0;
}

SelChess960Dia::SelChess960Dia(int start, RandomGenerator& random)
    : VariableHierarchy(SString("SelChess960Dia"), kStartText), random(random) {
    // The range is in shown numbers, so the preset has to be converted first; a raw 0 would lie
    // below it.
    Add(std::make_unique<IntVariable>(SString(kPositionName), Chess960ShownNumber(start),
                                      kStartText, Range(1, kStartCount)));
    auto button = std::make_unique<PushButtonItem>(
        SString(kRandomName), Link(this, static_cast<Link::Function>(&SelChess960Dia::OnRandom)),
        kRandomText);
    button->labelPercent = kRandomLabelPercent;
    button->fullWidth = 1;
    Add(std::move(button));
}

int SelChess960Dia::GetChosenStart() const {
    return Chess960StartOfShown(GetInt(SString(kPositionName)));
}

long SelChess960Dia::OnRandom(void*) {
    ShowStart(static_cast<int>(random.GetRandom(kStartCount)));
    return 0;
}

void SelChess960Dia::ShowStart(int start) {
    // The model takes the number first. The controls are reloaded from it only when the root page
    // has a manager; otherwise the variable alone changes.
    PutInt(SString(kPositionName), Chess960ShownNumber(start));
    if (GetRootPage() && GetRootPage()->manager)
        LoadDialogValues();
}

bool ChooseChessVariant(int* variant) {
    SelChessVarDia chooser(*variant);
    if (!chooser.RunDialog())
        return false;
    *variant = chooser.GetChosenVariant();
    return true;
}

int ChooseChess960Start(int start) {
    // Declared at function level because the chooser keeps a reference to the generator it draws
    // from.
    RandomGenerator clockSeeded;
    RandomGenerator* global = RandomGenerator::GetGlobal();
    RandomGenerator& random = global ? *global : clockSeeded;
    // The test is on core numbers, so 960 passed in is out of range and leads to a random draw,
    // not to start 0.
    if (start < 0 || start >= kStartCount)
        start = static_cast<int>(random.GetRandom(kStartCount));
    SelChess960Dia chooser(start, random);
    if (!chooser.RunDialog())
        return -1;
    // Starts run from 0, which leaves -1 free to mean cancelled.
    return chooser.GetChosenStart();
}
