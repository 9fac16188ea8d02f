#pragma once
// CheckTemplate: the user-facing template check behind "Проверить синтаксис"
// and Generate. It preprocesses the template, makes sure the result can be
// parsed, and says what to show: the Russian message, the part of the
// template to select in the editor, and for an undefined variable the
// question to ask. It shows nothing itself; the window turns the outcome
// into a message box and the command line into its output.
//
// Use from the window:
//
//   TemplateCheck check = CheckTemplate(text, UndefinedVariableAnswer::Ask);
//   if (check.status == TemplateCheckStatus::Question)
//       check = AnswerUndefinedVariable(std::move(check), askYesNo(check.message));
//   if (check.status == TemplateCheckStatus::Fault) {
//       if (check.HasSelection()) editor.select(check.selectionStart, check.selectionEnd);
//       if (check.showMessage) warn(check.message);
//   } else if (!quiet) {
//       inform(check.message); // the success text
//   }
//   // check.processedText is what a generation job parses.
//
// Use from the command line: pass Yes (an undefined variable is a fault) or
// No (it is accepted), and the status is never Question.
//
// Thread safety: a pure function apart from reading included files; any
// thread may call it.

#include "platform/text.h"
#include "platform/text_file.h" // DamagedFile
#include "template/check_result.h"

#include <string>
#include <vector>

enum class UndefinedVariableAnswer {
    Ask, // return the question (status Question) for the caller to ask
    Yes, // "Yes, show it": the variable is selected and the check fails
    No,  // "No": the check goes on as if nothing had been found
};

enum class TemplateCheckStatus {
    Passed,   // processedText is ready; message is the success text
    Fault,    // message and selection describe the fault
    Question, // an undefined variable: message is the Yes/No question
};

struct TemplateCheck {
    TemplateCheckStatus status = TemplateCheckStatus::Passed;
    // What the check found: (-1, 0) when nothing, else the (position, code)
    // pair. A check that passed after "No" keeps the 119 here.
    CheckResult result;
    // The processed template with CR LF line breaks; filled when the status
    // is Passed or Question, empty after a fault.
    Text processedText;
    // The text to show: the formatted fault message (a warning), the
    // question (Yes/No with a warning icon), or the success text (an
    // information, shown only by the check command).
    Text message;
    // False when the fault is only shown by selecting it: the "Yes" answer to
    // the undefined-variable question selects the variable without a message.
    bool showMessage = true;
    // The part of the template to select, in editor positions (a line break
    // counts as one character; 0 <= start <= end <= that length); both -1
    // when nothing is to be selected.
    int selectionStart = -1;
    int selectionEnd = -1;
    // Included files read with damage, whatever the outcome (see
    // PreprocessResult): worth a warning naming each file.
    std::vector<DamagedFile> damagedFiles;

    bool Passed() const { return status == TemplateCheckStatus::Passed; }
    bool HasSelection() const { return selectionStart >= 0; }
};

// Checks a template as the user typed it (CR LF or CR line breaks).
// `templateFolder` is the folder of the file it was read from, where
// relative include names are looked for first (see Preprocess); empty when
// there is no file.
TemplateCheck CheckTemplate(TextView templateText, UndefinedVariableAnswer answer,
                            const std::string& templateFolder = {});

// Completes a Question outcome with the user's answer: Yes (`showVariable`)
// makes it a fault that selects the variable; No lets the check go on.
// Any other outcome comes back unchanged.
TemplateCheck AnswerUndefinedVariable(TemplateCheck question, bool showVariable);

// The message for a check result, as the window shows it: the code's text
// with the position filled in; "Неизвестная ошибка" for an unknown code or a
// fault without a position.
Text CheckMessage(const CheckResult& result);

// The editor selection [start, end) for a check result in a template whose
// editor length is `textLength`; {-1, -1} for a fault without a position.
struct CheckSelection {
    int start = -1;
    int end = -1;
};
CheckSelection SelectionForResult(const CheckResult& result, int textLength);
