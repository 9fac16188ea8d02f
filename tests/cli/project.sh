#!/usr/bin/env bash
# verbosa-cli generate --project: a whole project, with overrides.
source "$(dirname "$0")/lib.bash"

# A project with links on: group 1 links "чай" in order, one link per text.
write_project() { # INSERT_LINKS SKIP_SIMILAR
    printf '{Зелёный|Чёрный} чай.' >"$WORK/p.txt"
    cat >"$WORK/p.zor" <<XML
<ZORProject><TextForGenerationFileName>p.txt</TextForGenerationFileName><TextPage><TextOptions><AllowedLength>0</AllowedLength><AllowedLengthFrom></AllowedLengthFrom><AllowedLengthTo></AllowedLengthTo><EnableAutoCorrection>1</EnableAutoCorrection><AutoCorrectionOptions><RemoveLeftAndRightSpaceInTheLine>1</RemoveLeftAndRightSpaceInTheLine><RemoveSpacesBeforePunctuationMarks>1</RemoveSpacesBeforePunctuationMarks><RemoveExtraSpaces>1</RemoveExtraSpaces><SwitchTheFirstLetterOfTheLineToUppercase>1</SwitchTheFirstLetterOfTheLineToUppercase><SwitchTheFirstLetterOfTheSentenceToUppercase>1</SwitchTheFirstLetterOfTheSentenceToUppercase><AddSpacesAfterPunctuationMarksIfNecessary>1</AddSpacesAfterPunctuationMarksIfNecessary><RemoveExtraPunctuationMarks>1</RemoveExtraPunctuationMarks><RemoveExtraParagraph>1</RemoveExtraParagraph><DoNotApplyAutoCorrectionToHtmlTags>1</DoNotApplyAutoCorrectionToHtmlTags></AutoCorrectionOptions></TextOptions><GeneralOptions><VersionCount></VersionCount><SkipSimilarVersion>$2</SkipSimilarVersion><GenerationType>series</GenerationType><InsertLinks>$1</InsertLinks><DeletingSimilarVersionsOptions><RemoveOption>exact</RemoveOption><ShingleLength>7</ShingleLength><AllowedPercentOfSimilarity>20</AllowedPercentOfSimilarity></DeletingSimilarVersionsOptions></GeneralOptions></TextPage><LinksPage><LinksGlobalOptions><MinSymbolsBetweenLinks>0</MinSymbolsBetweenLinks><SkipTextsNotMatchedAllTotalLinksNumbers>0</SkipTextsNotMatchedAllTotalLinksNumbers><PutLinksInLastParagraphOnly>0</PutLinksInLastParagraphOnly><DoNotAllowLinksWithIdenticalUrls>0</DoNotAllowLinksWithIdenticalUrls><DoNotAllowLinksWithIdenticalAnchors>0</DoNotAllowLinksWithIdenticalAnchors></LinksGlobalOptions><LinksGroup><GroupLinksOption><TotalLinks>1</TotalLinks><ChooseMethod>order</ChooseMethod><FrequencyOptions>0</FrequencyOptions></GroupLinksOption><LinkList><Link>/tea.html [чай]</Link></LinkList></LinksGroup><LinksGroup><GroupLinksOption><TotalLinks>1</TotalLinks><ChooseMethod>order</ChooseMethod><FrequencyOptions>0</FrequencyOptions></GroupLinksOption><LinkList></LinkList></LinksGroup></LinksPage></ZORProject>
XML
}

write_project 1 0
run_cli generate --project "$WORK/p.zor" --separator '|'
expect_eq "project status" 0 "$STATUS"
expect_eq "project in order with links" \
    'Зелёный <a href="/tea.html">чай</a>.|Чёрный <a href="/tea.html">чай</a>.|' "$OUT"
expect_eq "project counters" "total 2 attempts 2 accepted 2" "$(tail -n 1 <<<"$ERR")"

run_cli generate --project "$WORK/p.zor" --links off --count 1 --separator '|'
expect_eq "links off, count 1" 'Зелёный чай.|' "$OUT"

# One file per result, named as auto-save names them.
run_cli generate --project "$WORK/p.zor" --links off --out-dir "$WORK/series"
expect_eq "out-dir status" 0 "$STATUS"
expect_eq "out-dir names" $'Result0000000.txt\nResult0000001.txt' "$(ls "$WORK/series")"
expect_eq "out-dir bytes" "$(printf '\xd7\xb8\xf0\xed\xfb\xe9 \xf7\xe0\xe9.\r\n\r\n' | od -An -tx1)" \
    "$(od -An -tx1 <"$WORK/series/Result0000001.txt")"

# Bad input: a missing project, malformed XML, a missing template file.
run_cli generate --project "$WORK/none.zor"
expect_eq "missing project" 1 "$STATUS"
printf '<ZORProject><TextPage>' >"$WORK/bad.zor"
run_cli generate --project "$WORK/bad.zor"
expect_eq "malformed project" 1 "$STATUS"
[[ -n "$ERR" ]] || fail "malformed message"
write_project 0 0
rm "$WORK/p.txt"
run_cli generate --project "$WORK/p.zor"
expect_eq "missing template" 1 "$STATUS"
write_project 0 0
run_cli generate --project "$WORK/p.zor" --out-dir /proc/verbosa-no-such-dir
expect_eq "unwritable out-dir" 1 "$STATUS"

finish
