#!/usr/bin/env bash
# verbosa-cli generate writes the same bytes as it always did: the MD5 of
# whole --order outputs of the benchmark templates, the test templates and
# templates with the characters that need care in UTF-8 (surrogate pairs,
# "/!" markers, permutations with separators), recorded
# from the program before its output was made as UTF-8 directly. Random runs
# give valid variants: all of them, once each, when the count is the total.
source "$(dirname "$0")/lib.bash"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)

# expect_md5 NAME MD5 ARGS... : the MD5 of stdout of `generate ARGS...`;
# an argument '' stands for the empty string.
expect_md5() {
    local name=$1 md5=$2 arg args=()
    shift 2
    for arg in "$@"; do
        [[ $arg == "''" ]] && arg=""
        args+=("$arg")
    done
    "$CLI" generate "${args[@]}" >"$WORK/out" 2>"$WORK/err"
    expect_eq "$name status" 0 "$?"
    expect_eq "$name" "$md5" "$(md5sum <"$WORK/out" | cut -d' ' -f1)"
}

# Templates with the characters that need care in UTF-8.
printf '{😀|ж}{ы|😀😀} [<, >{а|б}|ё|😀] /!{д|/!е!/}!/ <a href="x/!y">{!|/}!' >"$WORK/care.txt"
printf '{a|б}{/|!}{!|/}{в|😀}' >"$WORK/markers.txt"

while read -r name md5 template args; do
    # shellcheck disable=SC2086 # the arguments are words on purpose
    expect_md5 "$name" "$md5" "$ROOT/$template" $args
done <<'TABLE'
small.null           82cce4758540a3ea125adcdb0a14df14 bench/data/small.txt --order --autocorrect off --null
small.separator      8c3e22ac553565fc67e998aceaa9477d bench/data/small.txt --order --autocorrect off
small.rules          922185bbd458b0251dfcd4dd4cedf1f3 bench/data/small.txt --order
article.null         fe845f4a7107023766b579cab7ab375a bench/data/article.txt --order --autocorrect off --null --count 30000
article.separator    5f5adb958c29e3c6e080b52b71927555 bench/data/article.txt --order --autocorrect off --count 3000
article.rules        77391e692caba1bc4f04f742a7ee77ef bench/data/article.txt --order --count 3000
deep.null            7e5aec9fb634165fcbf130758e7cc1ed bench/data/deep.txt --order --autocorrect off --null
huge.null            52c7ca42ee875ea83f908cc5d7abe685 bench/data/huge.txt --order --autocorrect off --null --count 2000
russian.null         78b96a176b66712f7279ac2014e91fe0 tests/data/russian_article.txt --order --autocorrect off --null
shop.null            ad5ec02af6c7823464a4fb13aeb2e07d tests/data/project/shop.txt --order --autocorrect off --null
loose.null           2def84b66efbbc0ab2ecb9bdfe43e9fb tests/data/project/loose.txt --order --autocorrect off --null
TABLE

while read -r name md5 template args; do
    # shellcheck disable=SC2086
    expect_md5 "$name" "$md5" "$WORK/$template" $args
done <<'TABLE'
care.null            cea4b9b20f7443d874f3170785b4b1b5 care.txt --order --autocorrect off --null
care.separator       c9e732b9a680298d8d55bd125f82bf51 care.txt --order --autocorrect off --separator 😀
care.empty           b90c74837c15abbc12bfa3361556f9c0 care.txt --order --autocorrect off --separator ''
care.length          622c5242fbc7f2bb29d58b5ac6a07aa4 care.txt --order --autocorrect off --null --length 35:36
markers.null         fca7583f14a19a772618181475526ba6 markers.txt --order --autocorrect off --null
TABLE

# A UTF-8 file (-o) holds the bytes standard output gets.
while read -r name md5 template args; do
    if [[ -e "$WORK/$template" ]]; then template="$WORK/$template"; else template="$ROOT/$template"; fi
    # shellcheck disable=SC2086
    "$CLI" generate "$template" $args -o "$WORK/file.txt" --encoding utf8 2>/dev/null
    expect_eq "$name" "$md5" "$(md5sum <"$WORK/file.txt" | cut -d' ' -f1)"
done <<'TABLE'
article.file         5f5adb958c29e3c6e080b52b71927555 bench/data/article.txt --order --autocorrect off --count 3000
article.file.rules   77391e692caba1bc4f04f742a7ee77ef bench/data/article.txt --order --count 3000
care.file            c9e732b9a680298d8d55bd125f82bf51 care.txt --order --autocorrect off --separator 😀
TABLE

# The length limits count UTF-16 code units, not bytes: "😀" is two.
printf '{да|нет|😀|ё}' >"$WORK/t.txt"
run_cli generate "$WORK/t.txt" --order --autocorrect off --length 2:2 --separator ' '
expect_eq "length in units" "да 😀 " "$OUT"
expect_eq "length counters" "total 4 attempts 4 accepted 2" "$(tail -n 1 <<<"$ERR")"

# A random run of the whole count gives every variant once.
for template in bench/data/small.txt "$WORK/care.txt"; do
    [[ $template == /* ]] || template="$ROOT/$template"
    "$CLI" generate "$template" --order --autocorrect off --null 2>/dev/null |
        tr '\0\n' '\n\v' | sort >"$WORK/order"
    "$CLI" generate "$template" --random --autocorrect off --null 2>/dev/null |
        tr '\0\n' '\n\v' | sort >"$WORK/random"
    expect_eq "random set $(basename "$template")" "$(md5sum <"$WORK/order")" \
        "$(md5sum <"$WORK/random")"
done

# Below the total, a random run (made on two threads from one record of
# drawn indices) repeats no variant, and each is a variant of the template.
"$CLI" generate "$ROOT/bench/data/deep.txt" --order --autocorrect off --null 2>/dev/null |
    tr '\0\n' '\n\v' | sort >"$WORK/order"
"$CLI" generate "$ROOT/bench/data/deep.txt" --random --count 200000 --autocorrect off --null \
    2>/dev/null | tr '\0\n' '\n\v' | sort >"$WORK/random"
expect_eq "random count" 200000 "$(wc -l <"$WORK/random")"
expect_eq "random repeats" "" "$(uniq -d "$WORK/random" | head -3)"
expect_eq "random valid" "" "$(comm -13 "$WORK/order" "$WORK/random" | head -3)"

finish
