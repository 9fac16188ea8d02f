/*
 * Formats a count, a fraction and elapsed seconds as short Russian strings; an empty result means
 * unknown, and ProgressTail leaves it out.
 */
#include "platform/progress_text.h"

#include <cmath>
#include <cstdio>

std::string FormatRate(int64_t done, double seconds) {
    // The negated test also turns away a NaN time.
    if (done <= 0 || !(seconds > 0))
        return {};
    const double rate = static_cast<double>(done) / seconds;
    char buffer[48];
    // From 9.95 up, tenths would round to 100 and print "10,0".
    if (rate >= 9.95) {
        std::snprintf(buffer, sizeof buffer, "%.0f/с", rate);
    } else {
        const long tenths = std::lround(rate * 10);
        std::snprintf(buffer, sizeof buffer, "%ld,%ld/с", tenths / 10, tenths % 10);
    }
    return buffer;
}

std::string FormatTimeLeft(double fraction, double seconds) {
    if (!(fraction > 0) || fraction > 1 || !(seconds >= 0))
        return {};
    // Assumes a steady pace: a quarter done in 30 s leaves 30 * 0.75 / 0.25 = 90, shown as 1:30.
    const double left = std::ceil(seconds * (1 - fraction) / fraction);
    // Tested before the cast, as a tiny fraction can give a value beyond long.
    if (!(left < 100.0 * 3600))
        return {};
    const long total = static_cast<long>(left);
    const long hours = total / 3600;
    const long minutes = total / 60 % 60;
    const long secs = total % 60;
    char buffer[48];
    if (hours > 0)
        std::snprintf(buffer, sizeof buffer, "осталось %ld:%02ld:%02ld", hours, minutes, secs);
    else
        std::snprintf(buffer, sizeof buffer, "осталось %ld:%02ld", minutes, secs);
    return buffer;
}

std::string ProgressTail(int64_t done, double fraction, double seconds) {
    std::string tail;
    for (const std::string& part : {FormatRate(done, seconds), FormatTimeLeft(fraction, seconds)}) {
        if (!part.empty())
            tail += " · " + part;
    }
    return tail;
}
