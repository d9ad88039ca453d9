#include "platform/libcrypto_posix.h"

#include <gtest/gtest.h>

namespace {

// A library that is not there, or one that lacks the functions, gives no
// table whose calls would jump to nowhere.
TEST(LibcryptoTest, ALibraryMissingOrWithoutTheFunctionsIsNotLoaded) {
  for (const char* soname : {"libvantorel-no-such-crypto.so.3", "libc.so.6"}) {
    TLibcrypto functions{};
    EXPECT_FALSE(LoadLibcrypto(soname, functions)) << soname;
  }
}

}  // namespace
