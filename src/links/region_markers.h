#pragma once
// Removal of the "/!" and "!/" markers once links are in place.

#include "platform/text.h"

// Removes every "/!", then every "!/" of what is left, except inside HTML
// tags: a URL such as http://shop.ru/#!/tea keeps its characters.
void RemoveRegionMarkers(Text& text);
