/*
 * Wraps an occurrence in a link element, escaping quotes in the URL only.
 */
#include "links/link_markup.h"

Text MakeLinkMarkup(TextView url, TextView occurrence) {
    Text markup;
    // The fixed markup takes 15 units; each escaped quote adds five more.
    markup.reserve(url.size() + occurrence.size() + 16);
    markup += u"<a href=\"";
    for (char16_t ch : url) {
        if (ch == u'"')
            markup += u"&quot;";
        else
            markup += ch;
    }
    markup += u"\">";
    markup += occurrence;
    markup += u"</a>";
    return markup;
}
