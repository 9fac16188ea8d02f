#pragma once
// Where the window's generation job takes its variants from: the template
// engine. Tests give the window a scripted source instead.

#include "generation/variant_source.h"

#include <functional>
#include <memory>

using VariantSourceFactory = std::function<std::unique_ptr<IVariantSource>()>;

// The template engine as a variant source.
std::unique_ptr<IVariantSource> CreateTemplateVariantSource();
