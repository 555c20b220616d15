// The DLLs the built module needs, read from the import tables in its own file: a user
// copies the bundle alone, so everything but Windows's own DLLs must be inside the module.

#include "PeImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

fs::path nativePath (const char* path)
{
    return fs::u8path (path).make_preferred();
}

std::string lowerCase (std::string text)
{
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return text;
}
}

// The DLLs of Windows itself that the framework's code may link, in lower case; anything
// else (libstdc++-6, libgcc_s_seh-1, libwinpthread-1, zlib1, libpng16 ...) would have to
// travel with the module.
TEST (ModuleImports, EveryImportedDllIsOneOfWindowssOwn)
{
    const std::set<std::string> systemDlls {
        "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll",
        "comdlg32.dll", "comctl32.dll", "shlwapi.dll", "version.dll", "wininet.dll", "winmm.dll", "ws2_32.dll",
        "wsock32.dll", "imm32.dll", "rpcrt4.dll", "opengl32.dll", "dxgi.dll", "msvcrt.dll"
    };

    const PeImage module (nativePath (CORVEL_VST3_MODULE));
    ASSERT_TRUE (module.isValid()) << "cannot read " << CORVEL_VST3_MODULE << " as a 64-bit Windows module";
    EXPECT_EQ (IMAGE_FILE_MACHINE_AMD64, module.getFileHeader().Machine);
    EXPECT_NE (0, module.getFileHeader().Characteristics & IMAGE_FILE_DLL);

    const auto dlls = module.getImportedDlls();

    // Any real module needs the kernel; finding it shows that the table was read at all.
    ASSERT_NE (dlls.end(), std::find_if (dlls.begin(), dlls.end(),
                                         [] (const auto& name) { return lowerCase (name) == "kernel32.dll"; }));

    for (const auto& name : dlls)
        EXPECT_EQ (1u, systemDlls.count (lowerCase (name))) << "the module imports " << name;
}

TEST (ModuleImports, BundleCarriesNoDllOfItsOwn)
{
    const auto bundle = nativePath (CORVEL_VST3_BUNDLE);
    ASSERT_TRUE (fs::is_directory (bundle)) << CORVEL_VST3_BUNDLE;

    std::vector<std::string> dlls;

    for (const auto& entry : fs::recursive_directory_iterator (bundle))
        if (lowerCase (entry.path().extension().u8string()) == ".dll")
            dlls.push_back (entry.path().u8string());

    EXPECT_EQ (std::vector<std::string>(), dlls);
}
