#pragma once
// The markup that turns an occurrence into a link:
// <a href="URL">occurrence</a>, the occurrence kept exactly as in the text.

#include "platform/text.h"

// A '"' in the URL is written as "&quot;" so the URL cannot leave its href
// attribute; nothing else in the URL changes.
Text MakeLinkMarkup(TextView url, TextView occurrence);
