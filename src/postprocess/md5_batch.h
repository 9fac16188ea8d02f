#pragma once
// MD5 digests of many short byte strings at once, for the shingle method,
// which digests every shingle of every text. Where the processor has AVX2,
// sixteen messages go through the rounds side by side; elsewhere each one is
// digested in turn. Either way every digest is the RFC 1321 MD5 of its input.

#include "platform/md5.h"

#include <span>
#include <string_view>

// out[i] = Md5(inputs[i]); `out` holds at least inputs.size() digests.
void Md5Batch(std::span<const std::string_view> inputs, Md5Digest* out);

// The one-at-a-time path, also used for checking the wide one.
void Md5BatchPortable(std::span<const std::string_view> inputs, Md5Digest* out);
