#pragma once
// Puts the message dialog behind MessageDlg, the input box behind InputBoxQuery and the
// global message window behind the busy routines of the foundation. Called once by
// start-up (and by the tests); calling it again does nothing.
void InstallFoundationUi();
