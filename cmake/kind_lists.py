#!/usr/bin/env python3
"""Refuses what lets a table by business kind lack a kind unnoticed:
- a hand-written list of every kind (`BusinessKinds::all()` is the one list);
- a `default:` in a switch over a kind (the build refuses a switch that
  misses a kind only while it has no `default:`);
- on the stand-in, a kind spelt as a string of its own (`BusinessCategories`
  in backend/store/business_categories.h is the one spelling).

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


LIST = re.compile(r'\{\s*(?:BusinessKind::\w+\s*,\s*)+BusinessKind::\w+\s*,?\s*\}')
KIND_CASE = re.compile(r'\bcase\s+BusinessKind::')
SWITCH = re.compile(r'\bswitch\s*\(')
SPELT = re.compile(r'\b(?:QStringLiteral|QLatin1String|QLatin1StringView|QString|QStringView)\s*\(\s*u?"(' +
                   '|'.join(SPELLINGS) + r')"\s*\)|\bu"(' + '|'.join(SPELLINGS) + r')"')


def findings_in(rel, text):
    bare = blank(text)
    found = []
    if rel != KIND_HOME:
        for m in LIST.finditer(bare):
            named = set(re.findall(r'BusinessKind::(\w+)', m.group(0)))
            if named >= set(KINDS):
                found.append((line_of(bare, m.start()), 'a list of every kind: use BusinessKinds::all()'))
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
