#!/usr/bin/env bash
# Cross-compiles the Windows native layer (native_layer_win.cpp, the share
# sheet share_sheet_win.cpp and the installer signature check
# app/platform/installer_signature_win.cpp, which have no Qt in them) with their small check programs, and runs the checks
# under wine when wine is installed. Not part of CI. Needs the Debian package
# g++-mingw-w64-x86-64 (and optionally wine64).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
out="${1:-$(mktemp -d)}"
mkdir -p "$out"

cxx=x86_64-w64-mingw32-g++-posix
command -v "$cxx" >/dev/null || cxx=x86_64-w64-mingw32-g++
if ! command -v "$cxx" >/dev/null; then
  echo "no Windows cross compiler: apt-get install g++-mingw-w64-x86-64" >&2
  exit 2
fi

# The version block, icon and manifest, filled in as CMake does for MinGW.
version=$(sed -n 's/^project(tessarivolund VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
IFS=. read -r major minor patch <<<"$version"
sed -e "s|@TESSA_RC_ICON@|$here/resources/tessarivolund.ico|" \
    -e "s|@TESSA_RC_MANIFEST@|$here/resources/tessarivolund.exe.manifest|" \
    -e "s|@TESSA_RC_EMBED_MANIFEST@|1|" \
    -e "s|@TESSA_RC_VERSION_COMMA@|$major,$minor,$patch,0|" \
    -e "s|@PROJECT_VERSION@|$version|" \
    "$here/resources/tessarivolund.rc.in" >"$out/tessarivolund.rc"
x86_64-w64-mingw32-windres "$out/tessarivolund.rc" -O coff -o "$out/tessarivolund.res.o"
echo "compiled $out/tessarivolund.rc (version $version)"

# The check program carries the resources too, so that starting it reads the
# manifest.
"$cxx" -std=c++20 -Wall -Wextra -Werror -static -O1 \
  -I"$here" \
  "$here/native_layer_win.cpp" "$root/tests/runner/native_layer_win_check.cpp" "$out/tessarivolund.res.o" \
  -o "$out/native_layer_win_check.exe" \
  -lshell32 -ldwmapi -lole32 -ladvapi32 -luser32
echo "built $out/native_layer_win_check.exe"

# The installer signature check (WinVerifyTrust and the signer's name).
"$cxx" -std=c++20 -Wall -Wextra -Werror -static -O1 \
  -I"$root/app/platform" \
  "$root/app/platform/installer_signature_win.cpp" "$root/tests/runner/installer_signature_win_check.cpp" \
  -o "$out/installer_signature_win_check.exe" \
  -lwintrust -lcrypt32
echo "built $out/installer_signature_win_check.exe"

# The share sheet (the shell's share command on the files).
"$cxx" -std=c++20 -Wall -Wextra -Werror -static -O1 \
  -I"$here" \
  "$here/share_sheet_win.cpp" "$root/tests/runner/share_sheet_win_check.cpp" \
  -o "$out/share_sheet_win_check.exe" \
  -lshell32 -lole32 -luser32 -luuid
echo "built $out/share_sheet_win_check.exe"

# Debian's wine64 package puts its loader under /usr/lib/wine.
wine=$(command -v wine64 || command -v wine || true)
[[ -z "$wine" && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
if [[ -z "$wine" ]]; then
  echo "wine not installed: compiled only"
  exit 0
fi
export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all
"$wine" "$out/native_layer_win_check.exe" "first arg" "ü"
"$wine" "$out/installer_signature_win_check.exe"
"$wine" "$out/share_sheet_win_check.exe"
