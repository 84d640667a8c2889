#pragma once
// Makes the lobby's member lists, the members of a geographic query, the record against an
// opponent and the rank information open the program's dialogs.
void InstallMemberDialogs();
