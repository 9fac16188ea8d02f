// The preprocessor's steps, in their order:
//   1. CR LF becomes CR, so positions agree with the template editor.
//   2. Comments are validated and overwritten with placeholders.
//   3. A copy U of the text is kept for the bracket and variable checks.
//   4. Include lines are validated; each named file is preprocessed itself.
//   5-6. Constant sets and variable definitions are validated.
//   7. Include lines are replaced by their files' contents.
//   8-9. Constants and variables are read again from the expanded text;
//        a fault there cannot be placed in the editor (117 at 0).
//   10-11. Variables, then constant sets, are substituted.
//   12. Comment placeholders are deleted.
//   13. The brackets of U are checked.
//   14. U is searched for a variable that no definition declares (119).
//   15. CR becomes CR LF again.
// Every step is a bounded number of scans over the text, and every text the
// steps build is capped at kMaxProcessedLength.

#include "template/preprocessor.h"

#include "template/preprocessor_comments.h"
#include "template/preprocessor_constants.h"
#include "template/preprocessor_includes.h"
#include "template/preprocessor_variables.h"
#include "template/syntax_checker.h"

#include <algorithm>

namespace {

bool IsFault(const CheckResult& r) {
    return r.code != 0 || r.position >= 0;
}

// `folder`: where the text's relative include names are looked for first.
PreprocessResult PreprocessWith(TextView input, const std::string& folder, IncludeFiles& files,
                                const VariableTable* columns) {
    PreprocessResult out;
    const auto fail = [&out](CheckResult fault) {
        out.result = fault;
        return out;
    };
    const CheckResult unusable{0, 117};
    if (input.size() > kMaxProcessedLength)
        return fail(unusable);

    Text text = CollapseLineBreaks(input);
    if (const CheckResult r = BlankComments(text); IsFault(r))
        return fail(r);
    const Text u = text;

    const auto checkIncluded = [&files, columns](const IncludeFiles::File& file) {
        return PreprocessWith(file.contents, file.folder, files, columns).result;
    };
    if (const CheckResult r = CheckIncludes(text, folder, files, checkIncluded); IsFault(r))
        return fail(r);

    ConstantSets constants;
    if (const CheckResult r = ParseConstants(text, constants); IsFault(r))
        return fail(r);
    VariableDefinitions variables;
    if (const CheckResult r = ParseVariables(text, variables); IsFault(r))
        return fail(r);

    if (const CheckResult r = ExpandIncludes(text, folder, files); IsFault(r))
        return fail(r);
    if (IsFault(ParseConstants(text, constants)))
        return fail(unusable);
    if (IsFault(ParseVariables(text, variables)))
        return fail(unusable);
    if (columns)
        for (const auto& [name, value] : *columns)
            variables.table.insert_or_assign(name, value);

    if (!SubstituteVariables(text, variables))
        return fail(unusable);
    if (const CheckResult r = SubstituteConstants(text, constants); IsFault(r))
        return fail(r);
    std::erase(text, kCommentPlaceholder);

    if (const CheckResult r = CheckBrackets(u); IsFault(r))
        return fail(r);
    if (const int undefined = FindUndefinedVariable(u, variables.table); undefined >= 0)
        out.result = {undefined, 119};

    out.text = ExpandLineBreaks(text);
    return out;
}

} // namespace

PreprocessResult Preprocess(TextView templateText, const std::string& templateFolder,
                            const VariableTable* columns) {
    IncludeFiles files;
    std::string folder = templateFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    PreprocessResult out = PreprocessWith(templateText, folder, files, columns);
    out.damagedFiles = files.DamagedFiles();
    return out;
}
