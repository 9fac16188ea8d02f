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

# --report: each text's row, key, length, uniqueness and nearest row.
run_cli generate "$WORK/t.txt" --data "$WORK/cities.csv" --key city --report "$WORK/r.csv" \
    --autocorrect off
expect_eq "report status" 0 "$STATUS"
expect_eq "report header" "row,key,length,uniqueness,nearest" "$(head -n 1 "$WORK/r.csv" | tr -d '\r')"
expect_eq "report rows" "1,Москва 2,Тула 3,Тверь 4,Омск" \
    "$(tail -n +2 "$WORK/r.csv" | cut -d, -f1,2 | tr -d '\r' | paste -sd' ')"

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
expect_eq "undefined named at its place" \
    "$WORK/t.txt:1:1: Обнаружена неопределённая переменная. Показать её?" "$(head -n 1 <<<"$ERR")"
printf '%%city%%\r\nи {a|b' >"$WORK/open.txt"
run_cli generate "$WORK/open.txt" --data "$WORK/one.csv"
expect_eq "bracket fault status" 1 "$STATUS"
expect_eq "bracket fault at its place" "$WORK/open.txt:2:3:" "$(head -n 1 <<<"$ERR" | cut -d' ' -f1)"
run_cli generate "$WORK/t.txt" --key city
expect_eq "key without data" 2 "$STATUS"
run_cli generate "$WORK/t.txt" --data "$WORK/missing.csv"
expect_eq "missing table status" 1 "$STATUS"
expect_eq "missing table names it" 1 "$(grep -c "таблица данных $WORK/missing.csv" <<<"$ERR")"

# A project naming its table (relative to the project file) and key: the
# secret is made on the first run and kept in the project, not beside the
# table, and the texts stay the same on the next run.
mkdir -p "$WORK/job/tables"
printf 'city;service\nМосква;ремонт\nТула;ремонт\n' >"$WORK/job/tables/c.csv"
cp "$WORK/t.txt" "$WORK/job/p.txt"
project_xml() { # DATA_TABLE_ELEMENT
    printf '<ZORProject><TextForGenerationFileName>p.txt</TextForGenerationFileName><TextPage><TextOptions><AutoCorrectionOptions><DoNotApplyAutoCorrectionToHtmlTags>1</DoNotApplyAutoCorrectionToHtmlTags></AutoCorrectionOptions></TextOptions><GeneralOptions><VersionCount></VersionCount><SkipSimilarVersion>0</SkipSimilarVersion><GenerationType>random</GenerationType><InsertLinks>0</InsertLinks><DeletingSimilarVersionsOptions><RemoveOption>exact</RemoveOption><ShingleLength>7</ShingleLength><AllowedPercentOfSimilarity>20</AllowedPercentOfSimilarity></DeletingSimilarVersionsOptions></GeneralOptions></TextPage><LinksPage><LinksGlobalOptions><MinSymbolsBetweenLinks>0</MinSymbolsBetweenLinks><SkipTextsNotMatchedAllTotalLinksNumbers>0</SkipTextsNotMatchedAllTotalLinksNumbers><PutLinksInLastParagraphOnly>0</PutLinksInLastParagraphOnly><DoNotAllowLinksWithIdenticalUrls>0</DoNotAllowLinksWithIdenticalUrls><DoNotAllowLinksWithIdenticalAnchors>0</DoNotAllowLinksWithIdenticalAnchors></LinksGlobalOptions></LinksPage>%s</ZORProject>' "$1"
}
project_xml '<DataTable><FileName>tables/c.csv</FileName><KeyColumn>city</KeyColumn><Secret></Secret></DataTable>' >"$WORK/job/p.zor"
run_cli generate --project "$WORK/job/p.zor" --out-dir "$WORK/job/out" --autocorrect off
expect_eq "project table status" 0 "$STATUS"
expect_eq "project table files" $'Москва.txt\nТула.txt' "$(ls "$WORK/job/out" | LC_ALL=C sort)"
expect_eq "secret kept in the project" 1 \
    "$(grep -cE '<Secret>[0-9a-f]{64}</Secret>' "$WORK/job/p.zor")"
expect_eq "no secret beside a project's table" "" "$(ls "$WORK/job/tables" | grep secret)"
expect_eq "project with a secret for its owner only" "-rw-------" "$(stat -c %A "$WORK/job/p.zor")"
cp "$WORK/job/p.zor" "$WORK/job/kept.zor"
cp -r "$WORK/job/out" "$WORK/job/first"
run_cli generate --project "$WORK/job/p.zor" --out-dir "$WORK/job/out" --autocorrect off
expect_eq "project secret unchanged" "$(cat "$WORK/job/kept.zor")" "$(cat "$WORK/job/p.zor")"
expect_eq "project texts stable" "$(cat "$WORK/job/first/Тула.txt")" "$(cat "$WORK/job/out/Тула.txt")"
# --key on the command line wins over the project's.
run_cli generate --project "$WORK/job/p.zor" --key service --format csv --autocorrect off
expect_eq "key override" "ремонт" "$(sed -n 2p <<<"$OUT" | cut -d, -f2)"

# A project named without a folder, from its own folder: the secret is
# stored all the same.
sed 's|<Secret>[^<]*</Secret>|<Secret></Secret>|' "$WORK/job/p.zor" >"$WORK/job/here.zor"
cp "$WORK/job/p.txt" "$WORK/job/here.txt"
sed -i 's/p.txt/here.txt/' "$WORK/job/here.zor"
pushd "$WORK/job" >/dev/null
run_cli generate --project here.zor --format csv --autocorrect off
popd >/dev/null
expect_eq "project in the current folder" 0 "$STATUS"
expect_eq "its secret stored" 1 "$(grep -cE '<Secret>[0-9a-f]{64}</Secret>' "$WORK/job/here.zor")"

# The project's count of texts per row, unless --per-row says otherwise.
sed 's|<KeyColumn>city</KeyColumn>|<KeyColumn>city</KeyColumn><TextsPerRow>2</TextsPerRow>|' \
    "$WORK/job/p.zor" >"$WORK/job/two.zor"
cp "$WORK/job/p.txt" "$WORK/job/two.txt"
sed -i 's/p.txt/two.txt/' "$WORK/job/two.zor"
run_cli generate --project "$WORK/job/two.zor" --format csv --autocorrect off
expect_eq "project texts per row" "Москва Москва Тула Тула" \
    "$(tail -n +2 <<<"$OUT" | cut -d, -f2 | tr -d '\r' | grep . | paste -sd' ')"
run_cli generate --project "$WORK/job/two.zor" --per-row 1 --format csv --autocorrect off
expect_eq "per-row over the project's" "Москва Тула" \
    "$(tail -n +2 <<<"$OUT" | cut -d, -f2 | tr -d '\r' | grep . | paste -sd' ')"

# A table the project names that is gone: the file named, nothing written.
rm "$WORK/job/tables/c.csv"
run_cli generate --project "$WORK/job/p.zor" --out-dir "$WORK/job/none"
expect_eq "project missing table status" 1 "$STATUS"
expect_eq "project missing table names it" 1 \
    "$(grep -c "таблица данных $WORK/job/tables/c.csv" <<<"$ERR")"
expect_eq "project missing table writes nothing" "" "$(ls "$WORK/job/none" 2>/dev/null)"

# A project without a table runs as before, and table options need a table.
project_xml '' >"$WORK/job/plain.zor"
cp "$WORK/job/p.txt" "$WORK/job/plain.txt"
sed -i 's/p.txt/plain.txt/' "$WORK/job/plain.zor"
run_cli generate --project "$WORK/job/plain.zor" --count 1 --autocorrect off --allow-undefined
expect_eq "project without table status" 0 "$STATUS"
run_cli generate --project "$WORK/job/plain.zor" --per-row 2
expect_eq "per-row without table" 2 "$STATUS"

finish
