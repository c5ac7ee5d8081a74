/*
 * Binds functions from zlib, opened by its soname at run time, and checks that a failure is
 * remembered: once one bind has failed, later ones change neither ok() nor why().
 */
#include "platform/RuntimeLibrary.h"

#include <gtest/gtest.h>

namespace {

using platform::RuntimeLibrary;

void notBound() {}

TEST(RuntimeLibraryTest, BindsTheFunctionsOfALibraryOpenedByName) {
    RuntimeLibrary zlib("libz.so.1");
    const char* (*version)() = nullptr;
    zlib.bind(version, "zlibVersion");
    ASSERT_TRUE(zlib.ok()) << zlib.why();
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version()), "");
}

TEST(RuntimeLibraryTest, SaysTheFirstFailureAndBindsNothingItLacks) {
    struct Case {
        const char* soname;
        const char* first;  // the function bound first, then zlibVersion
        const char* named;  // what the failure names
    };
    // The first case opens a library that lacks the function; the second fails on the library
    // itself, so the message names the library instead.
    for (const Case& c : {Case{"libz.so.1", "velmora_no_such_function", "velmora_no_such_function"},
                          Case{"libvelmora-absent.so.0", "zlibVersion", "libvelmora-absent.so.0"}}) {
        SCOPED_TRACE(c.soname);
        RuntimeLibrary lib(c.soname);
        // Starts out non-null so that the null check proves bind cleared the pointer on failure.
        void (*missing)() = &notBound;
        lib.bind(missing, c.first);
        EXPECT_EQ(missing, nullptr);
        const std::string first = lib.why();
        EXPECT_NE(first.find(c.named), std::string::npos) << first;
        // A later function found or not, the first failure is what stays said.
        const char* (*version)() = nullptr;
        lib.bind(version, "zlibVersion");
        EXPECT_FALSE(lib.ok());
        EXPECT_EQ(lib.why(), first);
    }
}

}  // namespace
