/*
 * Checks the crypto.h calls against fixed cases. These are SHA-256 of known inputs, including
 * lengths around the 64-byte block and a million bytes, and the digest of a file of binary bytes.
 * Two tables cover which PEM texts count as P-256 public keys and which message, signature and key
 * triples verify. The table-driven tests label each failing case with its size, text or
 * description, so one bad case does not hide the rest.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/crypto_testing.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Sha256Test, KnownDigests) {
  struct Case {
    std::string bytes;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Lengths around the padding's block boundary.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // Streaming the size instead of the bytes keeps the million-byte case from flooding the failure
  // output.
  for (const auto& c : cases) EXPECT_EQ(Sha256Hex(c.bytes), c.digest) << c.bytes.size();
}

TEST(Sha256Test, FileDigestReadsBinaryBytes) {
  const TTempFolder temp("vt-sha256");
  const std::string path = temp.Path("test.bin");
  // The explicit length keeps the NUL. CR LF and 0x1a are bytes that a text-mode read on Windows
  // would change or stop at, so a wrong open mode shows as a different digest.
  const std::string bytes("a\0\r\n\x1a\xff", 6);
  temp.Write("test.bin", bytes);
  std::string digest;
  ASSERT_TRUE(FileSha256(path, digest));
  EXPECT_EQ(digest, Sha256Hex(bytes));
  // Once the file is gone, FileSha256 must report failure rather than leave a digest standing as
  // the answer.
  std::filesystem::remove(path);
  EXPECT_FALSE(FileSha256(path, digest));
}

// Key A with the last bit of its point changed: no point of the curve.
const std::string kOffCurve =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAERIrr0ooah2VaRi609GOO0GLdv/wU\n"
    "TJmFTCD6CnpoYDSxvKvIr+jvgXdph9uU7FvseOVxQYK+xUuhsTvF/d3gvw==\n"
    "-----END PUBLIC KEY-----\n";
// Well-formed keys that are not P-256 must be refused by both the key check and the signature
// check.
const std::string kP384 =
    "-----BEGIN PUBLIC KEY-----\n"
    "MHYwEAYHKoZIzj0CAQYFK4EEACIDYgAEd0D2l6wvMbHaGQR5JbrfQd9a1yI/JTGg\n"
    "jHQLl948dGMGTb8o9VaBZAnHYjN2DRqQ+jjkwBbHgdd6UhUcQDIXNCO0w8qGaz3a\n"
    "uaszC8viE939oXP3H6hSNYTAIsWCs7ZK\n"
    "-----END PUBLIC KEY-----\n";
const std::string kRsa =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDKUPtQDp0zDoGPveMKWow66ruQ\n"
    "G4PF/3IozNM4RHA7y9+ygS94f+qO4awde87JbhdL06IXzKp2sUWdX5WfKDmBIKiw\n"
    "KhmVHPHBW8+TyCd7SyFRPeago8KtJYInXTc1uk9l88QubBjHkM3XtwvEXt2C6iNl\n"
    "cLoMiKw0tczFUrW4LwIDAQAB\n"
    "-----END PUBLIC KEY-----\n";

// The signed bytes. The table below changes them in small ways, even only their line ends, and
// each change must fail.
const std::string kMessage = "[version]\naver=6\n";

// Reads two hex digits at a time. A trailing odd digit is dropped, and a pair that is not hex
// makes std::stoi throw.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// By key A; s has a leading zero byte in its DER form.
const std::string kSignedByA = FromHex(
    "3045022045c4342491be1ee448af3ec5afc22540e67d10a5b0a04182be8056301c67782c022100d350fe"
    "84b259ff75ae7c74375c47edf15dd42ec78e4834fd8f355e0d560b2a64");
// By key B; here r has it.
const std::string kSignedByB = FromHex(
    "3045022100c8b97dd6947af2a19e54fa7749e24c715259018f86428114540b72497dcbb7cb022033bb88"
    "0e7be8c969a73bf9f6a4e883b04a250ceda999d175fd0ef120190c3c88");

// A point off the curve is refused at import by OpenSSL, not by every CNG
// (Wine's takes it); the signature table holds it for both.
TEST(PublicKeyTest, OnlyP256PublicKeysCount) {
  struct Case {
    std::string pem;
    bool p256;
  } cases[] = {
      {kKeyA, true},
      {kKeyB, true},
      {kP384, false},
      {kRsa, false},
      {"", false},
      {"not a key\n", false},
      {kKeyA.substr(0, 60) + kKeyA.substr(61), false},  // a character of it lost
  };
  // The PEM text is streamed, so a failing case shows which key it was.
  for (const auto& c : cases) EXPECT_EQ(IsP256PublicKey(c.pem), c.p256) << c.pem;
}

TEST(SignatureTest, OnlyTheKeysSignatureOverTheSameBytesHolds) {
  // Flipping one low bit inside the signature keeps its length and DER shape, so only the check of
  // the numbers themselves can catch it.
  std::string flipped = kSignedByA;
  flipped[20] = static_cast<char>(flipped[20] ^ 0x01);
  // A signature here is raw DER bytes. The hex-text case checks that the readable spelling of
  // those bytes is not accepted in their place.
  struct Case {
    const char* what;
    std::string message;
    std::string signature;
    std::string key;
    bool holds;
  } cases[] = {
      {"good", kMessage, kSignedByA, kKeyA, true},
      {"good, r with a leading zero", kMessage, kSignedByB, kKeyB, true},
      {"another key's signature", kMessage, kSignedByB, kKeyA, false},
      {"checked with another key", kMessage, kSignedByA, kKeyB, false},
      {"message changed", "[version]\naver=7\n", kSignedByA, kKeyA, false},
      {"message with CR LF", "[version]\r\naver=6\r\n", kSignedByA, kKeyA, false},
      {"message longer", kMessage + "\n", kSignedByA, kKeyA, false},
      {"one bit of the signature", kMessage, flipped, kKeyA, false},
      {"a byte after the signature", kMessage, kSignedByA + '\0', kKeyA, false},
      {"signature cut", kMessage, kSignedByA.substr(0, 70), kKeyA, false},
      {"no signature", kMessage, "", kKeyA, false},
      {"signature as hex text", kMessage,
       "3045022045c4342491be1ee448af3ec5afc22540e67d10a5b0a04182be8056301c67782c", kKeyA,
       false},
      {"no key", kMessage, kSignedByA, "", false},
      {"a key off the curve", kMessage, kSignedByA, kOffCurve, false},
      {"a P-384 key", kMessage, kSignedByA, kP384, false},
      {"an RSA key", kMessage, kSignedByA, kRsa, false},
  };
  // Each case is labelled by its what text in the failure output.
  for (const auto& c : cases)
    EXPECT_EQ(VerifyP256Signature(c.message, c.signature, c.key), c.holds) << c.what;
}

}  // namespace
