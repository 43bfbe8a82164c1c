// `cmake --install` into a temporary prefix: the program, its menu entry (checked by
// desktop-file-validate), the icons at every size and the man page made from --help.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string rather than an exception, so the size and
// content checks below are what catch it.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Install, PutsTheGameWhereTheDesktopFindsIt) {
    // The folder holding the binary is passed to cmake as the build tree, so the program has to
    // sit at its top level.
    const fs::path build = fs::path(VELKORAN_BINARY).parent_path();
    const fs::path prefix =
        fs::temp_directory_path() / ("velkoran_install_" + std::to_string(::getpid()));
    // Process ids recur and a failed ASSERT leaves its tree behind; stale files would satisfy the
    // exists checks below.
    fs::remove_all(prefix);
    // Beside the prefix, not in it: the shell opens the redirect before cmake has created that
    // folder.
    const std::string log = (prefix.string() + ".log");
    const std::string install = "cmake --install '" + build.string() + "' --prefix '" +
                                prefix.string() + "' >'" + log + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << slurp(log);

    EXPECT_TRUE(fs::exists(prefix / "bin/velkoran"));
    const fs::path entry = prefix / "share/applications/velkoran.desktop";
    ASSERT_TRUE(fs::exists(entry));
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        const std::string validate =
            "desktop-file-validate '" + entry.string() + "' >'" + log + "' 2>&1";
        EXPECT_EQ(std::system(validate.c_str()), 0) << slurp(log);
        // The exit status alone isn't enough, as remarks can come with status 0. The redirect
        // truncated the install output, so anything here is the validator's.
        EXPECT_EQ(slurp(log), "") << "warnings or hints";
    } else {
        ADD_FAILURE() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    }
    for (int size : {48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::string png = slurp(prefix / "share/icons/hicolor" / dim / "apps/velkoran.png");
        // be32(20) reads up to byte 23, so the size must be asserted before the header is read.
        ASSERT_GT(png.size(), 24u) << dim;
        EXPECT_EQ(png.substr(1, 3), "PNG") << dim;
        // The PNG header's width and height, big-endian at bytes 16 and 20.
        const auto be32 = [&](std::size_t at) {
            // Plain char may be signed: the low byte of 128 is 0x80, which would widen to -128
            // without the cast.
            return (static_cast<unsigned char>(png[at]) << 24) |
                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) |
                   static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(be32(16), size) << dim;
        EXPECT_EQ(be32(20), size) << dim;
    }
    const std::string man = slurp(prefix / "share/man/man6/velkoran.6");
    // With position 0, rfind can match only at the very start, so this is a prefix test.
    EXPECT_EQ(man.rfind(".TH VELKORAN 6", 0), 0u);
    for (const char* opt : {"headless", "record", "version", "renderer", "pad-press"})
        EXPECT_NE(man.find(opt), std::string::npos) << opt;
    fs::remove_all(prefix);
    fs::remove(log);
}

}  // namespace
