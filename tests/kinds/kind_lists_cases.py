#!/usr/bin/env python3
"""Small files that each break a rule of cmake/kind_lists.py once (or not at
all): every break is found on its line, and sound code is left alone."""
import os
import sys

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'cmake'))
import kind_lists  # noqa: E402

APP = os.path.join('app', 'screens', 'x', 'x.cpp')
BACKEND = os.path.join('backend', 'demo', 'x.cpp')

CASES = [
    # (name, file, text, lines the check must name)
    ('every kind by hand', APP,
     'void f()\n{\n    for (BusinessKind k : {BusinessKind::Gym, BusinessKind::Hotel,\n'
     '                           BusinessKind::Institute, BusinessKind::Library})\n        g(k);\n}\n', {3}),
    ('every kind in another order', APP,
     'const BusinessKind kinds[] = {BusinessKind::Library, BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Institute};\n',
     {1}),
    ('every kind as one call each', APP,
     'const Bin &of(BusinessKind k)\n{\n    static const Bin bins[] = {binOf(BusinessKind::Gym), binOf(BusinessKind::Hotel),\n'
     '                               Bins::binOf( BusinessKind::Institute ), binOf(BusinessKind::Library)};\n}\n', {3}),
    ('some kinds as one call each, in a test', os.path.join('tests', 'x', 'x.cpp'),
     'const Bin bins[] = {binOf(BusinessKind::Gym), binOf(BusinessKind::Hotel)};\n', set()),
    ('some of the kinds in the client', APP,
     'QList<BusinessKind> kinds() { return {BusinessKind::Gym, BusinessKind::Hotel}; }\n', {1}),
    ('some of the kinds in a test', os.path.join('tests', 'x', 'x.cpp'),
     'QList<BusinessKind> kinds() { return {BusinessKind::Gym, BusinessKind::Hotel}; }\n', set()),
    ('a list in a comment', APP,
     '// {BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Institute, BusinessKind::Library}\nint x;\n', set()),
    ('a default over the kinds', APP,
     'int f(BusinessKind k)\n{\n    switch (k) {\n    case BusinessKind::Hotel: return 1;\n'
     '    default: return 0;\n    }\n}\n', {5}),
    ('every kind named', APP,
     'int f(BusinessKind k)\n{\n    switch (k) {\n    case BusinessKind::Gym: return 0;\n    case BusinessKind::Hotel: return 1;\n'
     '    case BusinessKind::Institute:\n    case BusinessKind::Library: break;\n    }\n'
     '    BusinessKinds::outOfRange(k);\n}\n', set()),
    ('a default over another enum, inside a switch over the kinds', APP,
     'int f(BusinessKind k, Shade s)\n{\n    switch (k) {\n    case BusinessKind::Gym:\n        switch (s) {\n'
     '        case Shade::Dark: return 1;\n        default: return 2;\n        }\n    case BusinessKind::Hotel:\n'
     '    case BusinessKind::Institute:\n    case BusinessKind::Library: return 0;\n    }\n}\n', set()),
    ('a default over another enum', APP,
     'int f(Shade s)\n{\n    switch (s) {\n    case Shade::Dark: return 1;\n    default: return 0;\n    }\n}\n', set()),
    ('a kind spelt on the stand-in', BACKEND,
     'bool f(const QString &c)\n{\n    return c == QLatin1String("hotel")\n        || c == QStringLiteral("gym");\n}\n', {3, 4}),
    ('the stand-in\'s one spelling', BACKEND,
     'bool f(const QString &c) { return c == BusinessCategories::hotel; }\n// QLatin1String("hotel")\n'
     'const char *words[] = {"hotel", "inn"};\nconst QString path = QStringLiteral("/institute/x");\n', set()),
    ('a category read by hand in the client', APP,
     'bool f(const QString &c) { return c == QLatin1String("gym") || QStringLiteral("hotel") != c; }\n', {1}),
    ('a spelling the client keeps for itself', APP,
     'QString glyph() { return QStringLiteral("hotel"); }\nbool f(const QString &c) { return c == QLatin1String("gyms"); }\n',
     set()),
    ('a chain over the kinds, the rest falling through', APP,
     'QString f(BusinessKind kind)\n{\n    if (kind == BusinessKind::Gym)\n        return a();\n'
     '    if (kind == BusinessKind::Hotel)\n        return b();\n    return c();\n}\n', {3}),
    ('a chain of ternaries, on a member', APP,
     'namespace {\nstruct S\n{\n    QString f() const\n    {\n        return m_setup.kind == BusinessKind::Gym ? a()\n'
     '            : BusinessKind::Library != m_setup . kind ? b() : c();\n    }\n};\n}\n', {6}),
    ('two kinds sharing a setting', APP,
     'bool f(const Desk &desk) { return desk.business == BusinessKind::Gym || desk.business == BusinessKind::Hotel; }\n', {1}),
    ('one kind\'s own behaviour, tested twice', APP,
     'void f(BusinessKind kind)\n{\n    if (kind == BusinessKind::Hotel)\n        a();\n'
     '    b(kind != BusinessKind::Hotel);\n}\nvoid g(BusinessKind kind) { if (kind == BusinessKind::Gym) c(); }\n', set()),
    ('two subjects, one kind each', APP,
     'bool f(BusinessKind a, BusinessKind b) { return a == BusinessKind::Gym && b == BusinessKind::Hotel; }\n', set()),
    ('a chain in a comment or a test', APP,
     '// kind == BusinessKind::Gym, kind == BusinessKind::Hotel\nint x;\n', set()),
    ('tests pick what they expect by kind', os.path.join('tests', 'x', 'test_x.cpp'),
     'void f(BusinessKind kind) { g(kind == BusinessKind::Gym ? 1 : kind == BusinessKind::Hotel ? 2 : 3); }\n', set()),
]


def main():
    failed = False
    for name, rel, text, lines in CASES:
        got = {line for line, _ in kind_lists.findings_in(rel, text)}
        if got != lines:
            print(f'{name}: found on lines {sorted(got)}, expected {sorted(lines)}')
            failed = True
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
