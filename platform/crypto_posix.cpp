#include "platform/crypto.h"
#include "platform/crypto_host.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstring>
#include <memory>

namespace {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// The key only when it is an EC key on P-256.
Pkey ReadP256Key(const std::string& pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (!bio) return nullptr;
  Pkey key(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
  BIO_free(bio);
  if (!key || !EVP_PKEY_is_a(key.get(), "EC")) return nullptr;
  char group[64] = {0};
  size_t length = 0;
  if (!EVP_PKEY_get_group_name(key.get(), group, sizeof group, &length) ||
      std::strcmp(group, "prime256v1") != 0)
    return nullptr;
  return key;
}

}  // namespace

std::string Sha256Hex(const std::string& bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), md, &size, EVP_sha256(), nullptr)) return "";
  return Hex(md, size);
}

bool IsP256PublicKey(const std::string& pem) { return ReadP256Key(pem) != nullptr; }

bool VerifyP256Signature(const std::string& message, const std::string& signature,
                         const std::string& publicKeyPem) {
  Pkey key = ReadP256Key(publicKeyPem);
  if (!key || signature.empty()) return false;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (!ctx) return false;
  bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
            EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.data()),
                             signature.size(),
                             reinterpret_cast<const unsigned char*>(message.data()),
                             message.size()) == 1;
  EVP_MD_CTX_free(ctx);
  return ok;
}
