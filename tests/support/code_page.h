#pragma once
// The code page the host's text is in, for test rows that hold for one
// code page only: the ANSI one on Windows (Wine takes it from the locale),
// and POSIX's UTF-8, whose C1 controls no Windows code page has.

#ifdef _WIN32
#include <windows.h>
#endif

// POSIX's text: a number no Windows code page has.
constexpr unsigned kPosixUtf8 = 0x10000;
// A row that holds in every code page.
constexpr unsigned kEveryCodePage = 0;

inline unsigned HostCodePage() {
#ifdef _WIN32
  return ::GetACP();
#else
  return kPosixUtf8;
#endif
}

// Whether a row of that code page holds here.
inline bool HoldsHere(unsigned codePage) {
  return codePage == kEveryCodePage || codePage == HostCodePage();
}
