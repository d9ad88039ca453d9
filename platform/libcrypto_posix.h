#pragma once
// The functions of OpenSSL's libcrypto that the POSIX crypto calls, looked
// up in the library when a digest or a signature is first needed: linked in,
// the library cost every start of the program the loader's work on it.

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

struct TLibcrypto {
  decltype(&EVP_Digest) Digest;
  decltype(&EVP_sha256) Sha256;
  decltype(&BIO_new_mem_buf) NewMemoryBio;
  decltype(&BIO_free) FreeBio;
  decltype(&PEM_read_bio_PUBKEY) ReadPublicKey;
  decltype(&EVP_PKEY_is_a) KeyIsA;
  decltype(&EVP_PKEY_get_group_name) KeyGroupName;
  decltype(&EVP_PKEY_free) FreeKey;
  decltype(&EVP_MD_CTX_new) NewDigestContext;
  decltype(&EVP_DigestVerifyInit) VerifyInit;
  decltype(&EVP_DigestVerify) Verify;
  decltype(&EVP_MD_CTX_free) FreeDigestContext;
};

// The library the build linked against, loaded on the first call; null
// when it cannot be loaded, and then on every later call too.
const TLibcrypto* Libcrypto();

// Loads the library of that name and looks up all of the functions; false,
// with nothing kept loaded, when the library or any function is missing.
bool LoadLibcrypto(const char* soname, TLibcrypto& functions);
