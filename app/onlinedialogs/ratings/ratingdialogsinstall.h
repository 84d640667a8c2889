#pragma once
// Installs the rating dialogs in the lobby: a member's rating data answer opens his rating
// results sheet, a top rating list the user asked for its list, and the player list's
// distribution command the distribution of its players.
#include <cstdint>

class PlayerIdCache;
class SocketsMessage;
class SString;

// Reads the rating data answer (a damaged part is left out) and runs the member's results
// sheet; answers the sheet's result.
int ShowRatingData(const SocketsMessage& message, const SString& name, const PlayerIdCache& names);
// The lobby shows every rating data answer it asked for with ShowRatingData and every top
// rating list with ShowTopRatingList; the player list's distribution command runs
// ShowPlayerRatingDistribution.
void InstallRatingDialogs();
