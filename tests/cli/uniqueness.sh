#!/usr/bin/env bash
# verbosa-cli uniqueness, estimate, and the tables of generate and dedupe:
# the exact output of each format on small folders, faults, usage errors.
source "$(dirname "$0")/lib.bash"

# BYTES: a file's bytes, a last line break included.
read_bytes() {
    BYTES=$(cat "$1"; printf x)
    BYTES=${BYTES%x}
}

D=$WORK/texts
mkdir -p "$D"
# With shingles of two words a and b share 2 of their 3 shingles; c nothing.
printf 'раз два три четыре' >"$D/a.txt"
printf 'Раз, два три пять.' >"$D/b.txt"
printf 'совсем другой текст' >"$D/c.txt"

run_cli uniqueness "$D" --shingle-length 2
expect_eq "text status" 0 "$STATUS"
expect_eq "text lines" "34	$D/a.txt	$D/b.txt	66
34	$D/b.txt	$D/a.txt	66
100	$D/c.txt	$D/a.txt	0
" "$OUT"
expect_eq "text summary" "Файлов: 3, уникальность: наименьшая 34 %, средняя 56.0 %" "$ERR"

run_cli uniqueness "$D/c.txt" "$D/b.txt" "$D/a.txt" --shingle-length 2 --format csv
expect_eq "csv" $'file,uniqueness,nearest,similarity\r\n'"$D/c.txt,100,$D/b.txt,0"$'\r\n'"$D/b.txt,34,$D/a.txt,66"$'\r\n'"$D/a.txt,34,$D/b.txt,66"$'\r\n' "$OUT"

run_cli uniqueness "$D/a.txt" --format json
expect_eq "json alone" "[
{\"file\": \"$D/a.txt\", \"uniqueness\": 100, \"nearest\": null, \"similarity\": 0}
]
" "$OUT"

# The default shingle length is 7: texts of fewer words are one shingle each.
run_cli uniqueness "$D/a.txt" "$D/b.txt"
expect_eq "default length" "100	$D/a.txt	$D/b.txt	0
100	$D/b.txt	$D/a.txt	0
" "$OUT"

run_cli uniqueness "$D/a.txt" "$WORK/missing.txt"
expect_eq "missing status" 1 "$STATUS"
expect_eq "missing nothing printed" "" "$OUT"
expect_eq "missing message" "verbosa-cli: не удалось прочитать $WORK/missing.txt: нет такого файла или папки" "$ERR"

run_cli uniqueness
expect_eq "no paths" 2 "$STATUS"
run_cli uniqueness "$D" --format xml
expect_eq "bad format" 2 "$STATUS"
run_cli uniqueness "$D" --shingle-length 0
expect_eq "bad length" 2 "$STATUS"

# generate: the report of the accepted results and the results as a table.
T=$WORK/t.txt
printf '{раз два|три четыре} пять шесть' >"$T"
run_cli generate "$T" --order --autocorrect off --shingle-length 2 --report "$WORK/r.csv" -o "$WORK/out.txt"
expect_eq "report status" 0 "$STATUS"
read_bytes "$WORK/r.csv"
expect_eq "report" $'number,length,uniqueness,nearest\r\n1,18,67,2\r\n2,21,67,1\r\n' "$BYTES"
run_cli generate "$T" --order --autocorrect off --shingle-length 2 --report "$WORK/r.json" --null
expect_eq "report json" '[
{"number": 1, "length": 18, "uniqueness": 67, "nearest": 2},
{"number": 2, "length": 21, "uniqueness": 67, "nearest": 1}
]' "$(cat "$WORK/r.json")"
run_cli generate "$T" --order --autocorrect off --report "$WORK/r.txt"
expect_eq "report extension" 2 "$STATUS"

run_cli generate "$T" --order --autocorrect off --shingle-length 2 --format csv
expect_eq "table status" 0 "$STATUS"
expect_eq "table csv" $'number,length,uniqueness,text\r\n1,18,67,раз два пять шесть\r\n2,21,67,три четыре пять шесть\r\n' "$OUT"
printf '{"а", б|в}' >"$T"
run_cli generate "$T" --order --autocorrect off --format json -o "$WORK/table.json"
expect_eq "table json file" '[
{"number": 1, "length": 6, "uniqueness": 100, "text": "\"а\", б"},
{"number": 2, "length": 1, "uniqueness": 100, "text": "в"}
]' "$(cat "$WORK/table.json")"
run_cli generate "$T" --format csv --out-dir "$WORK/series"
expect_eq "table into a series" 2 "$STATUS"

# dedupe: every file with its outcome and, when left out, its kept look-alike.
SRC=$WORK/src
DST=$WORK/dst
mkdir -p "$SRC" "$DST"
printf 'Мы любим вкусный чай с лимоном.' >"$SRC/1.txt"
printf 'Мы любим вкусный кофе с молоком!' >"$SRC/2.txt"
printf '' >"$SRC/3.txt"
run_cli dedupe "$SRC" "$DST" --method shingles --shingle-length 2 --percent 20 --report "$WORK/d.csv"
expect_eq "dedupe report status" 0 "$STATUS"
read_bytes "$WORK/d.csv"
expect_eq "dedupe report" $'file,outcome,similar_to,similarity\r\n1.txt,kept,,\r\n2.txt,left out,1.txt,50\r\n3.txt,left out,,\r\n' "$BYTES"
rm -f "$DST"/*
printf 'Мы любим вкусный чай с лимоном.' >"$SRC/2.txt"
run_cli dedupe "$SRC" "$DST" --yes --report "$WORK/d.json"
expect_eq "dedupe exact report" '[
{"file": "1.txt", "outcome": "kept", "similar_to": null, "similarity": null},
{"file": "2.txt", "outcome": "left out", "similar_to": "1.txt", "similarity": 100},
{"file": "3.txt", "outcome": "kept", "similar_to": null, "similarity": null}
]' "$(cat "$WORK/d.json")"

# estimate: the figures of a sample, named one per line.
printf '{a|b|c|d} {e|f|g|h} {i|j|k|l} {m|n|o|p} q r s' >"$T"
run_cli estimate "$T" --samples 50 --count 100 --shingle-length 2 --percent 50
expect_eq "estimate status" 0 "$STATUS"
expect_eq "estimate counts" "variants: 256|samples: 50|texts: 100|shingle length: 2" \
    "$(printf %s "$OUT" | head -4 | paste -sd'|')"
expect_eq "estimate figures" "mean uniqueness|lowest uniqueness|passing at 50 %" \
    "$(printf %s "$OUT" | tail -3 | sed 's/: [0-9.]*$//' | paste -sd'|')"
run_cli estimate "$T" --samples 1
expect_eq "estimate samples" 2 "$STATUS"

finish
