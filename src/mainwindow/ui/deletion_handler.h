#pragma once
// The Delete button (`Command1`): deletes the entry selected in List2.
class MDIForm1;

void Command1_Click(MDIForm1& w);
