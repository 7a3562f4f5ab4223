/*
 * Checks how a four-part version is packed into 64 bits, sixteen per part with the first part
 * highest, and turned back into text, using both the program's own version record and hand-made
 * values.
 */
#include <gtest/gtest.h>

#include "app/app_info.h"
#include "app/version.h"

TEST(VersionInfo, CompiledVersionIsTheProgramsFourPartVersion)
{
    const TVersionInfo &info = ApplicationVersionInfo();
    ASSERT_TRUE(info.Valid());
    // 8 × 2^48 + 1 × 2^32
    EXPECT_EQ(info.FileVersion(), 2251804108652544ull);
    EXPECT_EQ(info.ProductVersion(), info.FileVersion());
    EXPECT_EQ(TVersionInfo::VersionToString(info.FileVersion()), QStringLiteral("8.1.0.0"));
    EXPECT_EQ(ravelin::versionText(), QStringLiteral("8.1.0.0"));
    // Addresses are compared, so a second call must hand back the same object, not an equal copy.
    EXPECT_EQ(&ApplicationVersionInfo(), &info);
}

TEST(VersionInfo, VersionTextTakesEachSixteenBitFieldInOrder)
{
    const struct {
        std::uint64_t Version;
        const char *Text;
    } cases[] = {
        {0, "0.0.0.0"},
        {0x0001000200030004ull, "1.2.3.4"},
        {0xFFFFFFFFFFFFFFFFull, "65535.65535.65535.65535"},
        {0x0008000100000000ull, "8.1.0.0"},
        {0x0000000000010000ull, "0.0.1.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TVersionInfo::VersionToString(c.Version), QString::fromLatin1(c.Text)) << c.Text;
    EXPECT_EQ(TVersionInfo::MakeVersion(1, 2, 3, 4), 0x0001000200030004ull);
    // 0x10008 needs seventeen bits; only its low sixteen, 0x0008, may remain, so the first part is
    // 8.
    EXPECT_EQ(TVersionInfo::MakeVersion(0x10008, 1, 0, 0), 0x0008000100000000ull);
}

TEST(VersionInfo, InvalidReaderAnswersZeroAndTheCaptionFallsBack)
{
    TFixedFileInfo fixed;
    fixed.FileVersion = 0x0008000100000000ull;
    // Only flags the mask declares meaningful are reported: 0x3F & 0x05 gives 0x05.
    fixed.FileFlags = 0x3F;
    fixed.FileFlagsMask = 0x05;
    const TVersionInfo valid(fixed);
    EXPECT_EQ(valid.FileFlags(), 0x05u);

    const TVersionInfo invalid;
    EXPECT_FALSE(invalid.Valid());
    EXPECT_EQ(invalid.FileVersion(), 0u);
    EXPECT_EQ(invalid.FileFlags(), 0u);
    EXPECT_EQ(TVersionInfo::VersionToString(invalid.FileVersion()), QStringLiteral("0.0.0.0"));

    TVXAppInfo appInfo;
    EXPECT_EQ(appInfo.VersionCaption(valid), QStringLiteral("V. 8.1.0.0"));
    EXPECT_EQ(appInfo.VersionCaption(invalid), QStringLiteral("V. 8.0"));
    EXPECT_EQ(appInfo.VersionCaption(), QStringLiteral("V. 8.1.0.0"));
}
