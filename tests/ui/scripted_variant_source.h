#pragma once
// A variant source for window tests: a fixed number of variants "Вариант 1",
// "Вариант 2", … in index order (random draws hand them out in order too),
// optionally slowed down so that a run lasts long enough to be stopped.

#include "generation/variant_source.h"
#include "platform/text.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class ScriptedVariantSource final : public IVariantSource {
public:
    ScriptedVariantSource(double count, std::chrono::microseconds delay = {})
        : m_count(count), m_delay(delay) {}

    VariantSourcePrepared Prepare(TextView) override {
        m_next = 0;
        return {-1, 0, m_count};
    }
    Text GenerateByIndex(double index, const AutoCorrectionOptions&) override {
        if (m_delay.count() > 0)
            std::this_thread::sleep_for(m_delay);
        return Name(static_cast<long long>(index));
    }
    Text GenerateRandom(const AutoCorrectionOptions& rules) override {
        return GenerateByIndex(m_next++, rules);
    }
    double VariantCount() const override { return m_count; }

    static Text Name(long long index) {
        const std::string number = std::to_string(index + 1);
        return u"Вариант " + Text(number.begin(), number.end());
    }

private:
    double m_count;
    std::chrono::microseconds m_delay;
    double m_next = 0;
};
