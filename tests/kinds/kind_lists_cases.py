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
    ('some of the kinds', APP,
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
    ('a spelling in the client is the client\'s own', APP,
     'bool f(const QString &c) { return c == QLatin1String("gym"); }\n', set()),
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
