/*
 * Converts text between the ANSI code page and UTF-16 with the Win32 conversion calls, each in two
 * passes: the first asks for the length, the second fills a buffer of that size. AnsiToWide gives
 * an empty string when the call fails, and WideToAnsi also reports text the code page cannot hold.
 */
#include "platform/ansi_text_win32.h"

#include <windows.h>

std::wstring AnsiToWide(const std::string& text) {
  if (text.empty()) return L"";
  const int size = static_cast<int>(text.size());
  const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], n);
  return wide;
}

bool WideToAnsi(const std::wstring& wide, std::string& ansi) {
  ansi.clear();
  if (wide.empty()) return true;
  const int size = static_cast<int>(wide.size());
  // UTF-8 holds every character and takes neither flag nor default (the
  // call refuses to be asked); the round trip below tells.
  const bool utf8 = ::GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* fallback = utf8 ? nullptr : "?";
  BOOL usedDefault = FALSE;
  BOOL* used = utf8 ? nullptr : &usedDefault;
  const int n =
      ::WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, fallback, used);
  if (n <= 0) return false;
  ansi.assign(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, flags, wide.data(), size, &ansi[0], n, fallback, used);
  // With UTF-8 no flag pointer was passed, so this stays FALSE and only the round trip below
  // judges the text.
  if (usedDefault) return false;
  const int back = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), n, nullptr, 0);
  std::wstring again(static_cast<size_t>(back > 0 ? back : 0), L'\0');
  if (back > 0) ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data(), n, &again[0], back);
  return again == wide;
}
