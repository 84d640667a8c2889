// Drawing of FullNotation's lines and the tool tips of its icons.
#include "app/notation/model/fullnotation.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/notation/model/movetimetext.h"

using namespace NotationFlags;

namespace {

// Catalog texts.
constexpr std::int32_t kAndText = 302;
constexpr std::int32_t kVariationsToggleText = 2891;
constexpr std::int32_t kAttachedGameText = 2892;
constexpr std::int32_t kArrowsAndSquaresText = 2893;
constexpr std::int32_t kPawnStructureText = 2894;
constexpr std::int32_t kPiecePathText = 2895;
constexpr std::int32_t kCorrespondenceDataText = 2899;
constexpr std::int32_t kMedalText = 2900;

// The notation icon drawn for an icon code; -1 for none.
int IconIndex(std::uint32_t code) {
    // Indexes 0 and 1 are missing because DrawIconItem uses them for the two states of the
    // collapse icon. That icon and the medal have their own drawing branches there and yield -1
    // here.
    switch (code) {
    case kIconGame:
        return 5;
    case kIconArrows:
        return 7;
    case kIconStructure:
        return 6;
    case kIconVideo:
        return 3;
    case kIconAudio:
        return 2;
    case kIconPicture:
        return 4;
    case kIconCorrespondence:
        return 8;
    default:
        return -1;
    }
}

} // namespace

// The cache is keyed on the context pointer, not on the ply: a further item of the same context
// leaves the cursor where the first one put it, and callers pass their own ply to AnnotationsAt.
// Code that moves ownCursor by other means must reset positionedAt, as ItemAt does, or the next
// call may skip a replay it needs.
void FullNotation::PositionAt(const NotationItem& item) {
    if (item.context == positionedAt && positionedAt != nullptr)
        return;
    positionedAt = item.context;
    // A null context is never taken as a cache hit, so such items send the cursor to the start on
    // every call.
    if (item.context == nullptr || item.ply == kGameLevelPly) {
        ownCursor->GotoStart();
        return;
    }
    item.context->path.Replay(*ownCursor, item.ply);
}

// Items store just their right edge, so an item begins where the one before it ends. With right
// edges 40 and 95 the second item spans 40 to 95; the first begins at its context's indent, or at
// 0 without a context.
int FullNotation::LeftEdge(const NotationLine& line, int index) const {
    if (index == 0)
        return line[0].context != nullptr ? line[0].context->indent : 0;
    return line[static_cast<std::size_t>(index - 1)].right;
}

// Selecting is skipped while the font and colour bits stay the same. The caller keeps the last
// combination in current and sets it to ~0u to force a fresh selection.
void FullNotation::SelectItemFont(std::uint32_t flags, std::uint32_t& current) {
    const std::uint32_t combination = flags & (kFontBits | kColourBits);
    if (combination == current)
        return;
    current = combination;
    painter->SelectFont(FontSlot(flags));
    // A negative result means the flags name no colour, and the painter's colour is then left as
    // it is.
    const int named = NamedColour(ColourOf(flags));
    if (named >= 0)
        painter->SetNamedColor(named);
}

// Opening brackets and labels get a leading blank here, a closing bracket none, so that it sits
// tight against what it closes. An item matching no case gives an empty text, which DrawItem
// skips.
SString FullNotation::ItemText(const NotationItem& item) {
    if ((item.flags & kCloseBracket) != 0)
        return SString(item.context->closeText.data());
    if ((item.flags & kOpenBracket) != 0)
        return SString(" ") + SString(item.context->openBracket.data());
    if ((item.flags & kLabel) != 0)
        return SString(" ") + SString(item.context->label.data());
    if ((item.flags & kTrainingMark) != 0)
        return SString(" *** ");
    if (IsPlainMove(item.flags))
        return FormatMoveText(item.ply, (item.flags & kMoveNumber) != 0);
    return SString();
}

void FullNotation::DrawItem(const NotationItem& item, const ItemPlace& place) {
    const std::uint32_t flags = item.flags;
    const std::uint32_t icon = IconOf(flags);
    const int top = place.top;
    // Results, evaluations, times and time controls are formatted without a leading blank, so the
    // gap to the previous item is added to the position instead.
    const int textX = place.left + spaceWidth;
    // The value is read from the game when drawing, not stored in the item. The evaluation, time
    // and time control below work the same way, and draw nothing if their block no longer has the
    // value.
    if ((flags & kResult) != 0) {
        RZGame* game = ownCursor->game;
        if (game != nullptr)
            painter->DrawText(textX, top, game->header.GetResultValue().GetResultText());
        return;
    }
    if ((flags & kEngineEval) != 0) {
        const MoveAnnoBlock* block = AnnotationsAt(item.ply);
        if (block != nullptr && block->HasEngineEval()) {
            const EvalScore evaluation = block->GetEngineEval();
            // The -1 needs its own test because -1 & 7 is 7, which the second test lets through.
            // That one looks at the low three bits alone, so a kind of 11 is left out just like 3.
            if (evaluation.kind != -1 && (evaluation.kind & 7) != 3)
                painter->DrawText(textX, top, FormatEngineEval(evaluation));
        }
        return;
    }
    if ((flags & kTime) != 0) {
        const MoveAnnoBlock* block = AnnotationsAt(item.ply);
        if (block != nullptr && block->HasTime())
            painter->DrawText(textX, top,
                              MoveTimeText(static_cast<std::uint32_t>(block->GetTime())));
        return;
    }
    if ((flags & kTimeControl) != 0) {
        const MoveAnnoBlock* block = AnnotationsAt(item.ply);
        if (item.ply == kGameLevelPly && block != nullptr && block->HasTimeControl())
            painter->DrawText(textX, top, block->GetTimeControl()->ToText());
        return;
    }
    if (icon != 0) {
        DrawIconItem(item, place);
        return;
    }
    const bool comment = item.piece != nullptr;
    const SString text = comment ? PieceText(item) : ItemText(item);
    if (text.Len() == 0)
        return;
    int x = place.first ? place.indent : place.left;
    // Comment pieces carry no leading blank, unlike the texts from ItemText.
    if (comment)
        x += spaceWidth;
    // A comment is text in the characters it was written in: its bytes never stand for the
    // figurine face's pieces and signs, which belong to the moves alone.
    const bool figurines = painter->GetFigurineMode();
    if (comment)
        painter->SetFigurineMode(false);
    if ((flags & kStretched) != 0) {
        // A lone item is stretched to the full line width, others to their own right edge. With
        // origin 0, width 600, indent 20 and a blank of 5, a lone comment starts at 25 and gets
        // 575. The lower bound of 1 keeps the width positive when the text starts at or beyond its
        // end.
        const int end = place.only ? place.origin + width : place.right;
        painter->DrawStretchedText(x, top, std::max(1, end - x), text, 0, text.Len());
    } else {
        painter->DrawText(x, top, text);
    }
    if (comment)
        painter->SetFigurineMode(figurines);
}

void FullNotation::DrawIconItem(const NotationItem& item, const ItemPlace& place) {
    const std::uint32_t icon = IconOf(item.flags);
    const int x = place.left + iconOffsetX;
    const int y = place.top + iconOffsetY;
    if (icon == kIconCollapse) {
        // The size is asked for per icon, as the two states need not match iconSize, which the
        // other icons use.
        const int index = IsCollapsed(item.ply) ? 0 : 1;
        const NotationSize size = painter->GetIconSize(index);
        painter->DrawIcon(index, {x, y, x + size.width, y + size.height}, false);
    } else if (icon == kIconMedal) {
        const MoveAnnoBlock* block = AnnotationsAt(item.ply);
        // The medal is 1.4 line heights wide, rounded to the nearest pixel: a line height of 17
        // gives 243 / 10 = 24. It fills the line's height, so the vertical icon offset is not
        // applied.
        painter->DrawMedal(block != nullptr ? block->GetMedals() : 0,
                           {x, place.top, x + (lineHeight * 14 + 5) / 10, place.top + lineHeight});
    } else if (IconIndex(icon) >= 0) {
        painter->DrawIcon(IconIndex(icon), {x, y, x + iconSize.width, y + iconSize.height}, true);
    }
}

void FullNotation::DrawLine(int line, int originX, int originY, int scroll) {
    const NotationLine* items = GetLine(line);
    if (items == nullptr || items->empty() || (*items)[0].ply == -1)
        return;
    const int origin = originX - scroll * static_cast<int>(scrollStep);
    // The own cursor and the contexts may have changed since the last call, so the first item must
    // be positioned afresh.
    positionedAt = nullptr;
    std::uint32_t font = ~0u;
    // The last entry of a line is a terminator, not something to draw.
    const int count = static_cast<int>(items->size()) - 1;
    for (int i = 0; i < count; ++i) {
        const NotationItem& item = (*items)[static_cast<std::size_t>(i)];
        // A diagram place draws nothing, yet its right edge still sets where the next item begins.
        if ((item.flags & (kDiagramBefore | kDiagramAfter)) != 0)
            continue;
        PositionAt(item);
        SelectItemFont(item.flags, font);
        if (item.context != nullptr && item.context->colour > 0) {
            // This overrides the colour chosen by SelectItemFont behind its back. Resetting font
            // makes the next item select again; otherwise one with equal flags would inherit this
            // colour.
            painter->SetRgbColor(static_cast<std::uint32_t>(item.context->colour));
            font = ~0u;
        }
        ItemPlace place;
        place.origin = origin;
        place.left = origin + LeftEdge(*items, i);
        place.right = origin + item.right;
        place.top = originY;
        place.indent = origin + (item.context != nullptr ? item.context->indent : 0);
        place.first = i == 0;
        place.only = count == 1;
        DrawItem(item, place);
    }
}

// x counts from the line's origin, without the scroll offset. The first item whose right edge lies
// beyond x decides, so a point in the indent belongs to the first item.
SString FullNotation::GetToolTip(int line, int x) {
    const NotationLine* items = GetLine(line);
    if (plainText || items == nullptr)
        return SString();
    for (const NotationItem& item : *items) {
        if (item.ply == -1)
            break;
        if (item.right <= x)
            continue;
        const std::uint32_t icon = IconOf(item.flags);
        if (icon == 0)
            return SString();
        // AnnotationsAt reads from the own cursor's line, so the cursor must be placed before the
        // block is fetched.
        PositionAt(item);
        const MoveAnnoBlock* block = AnnotationsAt(item.ply);
        return IconToolTip(icon, block);
    }
    return SString();
}

SString FullNotation::IconToolTip(std::uint32_t icon, const MoveAnnoBlock* block) {
    // Prefers the text the block holds for this kind and falls back to the catalog message when
    // there is no block or its text is empty.
    auto described = [&](int kind, std::int32_t fallback) {
        if (block != nullptr) {
            const SString text = block->GetGroupTextAnyLanguage(kind, textSettings.firstKey);
            if (text.Len() > 0)
                return text;
        }
        return GetMessageText(fallback);
    };
    switch (icon) {
    case kIconCollapse:
        return GetMessageText(kVariationsToggleText);
    case kIconGame:
        return GetMessageText(kAttachedGameText);
    case kIconArrows:
        return GetMessageText(kArrowsAndSquaresText);
    // One icon stands for two annotations, so the tip names whichever are present and joins them
    // with the catalog's "and" text when both are.
    case kIconStructure: {
        SString text;
        if (block != nullptr && block->HasPawnStructure())
            text = GetMessageText(kPawnStructureText);
        if (block != nullptr && block->HasPiecePath()) {
            if (text.Len() > 0)
                text += SString(" ") + GetMessageText(kAndText) + " ";
            text += GetMessageText(kPiecePathText);
        }
        return text;
    }
    case kIconVideo:
        return described(3, 2896);
    case kIconAudio:
        return described(1, 2897);
    case kIconPicture:
        return described(2, 2898);
    case kIconCorrespondence:
        return GetMessageText(kCorrespondenceDataText);
    case kIconMedal:
        return GetMessageText(kMedalText);
    default:
        return SString();
    }
}
