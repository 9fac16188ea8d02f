#pragma once
// The forms in which the identical and similar text filters compare texts.
// Both filters work on the Windows-1251 bytes of a text (characters the code
// page lacks become "?"); the shingle method further reduces those bytes to
// a canonical form in which HTML tags, case, punctuation, line breaks and
// common Russian function words make no difference.

#include "platform/text.h"

#include <array>
#include <string>
#include <string_view>

// The byte form of a text: Windows-1251, "?" for what the code page lacks.
std::string FilterBytes(TextView text);

// The 46 Russian function words dropped from between two spaces, in the
// order in which they are removed.
inline constexpr std::array<std::u16string_view, 46> kStopWords = {
    u"а",   u"без", u"бы", u"в",   u"во",  u"вы",  u"да",    u"для", u"до",  u"же",  u"за", u"и",
    u"из",  u"или", u"к",  u"как", u"ко",  u"кто", u"ли",    u"на",  u"не",  u"ни",  u"но", u"ну",
    u"о",   u"об",  u"он", u"она", u"они", u"оно", u"от",    u"по",  u"под", u"при", u"с",  u"со",
    u"так", u"то",  u"ты", u"у",   u"уже", u"что", u"чтобы", u"эта", u"эти", u"это",
};

// The characters deleted before shingling.
inline constexpr std::string_view kShinglePunctuation = ".,!?:;-()";

// The canonical form of a byte form: lower case, HTML tags deleted (nothing
// put in their place), tabs and line breaks turned into spaces, punctuation
// deleted, stop words between two spaces removed, outer spaces trimmed and
// runs of spaces joined. Words of the result are separated by single spaces.
std::string MakeCanonicalText(std::string_view bytes);

// The tag deletion step of MakeCanonicalText.
std::string DeleteHtmlTags(std::string_view bytes);

// The stop word step done literally on bytes: for each stop word in order,
// every " w " is replaced by " ", left to right, the search resuming right
// after the inserted space. MakeCanonicalText does the same on a word list;
// this form is the reference it is checked against.
std::string RemoveStopWords(std::string_view bytes);
