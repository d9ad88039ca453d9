#pragma once
// The functions of CNG (bcrypt.dll) and of CryptoAPI's decoding
// (crypt32.dll) that the Windows crypto calls, looked up when a digest or a
// signature is first needed, so that a start without either loads neither.

#include <windows.h>
// After windows.h, which they build on.
#include <bcrypt.h>
#include <wincrypt.h>

#include <string>

struct TCng {
  decltype(&::BCryptOpenAlgorithmProvider) OpenAlgorithm;
  decltype(&::BCryptCloseAlgorithmProvider) CloseAlgorithm;
  decltype(&::BCryptGetProperty) GetProperty;
  decltype(&::BCryptCreateHash) CreateHash;
  decltype(&::BCryptHashData) HashData;
  decltype(&::BCryptFinishHash) FinishHash;
  decltype(&::BCryptDestroyHash) DestroyHash;
  decltype(&::BCryptImportKeyPair) ImportKeyPair;
  decltype(&::BCryptDestroyKey) DestroyKey;
  decltype(&::BCryptVerifySignature) VerifySignature;
  decltype(&::CryptStringToBinaryA) StringToBinary;
  decltype(&::CryptDecodeObjectEx) DecodeObject;
};

// The system's libraries, loaded on the first call; null when they cannot
// be loaded, and then on every later call too.
const TCng* Cng();

// Loads both libraries from that folder and looks up all of the functions;
// false, with nothing kept loaded, when a library or a function is missing.
bool LoadCng(const std::wstring& folder, TCng& functions);
