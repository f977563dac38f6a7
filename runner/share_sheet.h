#pragma once
// The Windows share sheet for files, kept free of Qt so that it builds with a
// plain Windows compiler (check-windows-layer.sh). Linux has no share sheet:
// the program saves the files and shows them in the file manager instead.

#include <string>
#include <vector>

#ifdef _WIN32
enum class ShareSheetResult {
    Opened,      // the sheet was asked to open for the files
    NoFiles,     // nothing to share, or a file that does not exist
    Unavailable, // the shell offers no share command here
};

// Opens the shell's share command ("Windows.ModernShare") for the files,
// which must lie in one folder; the sheet is modeless and closes itself.
ShareSheetResult ShowShareSheet(const std::vector<std::wstring> &files);
#endif
