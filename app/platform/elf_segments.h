#pragma once
// What both page releases read of a loaded library: its segments never
// written and whether it writes into them as it loads. Linux only.
#include <QList>
#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <elf.h>
#include <link.h>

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

} // namespace ElfSegments
#endif
