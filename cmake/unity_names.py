#!/usr/bin/env python3
"""File-local names that a unity build would mix up.

In a unity build the files of a batch share one translation unit, so their
anonymous namespaces become one. A file-local helper then clashes with
another file's helper of the same name (a compile error), or, worse, hides a
function of the enclosing namespace that another file of the batch calls:
unqualified lookup from inside the anonymous namespace stops at the first
scope that has the name, and the call quietly goes to the wrong function.

    cmake/unity_names.py BUILD_DIR SOURCE_DIR [SOURCE_DIR ...]

Reads the batches CMake wrote (BUILD_DIR/**/Unity/unity_N_cxx.cxx) and
takes all the batched files of one target together: which files share a
batch changes whenever a file is added or moved, so a name must be the
file's own whatever the batches are today. Prints, per target, every
file-local name (a function, constant, type, alias or namespace alias in
an anonymous namespace or `static`, attributes and all; a namespace-scope
`const` or `constexpr` variable not declared `extern`; the function or flag
a `TESSA_*(name)` registrar defines) defined in more than one of its files,
and every file-local name that hides a name of its enclosing namespace (or
of one some file opens with `using namespace`) declared in a header under
the SOURCE_DIRs or in another file of the target, naming the files; exits 1
when it finds any. Mend a finding at its source: give the helper a name of
its own (a prefix of its file's subject), or move a shared one into a
header. The parse is a heuristic over the text (comments and literals
blanked), good enough for this code base's layout.
"""
import os
import re
import sys

IDENT = re.compile(r'[A-Za-z_]\w*')
KEYWORDS = {
    'if', 'for', 'while', 'switch', 'return', 'sizeof', 'decltype', 'operator', 'alignof', 'static_assert',
    'noexcept', 'const', 'constexpr', 'static', 'inline', 'template', 'typename', 'explicit', 'Q_OBJECT',
    'Q_DECLARE_METATYPE', 'Q_DECLARE_FLAGS', 'Q_DECLARE_OPERATORS_FOR_FLAGS', 'Q_ENUM', 'Q_GADGET',
}


# Where blank() has something to look at: a comment, a literal, a directive.
_SPECIAL = re.compile(r'//|/\*|R"|["\']|(?:^|(?<=\n))#')


def blank(text):
    """Comments, string and character literals replaced by spaces (newlines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        m = _SPECIAL.search(text, i)
        if not m:
            out.append(text[i:])
            break
        s = m.start()
        if s > i:
            out.append(text[i:s])
        i = s
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c == 'R':
            if i > 0 and (text[i - 1].isalnum() or text[i - 1] == '_'):
                out.append(c)
                i += 1
                continue
            k = text.find('(', i + 2)
            delim = ')' + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append('""' if c == '"' else "' '")
            out.append(' ' * max(0, j - i - (2 if c == '"' else 3)))
            i = j
        else:  # '#' at the start of a line
            j = i
            while True:
                j = text.find('\n', j)
                if j < 0:
                    j = n
                    break
                if text[j - 1] != '\\':
                    break
                j += 1
            out.append(' ' * (j - i))
            i = j
    return ''.join(out)


_ATTRIBUTE = re.compile(r'\[\[[^\]]*\]\]\s*')


def unattributed(head):
    """A statement without its attributes (`[[nodiscard]] int f()`)."""
    return _ATTRIBUTE.sub('', head).lstrip()


# A registrar (`TESSA_SCREENS(registerX) { ... }`, `TESSA_RECORD_SHAPE(x);`)
# defines a static function or flag named after its first argument.
_REGISTRAR = re.compile(r'\s*TESSA_[A-Z_]+\s*\(\s*([A-Za-z_]\w*)\s*[,)]')


def registered_name(head):
    m = _REGISTRAR.match(head)
    return m.group(1) if m else None


def internal_constant(head):
    """A namespace-scope constant without `static` is the file's own as
    well (`const int k = 1;`, `constexpr QColor kInk{...}`): a variable, not
    a function returning a const."""
    s = ' '.join(unattributed(head).split())
    if not re.match(r'(?:const|constexpr)\b', s):
        return False
    depth = 0
    for ch in s:
        if ch == '<':
            depth += 1
        elif ch == '>' and depth:
            depth -= 1
        elif depth == 0 and ch == '(':
            return False
        elif depth == 0 and ch in '={[':
            return True
    return True


def declared_name(stmt, braced=False):
    """The name a namespace-level statement declares, or None. `braced`: the
    statement's text ends where a "{" opens (a function body, or a variable
    initialised with braces, as in `const QColor kInk{...}`)."""
    s = unattributed(' '.join(stmt.split()))
    if not s:
        return None
    # Types are left out: two of one name fail to compile, never quietly.
    if re.match(r'(?:template\s*<.*?>\s*)?(?:struct|class|enum(?:\s+class)?|union)\b', s) or re.match(r'using\s+\w+\s*=', s):
        return None
    if s.startswith(('using ', 'namespace ', 'friend ', 'typedef ', 'extern "', 'Q_', 'TESSA_')):
        return None
    # The identifier before the first "(" at depth 0 (a function), else the
    # one before "=", "{" or "[" (a variable).
    depth = 0
    for idx, ch in enumerate(s):
        if ch in '<':
            depth += 1
        elif ch in '>' and depth:
            depth -= 1
        elif depth == 0 and ch in '(={[;':
            head = s[:idx].rstrip()
            if ch == '(' and head.endswith('operator'):
                return None
            names = IDENT.findall(head)
            names = [x for x in names if x not in KEYWORDS]
            if len(IDENT.findall(head)) < 2:
                return None  # a call or a macro, not a declaration
            return names[-1] if names else None
    if braced:
        names = IDENT.findall(s)
        if len(names) >= 2 and names[-1] not in KEYWORDS:
            return names[-1]
    return None


def further_declarators(stmt):
    """The names after the first that a declaration of several declares
    (`constexpr qreal kA = 1, kB = 2`, `const QColor kC(1), kD(2)`)."""
    parts, depth, start = [], 0, 0
    for idx, ch in enumerate(stmt):
        if ch in '([{<':
            depth += 1
        elif ch in ')]}>' and depth:
            depth -= 1
        elif ch == ',' and depth == 0:
            parts.append(stmt[start:idx])
            start = idx + 1
    parts.append(stmt[start:])
    out = []
    for part in parts[1:]:
        m = re.match(r'\s*[*&]*\s*([A-Za-z_]\w*)\s*(?:[=({\[]|$)', part)
        if m and m.group(1) not in KEYWORDS:
            out.append(m.group(1))
    return out


# What each file's aliases stand for: two aliases of one name for the same
# namespace or type do not clash.
ALIASES = {}
# Names declared `extern` (in a header or earlier in the file): a constant
# defined for one of them is shared, not the file's own.
EXTERNS = set()
# The types each file declares outside a file-local namespace: one hides a
# file-local type only where its header is included.
TYPES = set()


def same_alias(files, name):
    meanings = {ALIASES.get((f, name)) for f in files}
    return len(meanings) == 1 and None not in meanings


def type_name(head):
    """The name of the type a statement defines (`struct Row`, `enum class
    Side : int`), or None."""
    m = re.match(r'\s*(?:template\s*<.*?>\s*)?(?:struct|class|enum(?:\s+class|\s+struct)?|union)\s+([A-Za-z_]\w*)'
                 r'(?:\s+final)?\s*(?::[^{]*)?$', ' '.join(head.split()))
    return m.group(1) if m else None


_PUNCT = re.compile(r'[(){};]')


def scan(path):
    """(file-local names, namespace-level names) of one file."""
    text = blank(open(path, encoding='utf-8', errors='replace').read())
    local, public = set(), set()
    stack = []  # per open brace: 'anon', 'ns', or 'other'
    others = 0  # how many of them are 'other'
    names = []  # the named namespaces open, outermost first
    stmt_start = 0
    n = len(text)
    paren = 0
    skip_to = -1
    for m in _PUNCT.finditer(text):
        i = m.start()
        if i <= skip_to:
            continue
        c = text[i]
        at_ns_level = others == 0
        if c == '(':
            paren += 1
        elif c == ')':
            paren = max(0, paren - 1)
        elif c == '{' and paren == 0:
            head = text[stmt_start:i]
            kind = 'other'
            if at_ns_level:
                nm = re.search(r'namespace\s*([\w:]*)\s*$', head)
                if nm:
                    kind = 'ns' if nm.group(1) else 'anon'
                    if nm.group(1):
                        names.append(nm.group(1))
                elif type_name(head):
                    if stack and stack[-1] == 'anon':
                        local.add((type_name(head), '::'.join(names)))
                    else:
                        public.add((type_name(head), '::'.join(names)))
                        TYPES.add((path, type_name(head)))
                elif registered_name(head):
                    local.add((registered_name(head), '::'.join(names)))
                else:
                    name = declared_name(head, braced=True)
                    if name and not re.search(r'\b(struct|class|enum|union)\s*$', head.strip()):
                        plain = unattributed(head)
                        where = local if ((stack and stack[-1] == 'anon') or re.match(r'\s*(static|template[^;]*static)\b', plain)
                                          or (internal_constant(head) and (name, '::'.join(names)) not in EXTERNS)) else public
                        if not (stack and stack[-1] == 'anon') and '::' in head.split('(')[0]:
                            pass  # a member defined out of its class
                        else:
                            where.add((name, '::'.join(names)))
            stack.append(kind)
            if kind == 'other':
                others += 1
            stmt_start = i + 1
        elif c == '}' and paren == 0:
            if stack:
                kind = stack.pop()
                if kind == 'ns':
                    names.pop()
                if kind == 'other':
                    others -= 1
                    if others == 0:
                        # end of a function body or a braced initializer at namespace level
                        j = i + 1
                        while j < n and text[j] in ' \t\n':
                            j += 1
                        if j < n and text[j] == ';':
                            i = j
                            skip_to = j
            stmt_start = i + 1
        elif c == ';' and paren == 0:
            if at_ns_level:
                head = text[stmt_start:i]
                name = declared_name(head)
                in_anon = bool(stack) and stack[-1] == 'anon'
                alias = re.match(r'\s*namespace\s+(\w+)\s*=\s*([\w:]+)', head) or (in_anon and re.match(r'\s*using\s+(\w+)\s*=\s*(.*)', head, re.S))
                if alias:
                    local.add((alias.group(1), '::'.join(names)))
                    ALIASES[(path, alias.group(1))] = ' '.join(alias.group(2).split())
                elif registered_name(head):
                    local.add((registered_name(head), '::'.join(names)))
                elif re.match(r'\s*extern\s+(?!")', head):
                    declared = [x for x in IDENT.findall(head.split('=')[0].split('[')[0]) if x not in KEYWORDS]
                    if declared:
                        EXTERNS.add((declared[-1], '::'.join(names)))
                elif name:
                    if in_anon or re.match(r'\s*static\b', unattributed(head)) or (internal_constant(head) and (name, '::'.join(names)) not in EXTERNS):
                        local.add((name, '::'.join(names)))
                        # `const int a = 1, b = 2;`: every name it declares.
                        for more in further_declarators(head):
                            local.add((more, '::'.join(names)))
                    elif '(' in head and '::' not in head.split('(')[0] and not re.match(r'\s*(extern\s+)?\w+\s+\w+\s*;', head):
                        public.add((name, '::'.join(names)))
            stmt_start = i + 1
    return local, public


def batches(build_dir):
    """The source files of each unity batch CMake wrote under the build folder."""
    out = []
    for root, _, names in os.walk(build_dir):
        for name in sorted(names):
            if re.match(r'unity_\d+_cxx\.cxx$', name) and os.path.basename(root) == 'Unity':
                text = open(os.path.join(root, name), encoding='utf-8').read()
                files = re.findall(r'^#include "([^"]+\.cpp)"', text, re.M)
                if len(files) > 1:
                    out.append((os.path.join(root, name), files))
    return out


def targets(build_dir):
    """(target, its batched source files) for each unity target: any two of
    its files may share a batch once files are added or moved, so their
    file-local names must differ whatever the batches are today."""
    out = {}
    for unit, files in batches(build_dir):
        target = os.path.basename(os.path.dirname(os.path.dirname(unit)))
        target = target[:-4] if target.endswith('.dir') else target
        out.setdefault(target, []).extend(f for f in files if f not in out.get(target, []))
    return sorted(out.items())


def headers(dirs):
    files = []
    for d in dirs:
        for root, _, names in os.walk(d):
            if '/build' in root or '/.git' in root:
                continue
            files += [os.path.join(root, f) for f in names if f.endswith('.h')]
    return files


def shown(path):
    """A file as the message names it: from the folder the check runs in."""
    rel = os.path.relpath(path)
    return path if rel.startswith('..') else rel


def main(build_dir, header_dirs):
    # Each header's names, with the test area it belongs to (None: seen by all).
    public = {}
    for f in headers(header_dirs):
        path = os.path.abspath(f)
        area = os.path.dirname(path) if re.search(r'/tests/(?!support/)[^/]+/[^/]+$', path) else None
        for name, ns in scan(f)[1]:
            public.setdefault(name, []).append((f, ns, area))
    found = 0
    for unit, files in targets(build_dir):
        owners = {}
        # Namespaces some file of the batch opens with a using-directive: their
        # names are found beside the enclosing namespace's.
        used = set()
        for f in files:
            used |= set(re.findall(r'using\s+namespace\s+([\w:]+)\s*;', open(f, encoding='utf-8', errors='replace').read()))
        # A test area's own headers count for that area only.
        dirs = {os.path.dirname(os.path.abspath(f)) for f in files}
        batch_public = {}
        included = set()
        for f in files:
            included |= {os.path.basename(h) for h in re.findall(r'^\s*#\s*include\s*"([^"]+)"', open(f, encoding='utf-8', errors='replace').read(), re.M)}
        for name, where in public.items():
            seen = [(f, ns) for f, ns, area in where if (area is None or area in dirs)
                    and ((f, name) not in TYPES or os.path.basename(f) in included)]
            if seen:
                batch_public[name] = seen
        for f in files:
            local, pub = scan(f)
            for name, ns in local:
                owners.setdefault(name, []).append((f, ns))
            for name, ns in pub:
                batch_public.setdefault(name, []).append((f, ns))
        for name, where in sorted(owners.items()):
            spaces = {}
            for f, ns in where:
                spaces.setdefault(ns, set()).add(f)
            clashing = [fs for fs in spaces.values()
                        if len(fs) > 1 and not same_alias(fs, name)]
            if clashing:
                print(f'{unit}: {name}: file-local in {", ".join(sorted(shown(f) for f in clashing[0]))}')
                found += 1
                continue
            # A name of the enclosing namespace (or of the global one) is
            # hidden from the code inside the file-local namespace.
            local_ns = where[0][1]
            hidden = sorted({shown(f) for f, ns in batch_public.get(name, [])
                             if f != where[0][0] and (local_ns == ns or local_ns.startswith(ns + '::') or not ns
                                                      or any(ns == u or ns.endswith('::' + u) for u in used))})
            if hidden:
                print(f'{unit}: {name}: file-local in {shown(where[0][0])}, declared in {", ".join(hidden)}')
                found += 1
    return 1 if found else 0


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
