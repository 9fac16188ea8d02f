#pragma once
// Where the window's generation job takes its variants from: the template
// engine (MakeVariantGeneratorSource). Tests give the window a scripted
// source instead.

#include "generation/variant_generator_source.h"
#include "generation/variant_source.h"

#include <functional>
#include <memory>

using VariantSourceFactory = std::function<std::unique_ptr<IVariantSource>()>;
