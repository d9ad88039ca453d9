#include "platform/cng_win32.h"

namespace {

// GetProcAddress gives a generic function pointer; going through
// void (*)() keeps the cast to the real type free of warnings.
template <typename Fn>
bool Find(HMODULE library, const char* name, Fn& fn) {
  const FARPROC proc = ::GetProcAddress(library, name);
  fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
  return proc != nullptr;
}

bool FindBcrypt(HMODULE b, TCng& f) {
  return Find(b, "BCryptOpenAlgorithmProvider", f.OpenAlgorithm) &&
         Find(b, "BCryptCloseAlgorithmProvider", f.CloseAlgorithm) &&
         Find(b, "BCryptGetProperty", f.GetProperty) &&
         Find(b, "BCryptCreateHash", f.CreateHash) && Find(b, "BCryptHashData", f.HashData) &&
         Find(b, "BCryptFinishHash", f.FinishHash) &&
         Find(b, "BCryptDestroyHash", f.DestroyHash) &&
         Find(b, "BCryptImportKeyPair", f.ImportKeyPair) &&
         Find(b, "BCryptDestroyKey", f.DestroyKey) &&
         Find(b, "BCryptVerifySignature", f.VerifySignature);
}

// The system folder's own copy only: a DLL of that name beside the program
// or in the current folder is never taken.
std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT size = ::GetSystemDirectoryW(folder, MAX_PATH);
  return size > 0 && size < MAX_PATH ? std::wstring(folder, size) : std::wstring();
}

}  // namespace

bool LoadCng(const std::wstring& folder, TCng& f) {
  if (folder.empty()) return false;
  HMODULE bcrypt = ::LoadLibraryW((folder + L"\\bcrypt.dll").c_str());
  HMODULE crypt32 = ::LoadLibraryW((folder + L"\\crypt32.dll").c_str());
  const bool found = bcrypt && crypt32 && FindBcrypt(bcrypt, f) &&
                     Find(crypt32, "CryptStringToBinaryA", f.StringToBinary) &&
                     Find(crypt32, "CryptDecodeObjectEx", f.DecodeObject);
  if (!found) {
    if (bcrypt) ::FreeLibrary(bcrypt);
    if (crypt32) ::FreeLibrary(crypt32);
  }
  return found;
}

const TCng* Cng() {
  static TCng functions;
  // The libraries stay loaded for the program's life.
  static const bool loaded = LoadCng(SystemFolder(), functions);
  return loaded ? &functions : nullptr;
}
