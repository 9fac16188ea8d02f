#pragma once
// The one-line text form of a link: the URL, one space, the anchors in square
// brackets separated by "; ", then the coefficient digits right after the
// "]", e.g. "/tea.html [green tea; black tea]5".

#include "platform/text.h"

#include <vector>

struct ParsedLinkLine {
    bool ok = false;           // a URL and at least one anchor were found
    Text Url;                  // trimmed, case kept
    std::vector<Text> Anchors; // trimmed, lower-cased, distinct, in line order
    Text Coefficient;          // lower-cased; empty when the line gives none
};

// Reads a link line. A failed parse still returns whatever was read, so an
// editor can show it.
ParsedLinkLine ParseLinkLine(TextView line);

struct SplitLinkLine {
    Text text;        // everything before the trailing digits
    Text coefficient; // the trailing run of ASCII digits, "1" when there is none
};

// Separates the coefficient (the digits at the very end) from the rest.
// Joining the two parts again gives the line back whenever it ends in digits.
SplitLinkLine SplitCoefficient(TextView line);

// url + " [" + anchors joined with "; " + "]" + coefficient.
Text ComposeLinkLine(TextView url, const std::vector<Text>& anchors, TextView coefficient);
