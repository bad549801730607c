#pragma once
// The "&ADDin" menu of the main window: a package chosen in the file dialog
// is applied to the open scene's mission.
class MDIForm1;

void PluginMenu_Click(MDIForm1& w);
