#pragma once
// Name, organisation and version of the program, compiled in from CMake's
// project version, and the reader of the program's version information.
#include <QString>
#include <cstdint>

namespace ravelin {
QString applicationTitle();
// The compiled-in version as "major.minor.release.build".
QString versionText();
void initApplicationInfo();
}

// The fixed part of a program's version information. A version value holds
// four 16-bit numbers, major first: major in bits 48-63, minor in bits 32-47,
// release in bits 16-31, build in bits 0-15.
struct TFixedFileInfo {
    std::uint64_t FileVersion = 0;
    std::uint64_t ProductVersion = 0;
    std::uint32_t FileFlags = 0;
    std::uint32_t FileFlagsMask = 0;
    std::uint32_t OS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubType = 0;
    std::uint64_t FileDate = 0;
};

// The version information of the program. Linux programs carry no version
// resource, so the program's own information is the version compiled in; a
// default-made reader stands for a file without version information.
class TVersionInfo {
public:
    // Invalid: every property is 0.
    TVersionInfo() = default;
    explicit TVersionInfo(const TFixedFileInfo &info);

    // The information compiled into this program (file and product version
    // from the project version, file type "application").
    static TVersionInfo FromCompiledVersion();

    // Packs four numbers into a version value; each is cut to 16 bits.
    static std::uint64_t MakeVersion(unsigned major, unsigned minor, unsigned release, unsigned build);
    // "%d.%d.%d.%d" (major.minor.release.build).
    static QString VersionToString(std::uint64_t version);

    bool Valid() const { return FValid; }
    std::uint64_t FileVersion() const { return FValid ? FInfo.FileVersion : 0; }
    std::uint64_t ProductVersion() const { return FValid ? FInfo.ProductVersion : 0; }
    // The file flags AND the flags mask.
    std::uint32_t FileFlags() const { return FValid ? FInfo.FileFlags & FInfo.FileFlagsMask : 0; }
    std::uint32_t OS() const { return FValid ? FInfo.OS : 0; }
    std::uint32_t FileType() const { return FValid ? FInfo.FileType : 0; }
    std::uint32_t FileSubType() const { return FValid ? FInfo.FileSubType : 0; }
    std::uint64_t FileDate() const { return FValid ? FInfo.FileDate : 0; }

private:
    bool FValid = false;
    TFixedFileInfo FInfo;
};

// The process-wide version information of the program, made on first use and
// kept until the program ends.
const TVersionInfo &ApplicationVersionInfo();
