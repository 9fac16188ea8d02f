#pragma once
// The template preprocessor: resolves the directives of a template before it
// is parsed into groups.
//
//   /# ... #/                    a comment; it disappears
//   #include "file name"         the line is replaced by the file's contents
//   #set %name% = value          the line disappears; %name% becomes value
//   #const = { a | b | c }       one set of constants per line; %const%[2]
//                                is value 2, and the text becomes a choice
//                                between one copy per set
//
// Positions in results count a line break as one character, as the
// template editor does. Fault codes 100-121 (and the bracket codes 1-7 for
// the template itself and variable values) are explained with their
// messages by CheckTemplate (template/check_template.h).
//
// Thread safety: Preprocess is a pure function apart from reading included
// files (a relative name is looked for beside the file that names it, then
// in the process's current directory), so any thread may call it.

#include "platform/text.h"
#include "platform/text_file.h" // DamagedFile
#include "template/check_result.h"
#include "template/preprocessor_text.h"      // SkipBlanks, IsAtLineStart
#include "template/preprocessor_variables.h" // VariableTable

#include <string>
#include <vector>

struct PreprocessResult {
    // The first fault, or (-1, 0). Code 119 (a "%name%" that no definition
    // declares) is the one fault the user may accept: the text is complete
    // then too.
    CheckResult result;
    // The processed text with CR LF line breaks: filled when the result is
    // clean or code 119, empty otherwise.
    Text text;
    // The included files read with damage (bytes their encoding cannot hold,
    // read as U+FFFD), each once, in the order they were read; whatever the
    // result, so that a fault they may cause can be explained.
    std::vector<DamagedFile> damagedFiles;

    bool ok() const { return result.code == 0 && result.position < 0; }
};

// Resolves comments, includes, variables and constant sets of `templateText`
// (CR LF or CR line breaks) and checks its brackets; stops at the first
// fault. `templateFolder` is the folder of the file the template was read
// from (IncludeFolderOf gives it), searched first for relative include
// names; empty for a template without a file (the current folder only).
//
// `columns` (name with its percent signs -> value, as a definition line
// would give it) are variables defined from outside the text, such as the
// cells of a data table's row: they count as defined everywhere, included
// files too, and win over a definition line of the same name.
PreprocessResult Preprocess(TextView templateText, const std::string& templateFolder = {},
                            const VariableTable* columns = nullptr);
