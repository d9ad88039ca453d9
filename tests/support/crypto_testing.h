#pragma once
// Two P-256 public keys for tests, made with the signing script's openssl
// commands; only the public halves are kept.

#include <string>

const std::string kKeyA =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAERIrr0ooah2VaRi609GOO0GLdv/wU\n"
    "TJmFTCD6CnpoYDSxvKvIr+jvgXdph9uU7FvseOVxQYK+xUuhsTvF/d3gvg==\n"
    "-----END PUBLIC KEY-----\n";
const std::string kKeyB =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEgfBM+jps8ppawcVSOQpTL1/Iecv5\n"
    "jncZi/5yo5idQa1281+5s8ubsuFP+ptE5/0x5618iMiPYPOn/tEHsY/jXQ==\n"
    "-----END PUBLIC KEY-----\n";
