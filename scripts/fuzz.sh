#!/bin/bash
# Fuzzes the spreadsheet readers with libFuzzer under the address and
# undefined-behaviour sanitizers, both drivers at once.
#   scripts/fuzz.sh [seconds, default 600]
# Findings land in build/fuzz/artifacts/ (the run stops at the first one);
# the grown corpora stay in build/fuzz/corpus-* for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
out=$root/build/fuzz
if ! command -v clang++ >/dev/null; then
    echo "The fuzz drivers are built with clang: sudo apt-get install -y clang" >&2
    exit 1
fi
cmake -S "$root/fuzz" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$out"

mkdir -p "$out/artifacts" "$out/corpus-workbook" "$out/corpus-sheet_parts"
# Seeds: a one-sheet .xlsx, the old-format fixture, and the parts' own XML.
python3 - "$out" <<'PY'
import sys, zipfile, os
out = sys.argv[1]
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
sheet = f'<?xml version="1.0"?><worksheet {ns}><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>45000</v></c><c r="C1" t="inlineStr"><is><t>Asha &amp; co</t></is></c></row></sheetData></worksheet>'
sst = f'<?xml version="1.0"?><sst {ns}><si><t>Name</t></si><si><r><t>Ra</t></r><r><t>vi</t></r></si></sst>'
styles = f'<?xml version="1.0"?><styleSheet {ns}><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/></numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>'
book = f'<?xml version="1.0"?><workbook {ns} xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr/><sheets><sheet name="Members" sheetId="1" r:id="rId1"/></sheets></workbook>'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
rels = f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="{rel}worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="{rel}sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="{rel}styles" Target="styles.xml"/></Relationships>'
root = f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="{rel}officeDocument" Target="xl/workbook.xml"/></Relationships>'
with zipfile.ZipFile(os.path.join(out, 'corpus-workbook', 'seed.xlsx'), 'w', zipfile.ZIP_DEFLATED) as z:
    for name, data in [('[Content_Types].xml', '<Types/>'), ('_rels/.rels', root), ('xl/workbook.xml', book),
                       ('xl/_rels/workbook.xml.rels', rels), ('xl/sharedStrings.xml', sst), ('xl/styles.xml', styles),
                       ('xl/worksheets/sheet1.xml', sheet)]:
        z.writestr(name, data)
with open(os.path.join(out, 'corpus-sheet_parts', 'seed'), 'wb') as f:
    f.write('\0'.join([sheet, sst, styles, book]).encode())
with open(os.path.join(out, 'corpus-sheet_parts', 'byte-order-marks'), 'wb') as f:
    f.write(b'\xef\xbb\xbf\0\xef\xbb\xbf\0\xef\xbb\xbf\0\xef\xbb\xbf')
PY
cp "$root/tests/spreadsheets/fixtures/members.xls" "$out/corpus-workbook/"

pids=()
for driver in workbook sheet_parts; do
    "$out/fuzz_$driver" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
        -artifact_prefix="$out/artifacts/$driver-" -print_final_stats=1 "$out/corpus-$driver" \
        >"$out/$driver.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for driver in workbook sheet_parts; do
    echo "== $driver"; grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|ERROR|SUMMARY" "$out/$driver.log" || true
done
ls "$out/artifacts"
exit $status
