#pragma once
// Screen heads, the failure notice and the menu-number prompt that every
// screen of the program is drawn with.

#include <string>

void InitConsole();
void ClearScreen();
std::string CenterText(const std::string& text, int width);
void ShowLogo();
void ShowTitle(const std::string& title);
void ShowOsBanner(const std::string& name, const std::string& version);
void ShowFailure();
int ReadChoice(int max);
// Waits for Enter: one line read and thrown away.
void WaitForEnter();
