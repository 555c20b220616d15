/*
 * Parses a 64-bit PE file held as raw bytes. The constructor validates the DOS and NT headers and
 * locates the section table, and offsetOf maps relative virtual addresses to file offsets through
 * that table. getImportedDlls walks the import and delay-load descriptor tables, reading each DLL
 * name with textAt. Every read goes through at, which gives nullptr for anything running past the
 * bytes.
 */
#include "PeImage.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>

PeImage::PeImage (const std::filesystem::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    // A missing or unreadable file leaves bytes empty, so the first at fails and the object stays
    // invalid.
    bytes.assign (std::istreambuf_iterator<char> (stream), {});

    const auto* dos = at<IMAGE_DOS_HEADER> (0);

    if (dos == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0)
        return;

    const auto* nt = at<IMAGE_NT_HEADERS64> ((size_t) dos->e_lfanew);

    if (nt == nullptr || nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return;

    headers = nt;
    // The section headers follow the optional header, whose size the file header gives.
    firstSectionOffset = (size_t) dos->e_lfanew + offsetof (IMAGE_NT_HEADERS64, OptionalHeader)
                       + nt->FileHeader.SizeOfOptionalHeader;
}

size_t PeImage::offsetOf (DWORD address) const
{
    for (size_t i = 0; i < headers->FileHeader.NumberOfSections; ++i)
    {
        const auto* section = at<IMAGE_SECTION_HEADER> (firstSectionOffset + i * sizeof (IMAGE_SECTION_HEADER));

        if (section == nullptr)
            return 0;

        // For a section at 0x2000 stored at file offset 0x600, address 0x2010 maps to 0x610.
        if (address >= section->VirtualAddress && address - section->VirtualAddress < section->SizeOfRawData)
            return section->PointerToRawData + (size_t) (address - section->VirtualAddress);
    }

    // 0 doubles as not found, and callers treat it as failure.
    return 0;
}

std::string PeImage::textAt (DWORD address) const
{
    const auto offset = offsetOf (address);

    if (offset == 0 || offset >= bytes.size())
        return {};

    const auto* start = bytes.data() + offset;
    // Text without a terminating zero runs to the end of the file.
    return { start, std::find (start, bytes.data() + bytes.size(), '\0') };
}

template <typename Descriptor, typename NameOf>
void PeImage::addNamesFromTable (DWORD tableAddress, NameOf nameOf, std::vector<std::string>& names) const
{
    if (tableAddress == 0)
        return;

    // Descriptors lie one after another until an entry with no name, or until one no longer fits
    // in the file.
    for (auto offset = offsetOf (tableAddress); offset != 0; offset += sizeof (Descriptor))
    {
        const auto* descriptor = at<Descriptor> (offset);

        if (descriptor == nullptr || nameOf (*descriptor) == 0)
            return;

        names.push_back (textAt (nameOf (*descriptor)));
    }
}

std::vector<std::string> PeImage::getImportedDlls() const
{
    std::vector<std::string> names;

    if (! isValid())
        return names;

    const auto& directories = headers->OptionalHeader.DataDirectory;

    // Ordinary imports come first, then delay-loaded ones, so a DLL named in both tables appears
    // twice.
    addNamesFromTable<IMAGE_IMPORT_DESCRIPTOR> (directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress,
                                                [] (const auto& descriptor) { return descriptor.Name; },
                                                names);

    addNamesFromTable<IMAGE_DELAYLOAD_DESCRIPTOR> (directories[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT].VirtualAddress,
                                                   [] (const auto& descriptor) { return descriptor.DllNameRVA; },
                                                   names);
    return names;
}
