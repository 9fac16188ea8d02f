#pragma once
// The outcome of a template check: code 0 is no fault; position -1 is no
// position. Codes 1-7 are bracket faults, 100-122 preprocessor faults
// (122: the included files exceed their size limit).

struct CheckResult {
    int position = -1;
    int code = 0;
    bool ok() const { return code == 0; }
    bool operator==(const CheckResult&) const = default;
};
