#pragma once
// The subcommands of verbosa-cli. Each takes the arguments after its own
// name and returns the process exit status: 0 success, 1 a template fault or
// unreadable input, 2 a usage error.

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int RunCheckCommand(const Arguments& args);
int RunPreprocessCommand(const Arguments& args);
int RunGenerateCommand(const Arguments& args);
int RunAutocorrectCommand(const Arguments& args);
int RunDedupeCommand(const Arguments& args);
int RunSynonymsCommand(const Arguments& args);
int RunUniquenessCommand(const Arguments& args);
int RunEstimateCommand(const Arguments& args);
