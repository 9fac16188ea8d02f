#pragma once
// The link elements a text already holds, from the template or from an
// earlier link group. A link placed inside one would nest links, which HTML
// does not allow.

#include "platform/text.h"

#include <cstdint>
#include <vector>

// One entry per character of `lowerText` (the text already lower-cased),
// 1 from each "<a" followed by a blank or ">" through the end of the next
// "</a>" (blanks allowed before its ">"), or through the end of the text
// when no "</a>" follows.
std::vector<uint8_t> LinkElementPositions(TextView lowerText);
