#!/usr/bin/env python3
"""Refuses what lets a table by business kind lack a kind unnoticed:
- a hand-written list of every kind (`BusinessKinds::all()` is the one list),
  of the kinds themselves or of one call per kind;
- in the client, a hand-written list of some kinds: the table that serves
  them gives them (`BusinessKinds::where` over a switch that names every kind);
- a `default:` in a switch over a kind (the build refuses a switch that
  misses a kind only while it has no `default:`);
- in the client, a chain of tests against two or more kinds in one function
  (`kind == BusinessKind::Gym ... kind == BusinessKind::Hotel ...`): what is
  left over goes silently to "any other kind", a new one too; a switch that
  names every kind says what each does (one kind's own test is left alone);
- on the stand-in, a kind spelt as a string of its own (`BusinessCategories`
  in backend/store/business_categories.h is the one spelling); in the
  client, a category compared with a kind spelt by hand
  (`BusinessKinds::fromCategory` reads it).

Usage: kind_lists.py DIR...   (prints each finding as file:line: why; exit 1
if any)."""
import os
import re
import sys

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from unity_names import blank  # noqa: E402  comments and literals blanked, lines kept

KINDS = ('Gym', 'Hotel', 'Institute', 'Library')
SPELLINGS = tuple(k.lower() for k in KINDS)
SPELLING_HOME = os.path.join('backend', 'store', 'business_categories.h')
KIND_HOME = os.path.join('app', 'models', 'business_kind.h')


def line_of(text, pos):
    return text.count('\n', 0, pos) + 1


def closing(text, open_pos):
    """Index of the brace closing the one at open_pos."""
    depth = 0
    for i in range(open_pos, len(text)):
        if text[i] == '{':
            depth += 1
        elif text[i] == '}':
            depth -= 1
            if depth == 0:
                return i
    return len(text)


# An item of a hand-written list: a kind, or a kind handed alone to a
# function (`{binOf(BusinessKind::Gym), binOf(BusinessKind::Hotel), ...}`).
_ITEM = r'(?:\w+(?:::\w+)*\s*\(\s*BusinessKind::\w+\s*\)|BusinessKind::\w+)'
LIST = re.compile(r'\{\s*(?:' + _ITEM + r'\s*,\s*)+' + _ITEM + r'\s*,?\s*\}')
KIND_CASE = re.compile(r'\bcase\s+BusinessKind::')
SWITCH = re.compile(r'\bswitch\s*\(')
SPELT = re.compile(r'\b(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)\s*\(\s*u?"(' +
                   '|'.join(SPELLINGS) + r')"\s*\)|\bu"(' + '|'.join(SPELLINGS) + r')"')


# What a kind is tested against: a name, a member or a call without
# arguments (`kind`, `m_setup.kind`, `desk.business`, `user().kind`).
_SUBJECT = r'(?:[A-Za-z_]\w*(?:\(\))?\s*(?:\.|->)\s*)*[A-Za-z_]\w*(?:\(\))?'
KIND_TEST = re.compile(r'(' + _SUBJECT + r')\s*[!=]=\s*BusinessKind::(\w+)|BusinessKind::(\w+)\s*[!=]=\s*(' + _SUBJECT + r')')
# A block that holds functions rather than being one.
HOLDER = re.compile(r'(?:\bnamespace\b[^;{}]*|\b(?:class|struct|union)\s+[^;{}()=]*)$')
CLIENT_SPELT = re.compile(r'[!=]=\s*(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)\s*\(\s*u?"(' +
                          '|'.join(SPELLINGS) + r')"\s*\)|\b(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)'
                          r'\s*\(\s*u?"(' + '|'.join(SPELLINGS) + r')"\s*\)\s*[!=]=')


def functions(bare, start=0, end=None):
    """(open, close) of each outermost block that is not a namespace, class
    or struct: a function's body, as the code base lays them out."""
    end = len(bare) if end is None else end
    i = start
    while True:
        b = bare.find('{', i, end)
        if b < 0:
            return
        e = closing(bare, b)
        head = bare[max(bare.rfind(';', start, b), bare.rfind('}', start, b), bare.rfind('{', start, b)) + 1:b]
        if HOLDER.search(head.strip()):
            yield from functions(bare, b + 1, e)
        else:
            yield b, e
        i = e + 1


def chains(bare):
    """(position, subject) of each function's first test of a subject that
    it tests against two or more kinds."""
    for b, e in functions(bare):
        tests = {}
        for m in KIND_TEST.finditer(bare, b, e):
            subject = re.sub(r'\s+', '', m.group(1) or m.group(4))
            tests.setdefault(subject, []).append((m.start(), m.group(2) or m.group(3)))
        for subject, found in tests.items():
            if len({kind for _, kind in found}) > 1:
                yield found[0][0], subject


def findings_in(rel, text):
    bare = blank(text)
    found = []
    if rel != KIND_HOME:
        for m in LIST.finditer(bare):
            named = set(re.findall(r'BusinessKind::(\w+)', m.group(0)))
            if named >= set(KINDS):
                found.append((line_of(bare, m.start()), 'a list of every kind: use BusinessKinds::all()'))
            elif rel.startswith('app' + os.sep):
                found.append((line_of(bare, m.start()),
                              'a list of some kinds: BusinessKinds::where over the table that serves them'))
    for m in SWITCH.finditer(bare):
        body = bare.find('{', m.end())
        if body < 0:
            continue
        own = _own_level(bare[body + 1:closing(bare, body)])
        if not KIND_CASE.search(own):
            continue
        d = re.search(r'\bdefault\s*:', own)
        if d:
            found.append((line_of(bare, body + 1 + d.start()),
                          'a default: in a switch over the kinds: name each kind, so a new one does not build'))
    if rel.startswith('app' + os.sep):
        for pos, subject in chains(bare):
            found.append((line_of(bare, pos), f'{subject} tested against several kinds: a switch that names every kind'))
        if rel != os.path.join('app', 'models', 'business_kind.cpp'):
            for m in CLIENT_SPELT.finditer(text):
                if bare[m.start()] != text[m.start()]:
                    continue
                found.append((line_of(text, m.start()),
                              'a category compared with a kind spelt by hand: use BusinessKinds::fromCategory'))
    if rel.startswith('backend' + os.sep) and rel != SPELLING_HOME:
        for m in SPELT.finditer(text):
            if bare[m.start()] != text[m.start()]:
                continue  # in a comment or a literal
            found.append((line_of(text, m.start()),
                          'a kind spelt on its own: use BusinessCategories (backend/store/business_categories.h)'))
    return found


def _own_level(inner):
    """The switch body with every nested switch's body blanked."""
    out = list(inner)
    for m in SWITCH.finditer(inner):
        b = inner.find('{', m.end())
        if b < 0:
            continue
        e = closing(inner, b)
        for i in range(b + 1, min(e, len(out))):
            if out[i] != '\n':
                out[i] = ' '
    return ''.join(out)


def main(dirs):
    failed = False
    for top in dirs:
        for root, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(('.cpp', '.h')):
                    continue
                path = os.path.join(root, name)
                rel = os.path.normpath(path)
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for line, why in findings_in(rel, text):
                    print(f'{rel}:{line}: {why}')
                    failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
