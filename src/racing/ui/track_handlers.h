#pragma once
// The racing handlers of the main window: "&Racing" opens the circuit
// dialog; its Transform and Put Track buttons run the circuit operations on
// the paths the main window remembers.
class MDIForm1;

void TrackMenu_Click(MDIForm1& w);
void CreateTrack1(MDIForm1& w);
void puttrack(MDIForm1& w);
