#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

/** A 64-bit Windows module read from its file's bytes, not loaded: what the file itself
    declares, through offsets that are all checked, so a damaged file fails a test
    instead of crashing it.
*/
class PeImage final
{
public:
    explicit PeImage (const std::filesystem::path& file);

    /** False when the file is missing or is no 64-bit PE image. */
    bool isValid() const noexcept                       { return headers != nullptr; }

    const IMAGE_FILE_HEADER& getFileHeader() const      { return headers->FileHeader; }

    /** Every DLL that the import table and the delay-load import table name, as written. */
    std::vector<std::string> getImportedDlls() const;

private:
    template <typename Type>
    const Type* at (size_t offset) const
    {
        if (offset > bytes.size() || bytes.size() - offset < sizeof (Type))
            return nullptr;

        return reinterpret_cast<const Type*> (bytes.data() + offset);
    }

    /** Where a relative virtual address lies in the file, or 0 when no section holds it. */
    size_t offsetOf (DWORD address) const;

    /** The zero-terminated text at a relative virtual address; empty when outside the file. */
    std::string textAt (DWORD address) const;

    /** The DLL name of each entry of a table of descriptors, up to its empty last entry. */
    template <typename Descriptor, typename NameOf>
    void addNamesFromTable (DWORD tableAddress, NameOf nameOf, std::vector<std::string>& names) const;

    std::vector<char> bytes;
    const IMAGE_NT_HEADERS64* headers = nullptr;
    size_t firstSectionOffset = 0;

    PeImage (const PeImage&) = delete;
    PeImage& operator= (const PeImage&) = delete;
};
