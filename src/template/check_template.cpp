// The user-facing template check: preprocessing, the final parse check, and
// the message and selection of each outcome.
//
// The final parse check repeats the two bracket checks a generation job's
// parse makes (on the processed text, and on it wrapped in braces with its
// separators rewritten). A template can pass the preprocessor and still fail
// there, for instance when a separator becomes empty ("[<><]") or when
// constants or included files bring brackets together; that is reported as
// a fault of the resulting text (117 at position 0) rather than as a success
// that then generates nothing.

#include "template/check_template.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "template/preprocessor.h"
#include "template/syntax_checker.h"
#include "template/template_text.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

bool IsFault(const CheckResult& r) {
    return r.code != 0 || r.position >= 0;
}

// The length of the template as the editor counts it: CR LF is one character.
int EditorLength(TextView text) {
    size_t length = text.size();
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'\r' && text[i + 1] == u'\n')
            --length;
    }
    return static_cast<int>(std::min<size_t>(length, static_cast<size_t>(INT32_MAX)));
}

bool IsParsable(TextView processed) {
    if (IsFault(CheckBrackets(processed)))
        return false;
    using namespace SyntaxStringGenerator;
    const Text expanded = ExpandSeparators(WrapInBraces(processed));
    // An empty text: the separators would expand beyond their limit.
    return !expanded.empty() && !IsFault(CheckBrackets(expanded));
}

TemplateCheck Fault(const CheckResult& result, int editorLength) {
    TemplateCheck check;
    check.status = TemplateCheckStatus::Fault;
    check.result = result;
    check.message = CheckMessage(result);
    const CheckSelection selection = SelectionForResult(result, editorLength);
    check.selectionStart = selection.start;
    check.selectionEnd = selection.end;
    return check;
}

// The check passed (possibly after "No"): the text must still be parsable.
TemplateCheck Passed(TemplateCheck check, int editorLength) {
    if (!IsParsable(check.processedText)) {
        TemplateCheck fault = Fault({0, 117}, editorLength);
        fault.damagedFiles = std::move(check.damagedFiles);
        return fault;
    }
    check.status = TemplateCheckStatus::Passed;
    check.message = Text(LoadString(Ids::kSyntaxCorrect));
    check.showMessage = true;
    check.selectionStart = check.selectionEnd = -1;
    return check;
}

} // namespace

Text CheckMessage(const CheckResult& result) {
    if (result.position < 0)
        return Text(LoadString(Ids::kUnknownError));
    return FormatString(LoadString(MessageIdForCode(result.code)), {result.position});
}

CheckSelection SelectionForResult(const CheckResult& result, int textLength) {
    const int p = result.position;
    if (p < 0)
        return {};
    int start = p;
    int end = p + 1;
    const int code = result.code;
    if (code == 100 || code == 101) {
        end = p + 4; // "#set"
    } else if (code >= 102 && code <= 121) {
        // one character at the position
    } else {
        // Bracket positions count from the opening brace the checker wraps
        // the template in: the bracket itself is one character earlier.
        start = p - 1;
        end = p;
    }
    start = std::clamp(start, 0, std::max(textLength, 0));
    end = std::clamp(end, start, std::max(textLength, 0));
    return {start, end};
}

TemplateCheck CheckTemplate(TextView templateText, UndefinedVariableAnswer answer,
                            const std::string& templateFolder) {
    const int editorLength = EditorLength(templateText);
    PreprocessResult preprocessed = Preprocess(templateText, templateFolder);

    TemplateCheck check;
    check.result = preprocessed.result;
    check.processedText = std::move(preprocessed.text);
    check.damagedFiles = std::move(preprocessed.damagedFiles);
    if (!IsFault(check.result))
        return Passed(std::move(check), editorLength);
    if (check.result.code != 119) {
        TemplateCheck fault = Fault(check.result, editorLength);
        fault.damagedFiles = std::move(check.damagedFiles);
        return fault;
    }

    check.status = TemplateCheckStatus::Question;
    check.message = Text(LoadString(MessageIdForCode(119)));
    const CheckSelection selection = SelectionForResult(check.result, editorLength);
    check.selectionStart = selection.start;
    check.selectionEnd = selection.end;
    if (answer == UndefinedVariableAnswer::Ask)
        return check;
    return AnswerUndefinedVariable(std::move(check), answer == UndefinedVariableAnswer::Yes);
}

TemplateCheck AnswerUndefinedVariable(TemplateCheck question, bool showVariable) {
    if (question.status != TemplateCheckStatus::Question)
        return question;
    if (showVariable) {
        question.status = TemplateCheckStatus::Fault;
        question.processedText.clear();
        question.showMessage = false; // the selection is the answer
        return question;
    }
    // The template holds the variable, so a 117 selection at its start fits.
    return Passed(std::move(question), INT32_MAX);
}
