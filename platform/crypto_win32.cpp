/*
 * Carries out the crypto.h calls through the CNG and CryptoAPI functions reached by Cng(), which
 * is null when they cannot be loaded. A PEM key is unarmoured to DER and decoded as a public-key
 * info. It must be an EC key with the expected curve parameters and an uncompressed 65-byte point,
 * and it is rebuilt as the public blob CNG imports. A DER signature is decoded into r and s and
 * laid out as 64 big-endian bytes. Verifying hashes the message here and hands CNG the 32-byte
 * digest, the raw signature and the key that TP256Key imports, owns and frees.
 */
#include "platform/crypto.h"
#include "platform/crypto_host.h"

#include <vector>

#include "platform/cng_win32.h"

namespace {

using Bytes = std::vector<unsigned char>;

// NTSTATUS success and informational codes are non-negative, while warnings and errors are
// negative.
bool Ok(NTSTATUS status) { return status >= 0; }

// The hash object's memory is handed in, as Windows Vista requires.
bool Sha256(const TCng& c, const std::string& bytes, Bytes& digest) {
  BCRYPT_ALG_HANDLE alg = nullptr;
  if (!Ok(c.OpenAlgorithm(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return false;
  DWORD objectSize = 0, got = 0;
  bool ok = Ok(c.GetProperty(alg, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&objectSize),
                             sizeof objectSize, &got, 0));
  // Sized only when the length was read. CreateHash keeps its state in this buffer, so it must
  // outlive the hash handle, which it does until the function returns.
  Bytes object(ok ? objectSize : 0);
  BCRYPT_HASH_HANDLE hash = nullptr;
  ok = ok && Ok(c.CreateHash(alg, &hash, object.data(), objectSize, nullptr, 0, 0));
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t left = bytes.size(); ok && left > 0;) {
    // HashData takes a ULONG length, so a longer input goes in pieces of at most 2^30 bytes; for
    // example, 3 GiB is hashed in three calls.
    const ULONG n = left > 0x40000000u ? 0x40000000u : static_cast<ULONG>(left);
    ok = Ok(c.HashData(hash, const_cast<PUCHAR>(p), n, 0));
    p += n;
    left -= n;
  }
  // A SHA-256 digest is 32 bytes, and FinishHash fills exactly this buffer.
  digest.assign(32, 0);
  ok = ok && Ok(c.FinishHash(hash, digest.data(), 32, 0));
  // The hash handle is null when CreateHash failed, but the algorithm is closed on every path past
  // a successful open.
  if (hash) c.DestroyHash(hash);
  c.CloseAlgorithm(alg, 0);
  return ok;
}

// The DER bytes under the PEM armour.
bool PemToDer(const TCng& c, const std::string& pem, Bytes& der) {
  // The first call, with a null buffer, only asks for the size, and the second fills the buffer.
  DWORD size = 0;
  if (!c.StringToBinary(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                        nullptr, &size, nullptr, nullptr))
    return false;
  der.assign(size, 0);
  return c.StringToBinary(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                          der.data(), &size, nullptr, nullptr) != 0;
}

// The key's point as CNG imports it: the magic, the coordinate size, X, Y.
bool P256KeyBlob(const TCng& c, const std::string& pem, Bytes& blob) {
  static const unsigned char kP256Oid[] = {0x06, 0x08, 0x2a, 0x86, 0x48,
                                           0xce, 0x3d, 0x03, 0x01, 0x07};
  Bytes der;
  if (!PemToDer(c, pem, der)) return false;
  CERT_PUBLIC_KEY_INFO* info = nullptr;
  DWORD size = 0;
  if (!c.DecodeObject(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, der.data(),
                      static_cast<DWORD>(der.size()), CRYPT_DECODE_ALLOC_FLAG, nullptr, &info,
                      &size))
    return false;
  const CRYPT_OBJID_BLOB& curve = info->Algorithm.Parameters;
  const CRYPT_BIT_BLOB& point = info->PublicKey;
  // Accepted only when the algorithm is EC, the parameters equal kP256Oid byte for byte, and the
  // point is 65 bytes beginning with 0x04, the uncompressed form holding X then Y at 32 bytes
  // each.
  const bool ok = std::string(info->Algorithm.pszObjId) == szOID_ECC_PUBLIC_KEY &&
                  curve.cbData == sizeof kP256Oid &&
                  memcmp(curve.pbData, kP256Oid, sizeof kP256Oid) == 0 &&
                  point.cbData == 65 && point.pbData[0] == 0x04;
  if (ok) {
    BCRYPT_ECCKEY_BLOB head = {BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
    const unsigned char* h = reinterpret_cast<const unsigned char*>(&head);
    blob.assign(h, h + sizeof head);
    // The 0x04 prefix is dropped, so the blob is the 8-byte header followed by 64 bytes of X and
    // Y, 72 bytes in all.
    blob.insert(blob.end(), point.pbData + 1, point.pbData + 65);
  }
  ::LocalFree(info);
  return ok;
}

// One number of the signature as 32 bytes, high byte first; CryptoAPI
// gives it low byte first.
bool Append32(const CRYPT_UINT_BLOB& n, Bytes& out) {
  // Zero bytes at the top of the number sit at the end of the low-first buffer and are trimmed. A
  // 31-byte number then gets one zero byte of padding in front.
  DWORD size = n.cbData;
  while (size > 0 && n.pbData[size - 1] == 0) --size;
  // Zero, or a number wider than 32 bytes, cannot be a P-256 r or s.
  if (size == 0 || size > 32) return false;
  out.insert(out.end(), 32 - size, 0);
  // Copied from the last byte back, turning low-first into high-first order.
  for (DWORD i = size; i > 0; --i) out.push_back(n.pbData[i - 1]);
  return true;
}

// The DER signature as CNG takes it: r and s side by side. The sequence
// must fill the whole signature, as OpenSSL requires.
bool RawSignature(const TCng& c, const std::string& der, Bytes& raw) {
  // The input must open with the SEQUENCE tag followed by a one-byte length that covers the rest
  // exactly. With a length of 0x44, the input must be 70 bytes, so a byte appended after the
  // signature or a cut signature fails here.
  if (der.size() < 8 || der.size() > 130 || static_cast<unsigned char>(der[0]) != 0x30 ||
      static_cast<unsigned char>(der[1]) != der.size() - 2)
    return false;
  CERT_ECC_SIGNATURE* sig = nullptr;
  DWORD size = 0;
  if (!c.DecodeObject(X509_ASN_ENCODING, X509_ECC_SIGNATURE,
                      reinterpret_cast<const BYTE*>(der.data()), static_cast<DWORD>(der.size()),
                      CRYPT_DECODE_ALLOC_FLAG, nullptr, &sig, &size))
    return false;
  raw.clear();
  // r comes first, then s. On failure raw is left partly filled, but the caller returns false
  // without using it.
  const bool ok = Append32(sig->r, raw) && Append32(sig->s, raw);
  ::LocalFree(sig);
  return ok;
}

// The key as CNG holds it; an import fails for a point off the curve.
class TP256Key {
 public:
  // When either step fails its handle stays null, so Valid is false and the destructor skips it.
  TP256Key(const TCng& c, const Bytes& blob) : c_(c) {
    if (!Ok(c.OpenAlgorithm(&alg_, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0))) {
      alg_ = nullptr;
      return;
    }
    if (!Ok(c.ImportKeyPair(alg_, nullptr, BCRYPT_ECCPUBLIC_BLOB, &key_,
                            const_cast<PUCHAR>(blob.data()), static_cast<ULONG>(blob.size()), 0)))
      key_ = nullptr;
  }
  // The key is destroyed before the algorithm provider it was made from.
  ~TP256Key() {
    if (key_) c_.DestroyKey(key_);
    if (alg_) c_.CloseAlgorithm(alg_, 0);
  }
  // A copy would release the same handles twice.
  TP256Key(const TP256Key&) = delete;
  TP256Key& operator=(const TP256Key&) = delete;

  bool Valid() const { return key_ != nullptr; }
  // The buffers are non-const because VerifySignature takes plain PUCHAR pointers.
  bool Verifies(Bytes& digest, Bytes& raw) const {
    return key_ && Ok(c_.VerifySignature(key_, nullptr, digest.data(),
                                         static_cast<ULONG>(digest.size()), raw.data(),
                                         static_cast<ULONG>(raw.size()), 0));
  }

 private:
  // A reference, so the table must outlive the key object.
  const TCng& c_;
  BCRYPT_ALG_HANDLE alg_ = nullptr;
  BCRYPT_KEY_HANDLE key_ = nullptr;
};

}  // namespace

bool CryptoAvailable() { return Cng() != nullptr; }

std::string Sha256Hex(const std::string& bytes) {
  const TCng* c = Cng();
  Bytes digest;
  return c && Sha256(*c, bytes, digest) ? Hex(digest.data(), digest.size()) : "";
}

bool IsP256PublicKey(const std::string& pem) {
  const TCng* c = Cng();
  Bytes blob;
  // The import is tried as well as the blob checks, so a key counts only when CNG also accepts its
  // point.
  return c && P256KeyBlob(*c, pem, blob) && TP256Key(*c, blob).Valid();
}

bool VerifyP256Signature(const std::string& message, const std::string& signature,
                         const std::string& publicKeyPem) {
  const TCng* c = Cng();
  Bytes blob, raw, digest;
  // The parsing checks run before the message is hashed, and the key import comes last, only once
  // everything else has passed.
  if (!c || !P256KeyBlob(*c, publicKeyPem, blob) || !RawSignature(*c, signature, raw) ||
      !Sha256(*c, message, digest))
    return false;
  return TP256Key(*c, blob).Verifies(digest, raw);
}
