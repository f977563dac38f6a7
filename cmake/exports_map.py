#!/usr/bin/env python3
"""The names a client library gives to the programs and libraries that link it.

Every name a library exports is a dynamic symbol, a name in its string table
and a hash slot, read as the loader searches it: the screens' library
exported some 5,500 names, of which the tests, the benchmarks and the other
libraries use about 700. This writes a linker version script that exports
what the library's users name, and keeps the rest inside it:

  exports_map.py --out MAP --own OBJECTS... --users OBJECTS...
    (the build runs it before linking the library: cmake/tessa.cmake)
  exports_map.py --check LIBRARY MAP
    (fails where the library exports more than its map: the map not used)

Kept exported besides what the users name: the library's own one-per-program
data (function-local statics of inline functions, inline variables, template
statics): another library or program compiling the same header must find the
same object, as it does today. Qt's and the standard library's own such
data (meta type interfaces, slot objects) are made per library by design and
stay inside, as do virtual tables and type information (the C++ runtime
compares types by their names, so a copy per library is the same type).
"""
import os
import subprocess
import sys

VAGUE_DATA = {"V", "u"}
# Demangled prefixes of the vague data that may exist once per library.
PER_LIBRARY = ("QtPrivate::", "std::", "__gnu_cxx::", "__cxxabiv1::")
# Tables of a class, of which each library may keep its own copy.
CLASS_TABLES = ("typeinfo name for ", "typeinfo for ", "vtable for ", "construction vtable for ", "VTT for ")
GUARD = "guard variable for "


def symbols(objects):
    """(name, type) of each symbol of the objects, as nm gives them."""
    out = []
    # nm takes many files at once; the lists are kept short enough for any shell.
    for start in range(0, len(objects), 200):
        listed = subprocess.run(["nm", "-P", "--no-sort", *objects[start:start + 200]],
                                capture_output=True, text=True, check=True).stdout
        for line in listed.splitlines():
            fields = line.split()
            # "file.o:" headers have one field; symbols have name, type and more
            if len(fields) >= 2 and not fields[0].endswith(":"):
                out.append((fields[0], fields[1]))
    return out


def demangled(names):
    if not names:
        return []
    text = subprocess.run(["c++filt"], input="\n".join(names) + "\n", capture_output=True, text=True,
                          check=True).stdout
    return text.splitlines()


def per_library(plain):
    if plain.startswith(CLASS_TABLES):
        return True
    if plain.startswith(GUARD):
        plain = plain[len(GUARD):]
    return plain.startswith(PER_LIBRARY)


def exported(own, users):
    """The names to export: what the users name, and the library's one-per-program data."""
    defined = {}
    for name, kind in own:
        if kind == "u" or (kind.isupper() and kind != "U"):  # defined and global
            defined.setdefault(name, kind)
    named = {name for name, kind in users if kind in "UVuvw"}  # asked for, or one-per-program
    out = {name for name in defined if name in named}
    vague = sorted(name for name, kind in defined.items() if kind in VAGUE_DATA and name not in out)
    out.update(name for name, plain in zip(vague, demangled(vague)) if not per_library(plain))
    return sorted(out)


def write(path, names):
    text = "{\n  global:\n" + "".join(f"    {n};\n" for n in names) + "  local: *;\n};\n"
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return  # the library is not linked again for the same list
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def check(library, map_path):
    with open(map_path, encoding="utf-8") as f:
        allowed = {line.strip().rstrip(";") for line in f if line.startswith("    ")}
    listed = subprocess.run(["nm", "-D", "--defined-only", "-P", library], capture_output=True, text=True,
                            check=True).stdout
    extra = sorted({line.split()[0] for line in listed.splitlines() if line.split()} - allowed)
    if extra:
        print(f"{library} exports {len(extra)} names its map does not have, e.g.:")
        for name in extra[:10]:
            print("  ", name)
        return 1
    print(f"{library}: {len(allowed)} names exported as its map says")
    return 0


def main(argv):
    if len(argv) == 3 and argv[0] == "--check":
        return check(argv[1], argv[2])
    if len(argv) < 4 or argv[0] != "--out" or "--own" not in argv or "--users" not in argv:
        print(__doc__)
        return 2
    own_at, users_at = argv.index("--own"), argv.index("--users")
    own = argv[own_at + 1:users_at] if own_at < users_at else argv[own_at + 1:]
    users = argv[users_at + 1:] if users_at > own_at else argv[users_at + 1:own_at]
    write(argv[1], exported(symbols(own), symbols(users)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
