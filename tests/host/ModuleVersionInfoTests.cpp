// The version information of the built module, read back through the Windows version
// API as Explorer's properties page and hosts read it.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
std::wstring moduleFile()
{
    return std::filesystem::u8path (CORVEL_VST3_MODULE).make_preferred().wstring();
}

std::string narrow (const std::wstring& text)
{
    return { text.begin(), text.end() };    // the values checked here are ASCII
}

std::string versionText (DWORD mostSignificant, DWORD leastSignificant)
{
    return std::to_string (HIWORD (mostSignificant)) + "." + std::to_string (LOWORD (mostSignificant)) + "."
         + std::to_string (HIWORD (leastSignificant)) + "." + std::to_string (LOWORD (leastSignificant));
}

/** The module's whole version resource, read once for the suite. */
class ModuleVersionInfo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const auto file = moduleFile();
        DWORD unused = 0;
        const auto size = GetFileVersionInfoSizeW (file.c_str(), &unused);

        if (size == 0)
        {
            error = GetLastError();
            return;
        }

        data.resize (size);

        if (! GetFileVersionInfoW (file.c_str(), 0, size, data.data()))
        {
            error = GetLastError();
            data.clear();
        }
    }

    void SetUp() override
    {
        ASSERT_FALSE (data.empty()) << "no version information in " << CORVEL_VST3_MODULE << " (error " << error << ")";
    }

    struct Value
    {
        const void* data = nullptr;
        UINT length = 0;    // bytes, or characters for a string
    };

    static Value query (const std::wstring& subBlock)
    {
        Value value;
        void* pointer = nullptr;

        if (VerQueryValueW (data.data(), subBlock.c_str(), &pointer, &value.length))
            value.data = pointer;

        return value;
    }

    static inline std::vector<BYTE> data;
    static inline DWORD error = 0;
};
}

TEST_F (ModuleVersionInfo, FixedInfoGivesVersionOneOfADll)
{
    const auto value = query (L"\\");
    ASSERT_NE (nullptr, value.data);
    ASSERT_EQ (sizeof (VS_FIXEDFILEINFO), value.length);

    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*> (value.data);
    EXPECT_EQ (0xFEEF04BDu, fixed.dwSignature);
    EXPECT_EQ ("1.0.0.0", versionText (fixed.dwFileVersionMS, fixed.dwFileVersionLS));
    EXPECT_EQ ("1.0.0.0", versionText (fixed.dwProductVersionMS, fixed.dwProductVersionLS));
    EXPECT_EQ ((DWORD) VFT_DLL, fixed.dwFileType);

    // A release: not marked debug, pre-release, patched or private.
    EXPECT_EQ (0u, fixed.dwFileFlags & fixed.dwFileFlagsMask);
}

TEST_F (ModuleVersionInfo, OneTranslationUsEnglishInCodePage1252)
{
    const auto value = query (L"\\VarFileInfo\\Translation");
    ASSERT_NE (nullptr, value.data);
    ASSERT_EQ (2 * sizeof (WORD), value.length) << "one language and code page pair";

    const auto* translation = static_cast<const WORD*> (value.data);
    EXPECT_EQ (0x0409, translation[0]);
    EXPECT_EQ (1252, translation[1]);
}

struct StringCase
{
    const wchar_t* name;
    const wchar_t* value;
};

void PrintTo (const StringCase& string, std::ostream* out)
{
    *out << narrow (string.name);
}

class ModuleVersionString : public ModuleVersionInfo,
                            public ::testing::WithParamInterface<StringCase> {};

// The strings sit in the table of the one translation: US English, code page 1252.
TEST_P (ModuleVersionString, HoldsExactlyItsValue)
{
    const auto& expected = GetParam();
    const auto value = query (std::wstring (L"\\StringFileInfo\\040904E4\\") + expected.name);
    ASSERT_NE (nullptr, value.data) << narrow (expected.name) << " is missing";

    // The length counts the characters and one terminating zero, nothing after it.
    const auto* text = static_cast<const wchar_t*> (value.data);
    EXPECT_EQ (narrow (expected.value), narrow (text));
    EXPECT_EQ (std::wstring (expected.value).size() + 1, (size_t) value.length);
}

INSTANTIATE_TEST_SUITE_P (Strings, ModuleVersionString, ::testing::Values (
    StringCase { L"CompanyName",     L"Tallowmere" },
    StringCase { L"FileDescription", L"Corvel" },
    StringCase { L"ProductName",     L"Corvel" },
    StringCase { L"FileVersion",     L"1.0.0" },
    StringCase { L"ProductVersion",  L"1.0.0" }),
    [] (const auto& testParam) { return narrow (testParam.param.name); });
