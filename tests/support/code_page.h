#pragma once
// The code page the host's text is in, for test rows that hold for one
// code page only: the ANSI one on Windows (Wine takes it from the locale),
// UTF-8 on POSIX.

#ifdef _WIN32
#include <windows.h>
#endif

constexpr unsigned kUtf8CodePage = 65001;
// A row that holds in every code page.
constexpr unsigned kEveryCodePage = 0;

inline unsigned HostCodePage() {
#ifdef _WIN32
  return ::GetACP();
#else
  return kUtf8CodePage;
#endif
}

// Whether a row of that code page holds here.
inline bool HoldsHere(unsigned codePage) {
  return codePage == kEveryCodePage || codePage == HostCodePage();
}
