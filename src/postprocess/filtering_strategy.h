#pragma once
// A keep-or-discard filter over a stream of texts. Stateful: it remembers the
// texts it kept, and each new text is judged against those only.

#include "platform/text.h"

class IFilteringStrategy {
public:
    virtual ~IFilteringStrategy() = default;
    // True when the text stays (the filter then remembers it); false when it
    // is to be discarded (the filter's state is unchanged).
    virtual bool IsUnique(TextView text) = 0;
};
