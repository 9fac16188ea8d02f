#!/usr/bin/env bash
# verbosa-cli generate --data: one text per row of a table, files named from
# the rows, texts that stay the same for the same key, faults named by row.
source "$(dirname "$0")/lib.bash"

# Ten groups of ten: 10^10 variants, so two keys never meet by chance.
groups=""
for _ in {1..10}; do groups+="{a|b|c|d|e|f|g|h|i|j} "; done
printf '%%service%% в городе %%city%%: %s' "$groups" >"$WORK/t.txt"
printf 'city;service\nМосква;ремонт\nТула;ремонт\n"Тверь";"ремонт"\n' >"$WORK/cities.csv"

# To standard output, one text per row in row order.
run_cli generate "$WORK/t.txt" --data "$WORK/cities.csv" --autocorrect off --separator '|'
expect_eq "stdout status" 0 "$STATUS"
expect_eq "stdout rows" "ремонт в городе Москва|ремонт в городе Тула|ремонт в городе Тверь|" \
    "$(sed 's/: [a-j ]*|/|/g' <<<"$OUT")"
expect_eq "stdout summary" "rows 3 texts 3" "$(tail -n 1 <<<"$ERR")"

# Files named by the key column, stable across runs and new rows.
run_cli generate "$WORK/t.txt" --data "$WORK/cities.csv" --key city --out-dir "$WORK/pages" \
    --autocorrect off --encoding utf8
expect_eq "named status" 0 "$STATUS"
expect_eq "named files" $'Москва.txt\nТверь.txt\nТула.txt' "$(ls "$WORK/pages" | LC_ALL=C sort)"
expect_eq "secret kept beside the table" "-rw-------" \
    "$(stat -c %A "$WORK/cities.csv.verbosa-secret")"
cp -r "$WORK/pages" "$WORK/before"
printf 'Омск;ремонт\n' >>"$WORK/cities.csv"
run_cli generate "$WORK/t.txt" --data "$WORK/cities.csv" --key city --out-dir "$WORK/pages" \
    --autocorrect off --encoding utf8
for city in Москва Тула Тверь; do
    expect_eq "$city unchanged by a new row" "$(cat "$WORK/before/$city.txt")" \
        "$(cat "$WORK/pages/$city.txt")"
done
expect_eq "new row written" 1 "$(ls "$WORK/pages" | grep -c '^Омск.txt$')"

# A pattern of columns, several texts per row.
run_cli generate "$WORK/t.txt" --data "$WORK/cities.csv" --names '%service%-v-%city%' \
    --per-row 2 --out-dir "$WORK/named" --autocorrect off
expect_eq "pattern files" 8 "$(ls "$WORK/named" | wc -l)"
expect_eq "pattern name" 1 "$(ls "$WORK/named" | grep -c '^ремонт-v-Тула-2.txt$')"

# One table of row, key, length and text: to standard output, and into -o.
printf 'city;note\nМосква;"он сказал ""да"", потом"\n' >"$WORK/quoted.csv"
printf '%%city%%: %%note%%' >"$WORK/q.txt"
run_cli generate "$WORK/q.txt" --data "$WORK/quoted.csv" --key city --format csv --autocorrect off
expect_eq "csv status" 0 "$STATUS"
expect_eq "csv table" $'row,key,length,text\r\n1,Москва,29,"Москва: он сказал ""да"", потом"\r\n' "$OUT"
run_cli generate "$WORK/q.txt" --data "$WORK/quoted.csv" --format json --autocorrect off \
    -o "$WORK/pages.json"
expect_eq "json file" '[
{"row": 1, "key": null, "length": 29, "text": "Москва: он сказал \"да\", потом"}
]' "$(cat "$WORK/pages.json")"

# Faults: a missing column, a ragged row, an undefined variable, usage.
run_cli generate "$WORK/t.txt" --data "$WORK/cities.csv" --key town
expect_eq "missing key status" 1 "$STATUS"
expect_eq "missing key message" "verbosa-cli: в таблице $WORK/cities.csv нет столбца town" "$ERR"
printf 'city;service\nМосква;ремонт\nТула\n' >"$WORK/ragged.csv"
run_cli generate "$WORK/t.txt" --data "$WORK/ragged.csv" --autocorrect off
expect_eq "ragged status" 1 "$STATUS"
expect_eq "ragged message" "verbosa-cli: строка 2: полей 1, а столбцов в заголовке 2" \
    "$(grep 'строка 2' <<<"$ERR")"
printf 'city\nМосква\n' >"$WORK/one.csv"
run_cli generate "$WORK/t.txt" --data "$WORK/one.csv"
expect_eq "undefined status" 1 "$STATUS"
expect_eq "no text" "" "$OUT"
run_cli generate "$WORK/t.txt" --key city
expect_eq "key without data" 2 "$STATUS"
run_cli generate "$WORK/t.txt" --data "$WORK/missing.csv"
expect_eq "missing table status" 1 "$STATUS"
expect_eq "missing table names it" 1 "$(grep -c "таблица данных $WORK/missing.csv" <<<"$ERR")"

finish
