// Script save and script search. Not built yet: the buttons are connected
// and do nothing.
#include "mainwindow/ui/mdiform1.h"

void MDIForm1::SaveScript_Click() {}
void MDIForm1::search_Click(int) {}
void MDIForm1::search2_Click() {}
void MDIForm1::RichTextBox1_Click() {}
void MDIForm1::BuildScriptListing() {}
