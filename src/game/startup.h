// Start-up: the six windows, created once in their fixed order, and their end.
#pragma once

// Creates Form1, Form2, frmhowto, frmops, SelectKey and frmupdate, in that order, all hidden.
void createAllWindows();

// Destroys them in the reverse order and clears their globals.
void destroyAllWindows();
