#pragma once
// File -> Recent, the scenes opened last, and the setting "Reopen last scene
// on start"; both are remembered in the editor's settings.
class MDIForm1;

// Opens the newest recent scene when the setting asks for it and the file is
// still there (the program calls it at start when no scene was given).
// Returns whether it opened one.
bool reopenLastScene(MDIForm1& w);
