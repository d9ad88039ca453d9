/*
 * Loads libcrypto with dlopen and fills a TLibcrypto table through dlsym; Libcrypto tries that
 * once and keeps the table.
 */
#include "platform/libcrypto_posix.h"

#include <dlfcn.h>

#include <cstring>

namespace {

// dlsym gives an object pointer; its bytes are the function's address.
template <typename Fn>
bool Find(void* library, const char* name, Fn& fn) {
  static_assert(sizeof(Fn) == sizeof(void*), "function pointers as wide as void*");
  void* symbol = ::dlsym(library, name);
  // fn is written even when the symbol is missing; the result says whether to use it.
  std::memcpy(&fn, &symbol, sizeof fn);
  return symbol != nullptr;
}

}  // namespace

bool LoadLibcrypto(const char* soname, TLibcrypto& f) {
  // RTLD_NOW resolves the library's symbols at load, so one that cannot be linked fails here, not
  // at a later call.
  void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  // && stops at the first missing name, leaving the later fields unset.
  const bool found =
      Find(library, "EVP_Digest", f.Digest) && Find(library, "EVP_sha256", f.Sha256) &&
      Find(library, "BIO_new_mem_buf", f.NewMemoryBio) && Find(library, "BIO_free", f.FreeBio) &&
      Find(library, "PEM_read_bio_PUBKEY", f.ReadPublicKey) &&
      Find(library, "EVP_PKEY_is_a", f.KeyIsA) &&
      Find(library, "EVP_PKEY_get_group_name", f.KeyGroupName) &&
      Find(library, "EVP_PKEY_free", f.FreeKey) &&
      Find(library, "EVP_MD_CTX_new", f.NewDigestContext) &&
      Find(library, "EVP_DigestVerifyInit", f.VerifyInit) &&
      Find(library, "EVP_DigestVerify", f.Verify) &&
      Find(library, "EVP_MD_CTX_free", f.FreeDigestContext);
  if (!found) ::dlclose(library);
  return found;
}

const TLibcrypto* Libcrypto() {
  static TLibcrypto functions;
  // The library stays loaded for the program's life.
  static const bool loaded = LoadLibcrypto(VANTOREL_LIBCRYPTO, functions);
  return loaded ? &functions : nullptr;
}
