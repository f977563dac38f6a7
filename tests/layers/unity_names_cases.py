#!/usr/bin/env python3
"""Small unity targets whose files each break the file-local name rule once
(or not at all), run through cmake/unity_names.py: every clash is found,
whether the two files share a batch or not, and names that cannot clash
are left alone."""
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
    ('a later name of several', 'namespace {\nconstexpr qreal kHeight = 120, kPad = 16;\n}\n',
     'namespace {\nconstexpr int kPad = 20;\n}\n', {'kPad'}),
    ('a later constructed name of several', 'namespace {\nconst QColor kGreen(0x4CAF50), kRed(0xF44336);\n}\n',
     'namespace {\nconst QColor kRed{1, 2, 3};\n}\n', {'kRed'}),
    ('a function of several parameters', 'namespace {\nint sum(int a, int b);\n}\n',
     'namespace {\nint b = 2;\n}\n', set()),
    ('static array', 'static const int kSizes[] = {1, 2};\n', 'static const int kSizes[] = {3};\n', {'kSizes'}),
    ('types', 'namespace {\nstruct Row { int a; };\nconst QColor kInk{1, 2, 3};\n}\n',
     'namespace {\nstruct Row { int b; };\nconst QColor kPaper{1, 2, 3};\nvoid draw() {}\n}\n', {'Row'}),
    ('type aliases', 'namespace {\nusing Kind = int;\n}\n', 'namespace {\nusing Kind = double;\n}\n', {'Kind'}),
    ('namespace aliases of two namespaces', 'namespace T = Tokens::Rooms;\n', 'namespace T = Tokens::Bills;\n', {'T'}),
    ('namespace aliases of one namespace', 'namespace K = Keys;\n', 'namespace K = Keys;\n', set()),
    ('apart names', 'namespace {\nconst QColor kInk{1, 2, 3};\n}\n',
     'namespace {\nconst QColor kPaper{1, 2, 3};\nvoid draw() {}\n}\n', set()),
    ('registrars of one name', 'TESSA_SCREENS(registerScreens) { add(1); }\n',
     'TESSA_SCREENS(registerScreens) { add(2); }\n', {'registerScreens'}),
    ('registrars with parameters', 'TESSA_ROUTES(registerRoutes)(Router &router, Services &s) { }\n',
     'TESSA_ROUTES(registerRoutes)(Router &router, Services &s) { }\n', {'registerRoutes'}),
    ('registrars as statements', 'TESSA_RECORD_SHAPE(visitor);\n', 'TESSA_RECORD_SHAPE(visitor);\n', {'visitor'}),
    ('registrars of two names', 'TESSA_LOOKS(registerRoomLooks) { }\n', 'TESSA_LOOKS(registerBillLooks) { }\n', set()),
    ('a registrar of a qualified kind', 'TESSA_SERVED_KIND(RecordKinds::note, {1});\n',
     'TESSA_SERVED_KIND(RecordKinds::note, {2});\n', set()),
    ('attributed functions', 'namespace {\n[[nodiscard]] int width() { return 1; }\n}\n',
     'namespace {\n[[nodiscard]] int width(int a) { return a; }\n}\n', {'width'}),
    ('attributed constants', 'namespace {\n[[maybe_unused]] const int kGap = 1;\n}\n',
     'namespace {\n[[maybe_unused]] constexpr int kGap{2};\n}\n', {'kGap'}),
    ('attributed statics', '[[maybe_unused]] static const bool kAdded = true;\n',
     '[[maybe_unused]] static const bool kAdded = false;\n', {'kAdded'}),
    ('constants without static', 'const int kRows = 1;\n', 'const int kRows = 2;\n', {'kRows'}),
    ('braced constants without static', 'namespace Tokens {\nconstexpr int kRows{1};\n}\n',
     'namespace Tokens {\nconst int kRows = 2;\n}\n', {'kRows'}),
    ('constants declared extern', 'extern const int kRows;\nconst int kRows = 1;\n', 'int rows() { return kRows; }\n', set()),
    ('functions returning a const', 'const QString &label(int a);\nconst QString &label(int a) { return x; }\n',
     'const QString &label(int a, int b) { return y; }\n', set()),
    ('named namespaces apart', 'namespace A {\nnamespace {\nconst int kN{1};\n}\n}\n',
     'namespace B {\nnamespace {\nconst int kN{2};\n}\n}\n', set()),
]


def run(first, second, apart=False):
    """The two files in one batch of a target, or (apart) in two batches of
    it, each with a file of its own besides."""
    with tempfile.TemporaryDirectory() as d:
        unity = os.path.join(d, 'build', 'lib.dir', 'Unity')
        os.makedirs(unity)
        files = []
        for i, text in enumerate((first, second, '', '')):
            path = os.path.join(d, f'f{i}.cpp')
            with open(path, 'w') as f:
                f.write(text)
            files.append(path)
        groups = [files[0::2], files[1::2]] if apart else [files]
        for i, group in enumerate(groups):
            with open(os.path.join(unity, f'unity_{i}_cxx.cxx'), 'w') as f:
                f.writelines(f'#include "{p}"\n' for p in group)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = unity_names.main(os.path.join(d, 'build'), [os.path.join(d, 'none')])
        found = {line.split(': ')[1] for line in out.getvalue().splitlines()}
        return status, found


failed = 0
for name, first, second, expected in CASES:
    # Batches change as files come and go: a clash counts in any two files
    # of one target, whether or not they share a batch today.
    for apart in (False, True):
        status, found = run(first, second, apart)
        if found != expected or status != (1 if expected else 0):
            print(f'{name}{" (two batches)" if apart else ""}: expected {sorted(expected)}, found {sorted(found)} (exit {status})')
            failed += 1
# Another target's files may reuse a name.
with tempfile.TemporaryDirectory() as d:
    for i, target in enumerate(('one', 'two')):
        unity = os.path.join(d, 'build', f'{target}.dir', 'Unity')
        os.makedirs(unity)
        path, other = os.path.join(d, f'f{i}.cpp'), os.path.join(d, f'g{i}.cpp')
        with open(path, 'w') as f:
            f.write('namespace {\nQString text(int) { return {}; }\n}\n')
        open(other, 'w').close()
        with open(os.path.join(unity, 'unity_0_cxx.cxx'), 'w') as f:
            f.write(f'#include "{path}"\n#include "{other}"\n')
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        status = unity_names.main(os.path.join(d, 'build'), [os.path.join(d, 'none')])
    if status or out.getvalue():
        print(f'two targets: expected nothing, found {out.getvalue().strip()!r} (exit {status})')
        failed += 1
sys.exit(1 if failed else 0)
