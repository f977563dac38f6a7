// The Windows share sheet through the shell's own "Share" command on the
// files' context menu. No Qt here (see check-windows-layer.sh).
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "share_sheet.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

// Releases a COM pointer when it goes out of scope.
template<typename T>
struct Com
{
    T *p = nullptr;
    ~Com()
    {
        if (p)
            p->Release();
    }
    T **put() { return &p; }
    T *operator->() const { return p; }
};

// Frees an item id list when it goes out of scope.
struct Pidl
{
    PIDLIST_ABSOLUTE p = nullptr;
    ~Pidl() { ::CoTaskMemFree(p); }
};

constexpr char kShareVerb[] = "Windows.ModernShare";

} // namespace

ShareSheetResult ShowShareSheet(const std::vector<std::wstring> &files)
{
    if (files.empty())
        return ShareSheetResult::NoFiles;
    std::vector<Pidl> pidls(files.size());
    std::vector<PCIDLIST_ABSOLUTE> items;
    for (size_t i = 0; i < files.size(); ++i) {
        if (::GetFileAttributesW(files[i].c_str()) == INVALID_FILE_ATTRIBUTES)
            return ShareSheetResult::NoFiles;
        if (FAILED(::SHParseDisplayName(files[i].c_str(), nullptr, &pidls[i].p, 0, nullptr)))
            return ShareSheetResult::NoFiles;
        items.push_back(pidls[i].p);
    }
    Com<IShellItemArray> array;
    if (FAILED(::SHCreateShellItemArrayFromIDLists(UINT(items.size()), items.data(), array.put())))
        return ShareSheetResult::Unavailable;
    Com<IContextMenu> menu;
    if (FAILED(array->BindToHandler(nullptr, BHID_SFUIObject, IID_IContextMenu, reinterpret_cast<void **>(menu.put()))))
        return ShareSheetResult::Unavailable;
    // The menu must be built before a verb can be invoked on it.
    HMENU popup = ::CreatePopupMenu();
    if (!popup)
        return ShareSheetResult::Unavailable;
    const HRESULT built = menu->QueryContextMenu(popup, 0, 1, 0x7FFF, CMF_NORMAL);
    CMINVOKECOMMANDINFOEX info{};
    info.cbSize = sizeof(info);
    info.fMask = CMIC_MASK_ASYNCOK;
    info.hwnd = ::GetActiveWindow();
    info.lpVerb = kShareVerb;
    info.nShow = SW_SHOWNORMAL;
    const HRESULT invoked = SUCCEEDED(built) ? menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO *>(&info)) : built;
    ::DestroyMenu(popup);
    return SUCCEEDED(invoked) ? ShareSheetResult::Opened : ShareSheetResult::Unavailable;
}
