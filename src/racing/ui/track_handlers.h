#pragma once
// The racing handlers of the main window: "&Racing" opens the circuit
// dialog; its Transform and Put Track buttons run the circuit operations on
// the paths the main window remembers.
#include "scene/bytes.h"

class MDIForm1;

// Whether the circuit's source is the scene the window has open.
bool sourceIsOpenScene(const MDIForm1& w);
// The source scene's bytes: the open scene's as the window holds them, or
// another file as it is on disk (refused when another program locks it).
okn::Bytes circuitSource(const MDIForm1& w);

void TrackMenu_Click(MDIForm1& w);
void CreateTrack1(MDIForm1& w);
void puttrack(MDIForm1& w);
