#pragma once
// The generation job's variant source in the program: the template engine's
// VariantGenerator behind the job's IVariantSource interface.

#include "generation/variant_source.h"

#include <memory>

std::unique_ptr<IVariantSource> MakeVariantGeneratorSource();
