/*
 * Defines the factory function; the pointer it returns is null.
 */
#include "ui/variant_source_factory.h"

std::unique_ptr<IVariantSource> CreateTemplateVariantSource() {
    return nullptr;
}
