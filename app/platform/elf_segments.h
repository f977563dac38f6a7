#pragma once
// What both page releases read of a loaded library: its segments never
// written and whether it writes into them as it loads. Linux only.
#include <QList>
#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace ElfSegments {

struct Span {
    quintptr from = 0;
    quintptr to = 0;
};

// Loaded segments mapped without write access.
inline QList<Span> readOnly(const dl_phdr_info &info)
{
    QList<Span> spans;
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = info.dlpi_phdr[i];
        if (header.p_type == PT_LOAD && !(header.p_flags & PF_W))
            spans.append({info.dlpi_addr + header.p_vaddr, info.dlpi_addr + header.p_vaddr + header.p_memsz});
    }
    return spans;
}

inline const ElfW(Dyn) *dynamicSection(const dl_phdr_info &info)
{
    for (int i = 0; i < info.dlpi_phnum; ++i)
        if (info.dlpi_phdr[i].p_type == PT_DYNAMIC)
            return reinterpret_cast<const ElfW(Dyn) *>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
    return nullptr;
}

// Relocations written into read-only pages live in them: such a library's
// pages are the loader's writing, not the file's.
inline bool writesIntoReadOnly(const ElfW(Dyn) *dynamic)
{
    for (const ElfW(Dyn) *entry = dynamic; entry && entry->d_tag != DT_NULL; ++entry)
        if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
            return true;
    return false;
}

// Where a loaded library's constants (its `.rodata`) lie, from its file's
// section headers; empty where the file cannot say, or says a place outside
// the library's never-written segments (a file replaced since it loaded).
inline Span constants(const dl_phdr_info &info)
{
    const int file = open(info.dlpi_name, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return {};
    Span found;
    ElfW(Ehdr) header;
    if (pread(file, &header, sizeof header, 0) == ssize_t(sizeof header) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0
        && header.e_ident[EI_CLASS] == (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32) && header.e_shentsize == sizeof(ElfW(Shdr))
        && header.e_shnum > 0 && header.e_shstrndx < header.e_shnum) {
        std::vector<ElfW(Shdr)> sections(header.e_shnum);
        const ssize_t size = ssize_t(sections.size() * sizeof(ElfW(Shdr)));
        if (pread(file, sections.data(), size_t(size), off_t(header.e_shoff)) == size) {
            constexpr char kName[] = ".rodata";
            char name[sizeof kName] = {};
            const ElfW(Shdr) &names = sections[header.e_shstrndx];
            for (const ElfW(Shdr) &section : sections) {
                if (section.sh_type != SHT_PROGBITS || !(section.sh_flags & SHF_ALLOC) || (section.sh_flags & SHF_WRITE)
                    || section.sh_name + sizeof name > names.sh_size
                    || pread(file, name, sizeof name, off_t(names.sh_offset + section.sh_name)) != ssize_t(sizeof name)
                    || std::memcmp(name, kName, sizeof kName) != 0)
                    continue;
                const Span span{info.dlpi_addr + section.sh_addr, info.dlpi_addr + section.sh_addr + section.sh_size};
                for (const Span &segment : readOnly(info))
                    if (span.from >= segment.from && span.to <= segment.to && span.to > span.from)
                        found = span;
                break;
            }
        }
    }
    close(file);
    return found;
}

} // namespace ElfSegments
#endif
