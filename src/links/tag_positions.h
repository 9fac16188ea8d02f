#pragma once
// Interim: the positions inside HTML tags, until the shared autocorrection
// routine is available to link insertion.

#include "platform/text.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> LinkTagPositions(TextView text);
