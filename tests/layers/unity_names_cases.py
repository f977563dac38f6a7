#!/usr/bin/env python3
"""Small unity batches that each break the file-local name rule once (or
not at all), run through cmake/unity_names.py: every clash is found, and
names that cannot clash are left alone."""
import contextlib
import io
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'cmake'))
import unity_names  # noqa: E402

CASES = [
    # (name, first file, second file, names the check must print)
    ('function', 'namespace {\nQString text(const QJsonObject &o) { return {}; }\n}\n',
     'namespace {\nQString text(const QJsonObject &o, const char *k) { return {}; }\n}\n', {'text'}),
    ('braced constant', 'namespace {\nconst QColor kInk{0x12, 0x34, 0x56};\n}\n',
     'namespace {\nconstexpr QColor kInk{1, 2, 3};\n}\n', {'kInk'}),
    ('braced against assigned', 'namespace {\nconst QColor kGrey{1, 2, 3};\n}\n',
     'namespace {\nconst QColor kGrey = QColor(1, 2, 3);\n}\n', {'kGrey'}),
    ('static array', 'static const int kSizes[] = {1, 2};\n', 'static const int kSizes[] = {3};\n', {'kSizes'}),
    ('types and apart names', 'namespace {\nstruct Row { int a; };\nconst QColor kInk{1, 2, 3};\n}\n',
     'namespace {\nstruct Row { int b; };\nconst QColor kPaper{1, 2, 3};\nvoid draw() {}\n}\n', set()),
    ('named namespaces apart', 'namespace A {\nnamespace {\nconst int kN{1};\n}\n}\n',
     'namespace B {\nnamespace {\nconst int kN{2};\n}\n}\n', set()),
]


def run(first, second):
    with tempfile.TemporaryDirectory() as d:
        os.makedirs(os.path.join(d, 'build', 'Unity'))
        files = []
        for i, text in enumerate((first, second)):
            path = os.path.join(d, f'f{i}.cpp')
            with open(path, 'w') as f:
                f.write(text)
            files.append(path)
        with open(os.path.join(d, 'build', 'Unity', 'unity_0_cxx.cxx'), 'w') as f:
            f.writelines(f'#include "{p}"\n' for p in files)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = unity_names.main(os.path.join(d, 'build'), [os.path.join(d, 'none')])
        found = {line.split(': ')[1] for line in out.getvalue().splitlines()}
        return status, found


failed = 0
for name, first, second, expected in CASES:
    status, found = run(first, second)
    if found != expected or status != (1 if expected else 0):
        print(f'{name}: expected {sorted(expected)}, found {sorted(found)} (exit {status})')
        failed += 1
sys.exit(1 if failed else 0)
