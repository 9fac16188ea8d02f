/*
 * Copies a template into one brace pair, shifting its positions by one.
 */
#include "template/template_text.h"

namespace SyntaxStringGenerator {

Text WrapInBraces(TextView text) {
    Text wrapped;
    // The 2 is for the braces; empty input gives "{}".
    wrapped.reserve(text.size() + 2);
    wrapped += u'{';
    wrapped += text;
    wrapped += u'}';
    return wrapped;
}

} // namespace SyntaxStringGenerator
