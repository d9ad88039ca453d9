/*
 * Carries out the crypto.h calls through the libcrypto functions that Libcrypto() reaches; when
 * that is null, every call fails or returns empty. A key is read from PEM into a unique_ptr that
 * frees it through the same table. It counts only when it is an EC key whose group is named
 * prime256v1. Verifying reads the key first, then hashes the message and checks the DER signature
 * in one digest-verify context, which is freed before the result returns.
 */
#include "platform/crypto.h"
#include "platform/crypto_host.h"

#include <cstring>
#include <memory>

#include "platform/libcrypto_posix.h"

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { Libcrypto()->FreeKey(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// The key only when it is an EC key on P-256.
Pkey ReadP256Key(const TLibcrypto& c, const std::string& pem) {
  BIO* bio = c.NewMemoryBio(pem.data(), static_cast<int>(pem.size()));
  if (!bio) return nullptr;
  Pkey key(c.ReadPublicKey(bio, nullptr, nullptr, nullptr));
  // The BIO is freed on both paths, whether or not a key came out of it.
  c.FreeBio(bio);
  if (!key || !c.KeyIsA(key.get(), "EC")) return nullptr;
  // Zero-filled, so the name is terminated even when fewer bytes are written.
  char group[64] = {0};
  size_t length = 0;
  if (!c.KeyGroupName(key.get(), group, sizeof group, &length) ||
      std::strcmp(group, "prime256v1") != 0)
    return nullptr;
  return key;
}

}  // namespace

bool CryptoAvailable() { return Libcrypto() != nullptr; }

std::string Sha256Hex(const std::string& bytes) {
  const TLibcrypto* c = Libcrypto();
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!c || !c->Digest(bytes.data(), bytes.size(), md, &size, c->Sha256(), nullptr)) return "";
  return Hex(md, size);
}

bool IsP256PublicKey(const std::string& pem) {
  const TLibcrypto* c = Libcrypto();
  return c && ReadP256Key(*c, pem) != nullptr;
}

bool VerifyP256Signature(const std::string& message, const std::string& signature,
                         const std::string& publicKeyPem) {
  const TLibcrypto* c = Libcrypto();
  if (!c) return false;
  Pkey key = ReadP256Key(*c, publicKeyPem);
  // An empty signature is refused before any digest context is made.
  if (!key || signature.empty()) return false;
  EVP_MD_CTX* ctx = c->NewDigestContext();
  if (!ctx) return false;
  // Both calls must return exactly 1, because libcrypto's verify reports a mismatch as 0 and a
  // malformed input as a negative value.
  bool ok = c->VerifyInit(ctx, nullptr, c->Sha256(), nullptr, key.get()) == 1 &&
            c->Verify(ctx, reinterpret_cast<const unsigned char*>(signature.data()),
                      signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                      message.size()) == 1;
  c->FreeDigestContext(ctx);
  return ok;
}
