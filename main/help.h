#pragma once
// The help menu with the about lines, the help text and the terms of use.
//
// Both text screens return to the help menu, which shows itself again: a
// loop, so that reading them again and again does not pile up calls. Its
// "0) Exit" and "3) Open homepage" return to the main menu.

void HelpMenu();
