#pragma once
// The progress-bar position of a generation job. The job cannot know how many
// attempts it will need, so it estimates the attempts still to come as the
// target plus the variants discarded so far (never more than the template
// has); the bar therefore slows down as variants are discarded. Targets above
// 21474836 are shown on a bar of 10000 (ProgressBarRange), and the position
// then cycles with the attempts.

#include <cstdint>

int64_t ProgressPosition(int64_t attempts, int64_t accepted, int64_t target, double total);
