#pragma once
// The lobby's world map pane as the program makes it: on the program's chess settings and map
// layers, opening web maps with the desktop's opener and asking for new places with the
// new-place dialog; its commands leave their texts in the program's action trail.
void InstallWorldMapPaneMaker();
