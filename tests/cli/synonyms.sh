#!/usr/bin/env bash
# verbosa-cli synonyms: groups and variables, sources, exit codes.
source "$(dirname "$0")/lib.bash"
# The recently used list lives in the per-user data folder: keep it here.
export XDG_DATA_HOME="$WORK/data"

printf 'дом=здание,жилище\nкот=котяра\nдом отдыха=санаторий\n' >"$WORK/dict.txt"
printf 'Дом: дом отдыха и кот.\nкот' >"$WORK/t.txt"

# Exact matching (word forms off): only words written in lower case.
run_cli synonyms "$WORK/t.txt" --dictionary "$WORK/dict.txt" --no-standard --forms off
expect_eq "text status" 0 "$STATUS"
expect_eq "text output" $'Дом: {дом|жилище|здание} отдыха и {кот|котяра}.\n{кот|котяра}' "$OUT"
expect_eq "text stderr" "" "$ERR"

run_cli synonyms "$WORK/t.txt" --dictionary "$WORK/dict.txt" --no-standard --into variables --forms off
expect_eq "variables status" 0 "$STATUS"
expect_eq "variables output" $'#set %дом% = {дом|жилище|здание}\r\n#set %кот-1% = {кот|котяра}\r\n#set %кот% = {кот|котяра}\r\nДом: %дом% отдыха и %кот-1%.\n%кот%' "$OUT"

# Two dictionaries merge their keys; a Windows-1251 file is read too.
printf 'кот;мурлыка\nпёс;собака\n' | iconv -f UTF-8 -t CP1251 >"$WORK/cp.txt"
printf 'кот' >"$WORK/k.txt"
run_cli synonyms "$WORK/k.txt" --dictionary "$WORK/dict.txt" --dictionary "$WORK/cp.txt" --no-standard
expect_eq "merged keys" '{кот|котяра|мурлыка}' "$OUT"

# The recently used list of the user is a source unless --no-recent.
mkdir -p "$XDG_DATA_HOME/Orvane/Verbosa"
printf 'кот; кошара\n' | iconv -f UTF-8 -t CP1251 >"$XDG_DATA_HOME/Orvane/Verbosa/RecentlyUsed.txt"
run_cli synonyms "$WORK/k.txt" --no-standard
expect_eq "recent group" '{кот|кошара}' "$OUT"
run_cli synonyms "$WORK/k.txt" --no-standard --no-recent
expect_eq "no recent" 'кот' "$OUT"
run_cli synonyms "$WORK/k.txt" --no-standard --dictionary "$WORK/dict.txt"
expect_eq "recent and dictionary" '{кот|котяра|кошара}' "$OUT"
rm "$XDG_DATA_HOME/Orvane/Verbosa/RecentlyUsed.txt"

# The standard dictionary made from the thesaurus.
printf 'новый абзац' >"$WORK/s.txt"
run_cli synonyms "$WORK/s.txt"
expect_eq "standard status" 0 "$STATUS"
[[ "$OUT" == *'{абзац|'*'отступ'*'}'* ]] || fail "standard dictionary: $OUT"

# Word forms (the default): forms and capitals of the keys, synonyms in the
# text's form, function words left alone, at most --max alternatives.
if [[ -f /usr/share/hunspell/ru_RU.dic ]]; then
    printf 'машина=тачка,автомобиль\nкрасивый=прекрасный,чудный\nи=да\n' >"$WORK/forms.txt"
    printf 'Красивую машину и КРАСИВЫЙ дом' >"$WORK/f.txt"
    run_cli synonyms "$WORK/f.txt" --dictionary "$WORK/forms.txt" --no-standard --no-recent
    expect_eq "forms status" 0 "$STATUS"
    expect_eq "forms output" '{Красивую|Прекрасную|Чудную} {машину|автомобиль|тачку} {и|да} {КРАСИВЫЙ|ПРЕКРАСНЫЙ|ЧУДНЫЙ} дом' "$OUT"
    expect_eq "forms stderr" "" "$ERR"
    run_cli synonyms "$WORK/f.txt" --dictionary "$WORK/forms.txt" --no-standard --no-recent --max 1
    expect_eq "forms max" '{Красивую|Прекрасную} {машину|автомобиль} {и|да} {КРАСИВЫЙ|ПРЕКРАСНЫЙ} дом' "$OUT"
    run_cli synonyms "$WORK/f.txt" --dictionary "$WORK/forms.txt" --no-standard --no-recent --forms on --max 0
    expect_eq "forms all" '{Красивую|Прекрасную|Чудную} {машину|автомобиль|тачку} {и|да} {КРАСИВЫЙ|ПРЕКРАСНЫЙ|ЧУДНЫЙ} дом' "$OUT"
    # Function words get nothing from the standard dictionary.
    printf 'и' >"$WORK/i.txt"
    run_cli synonyms "$WORK/i.txt" --no-recent
    expect_eq "function word" 'и' "$OUT"
fi
# Without the Hunspell dictionary: a message, and the words as written.
VERBOSA_HUNSPELL_DIR="$WORK/none" run_cli synonyms "$WORK/t.txt" --dictionary "$WORK/dict.txt" --no-standard --no-recent
expect_eq "no hunspell status" 0 "$STATUS"
expect_eq "no hunspell output" $'{Дом|Жилище|Здание}: {дом|жилище|здание} отдыха и {кот|котяра}.\n{кот|котяра}' "$OUT"
[[ "$ERR" == *"$WORK/none/ru_RU.dic"*'словоформы не учитываются'* ]] || fail "no hunspell message: $ERR"

# Unreadable inputs: exit 1 and a Russian message.
run_cli synonyms "$WORK/missing.txt" --no-standard
expect_eq "missing file status" 1 "$STATUS"
[[ "$ERR" == *'не удалось открыть файл'* ]] || fail "missing file message: $ERR"
run_cli synonyms "$WORK/t.txt" --dictionary "$WORK/missing.txt"
expect_eq "missing dictionary status" 1 "$STATUS"
expect_eq "missing dictionary stdout" "" "$OUT"
[[ "$ERR" == *"словарь $WORK/missing.txt"* ]] || fail "missing dictionary message: $ERR"
printf 'abc\ndef\n' >"$WORK/bad.txt"
run_cli synonyms "$WORK/t.txt" --dictionary "$WORK/bad.txt"
expect_eq "bad dictionary status" 1 "$STATUS"

# Usage errors: exit 2.
for args in "" "--into" "$WORK/t.txt --into html" "$WORK/t.txt --bogus" "$WORK/t.txt extra" "$WORK/t.txt --dictionary" \
    "$WORK/t.txt --forms" "$WORK/t.txt --forms yes" "$WORK/t.txt --max" "$WORK/t.txt --max -1" "$WORK/t.txt --max x"; do
    # shellcheck disable=SC2086
    run_cli synonyms $args
    expect_eq "usage '$args'" 2 "$STATUS"
done

finish
