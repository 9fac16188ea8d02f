#pragma once
// The speed and the time left of a long task, as a progress line on a
// terminal shows them.

#include <cstdint>
#include <string>

// Items per second: whole numbers from 10 up ("1234/с"), one decimal
// below ("2,5/с"); empty when nothing is done or no time has passed.
std::string FormatRate(int64_t done, double seconds);

// "осталось M:SS" (H:MM:SS past an hour), rounded up to a whole second, for
// a task that has done `fraction` (0…1) of its work in `seconds`; empty while
// nothing is done, when the fraction is out of range, or the time left would
// pass a hundred hours.
std::string FormatTimeLeft(double fraction, double seconds);

// The two joined for a progress line: " · 1234/с · осталось 0:05", each part
// only when known; empty when neither is.
std::string ProgressTail(int64_t done, double fraction, double seconds);
