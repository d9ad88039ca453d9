#pragma once
// SHA-256 digests and ECDSA P-256 signature checks, done by the system's
// own crypto (CNG on Windows, OpenSSL's libcrypto on POSIX) so that the
// programs carry none of their own.

#include <string>

// False when the system's crypto cannot be loaded: then no digest is made
// and no signature verifies.
bool CryptoAvailable();

// The digest of the bytes as 64 lowercase hexadecimal digits.
std::string Sha256Hex(const std::string& bytes);

// The digest of a whole file; false when the file cannot be read.
bool FileSha256(const std::string& path, std::string& digest);

// A public key as OpenSSL writes it ("-----BEGIN PUBLIC KEY-----", PEM),
// and of the curve P-256.
bool IsP256PublicKey(const std::string& pem);

// True only when signature (DER, as "openssl dgst -sha256 -sign" writes
// it) is the key's ECDSA signature over message hashed with SHA-256. A key
// that is not a P-256 public key verifies nothing.
bool VerifyP256Signature(const std::string& message, const std::string& signature,
                         const std::string& publicKeyPem);
