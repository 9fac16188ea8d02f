// Times the links page with two lists of 50 000 link lines each: show (the
// strips and both lists filled from the settings record, then the page
// painted) and store (both lists and strips copied back into the record), as
// the main window runs them after opening a project and before a run or a
// save. Prints the median and the worst of several rounds.
//
//   QT_QPA_PLATFORM=offscreen nice -n 19 build/bench/ui/links_page_bench [lines per group]

#include "records/generation_settings.h"
#include "ui/links/input_links_page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

Text Number(int value) {
    const std::string digits = std::to_string(value);
    return Text(digits.begin(), digits.end());
}

std::vector<Text> LinkLines(int count, int group) {
    std::vector<Text> lines;
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Text line = u"http://shop.example/g" + Number(group) + u"/item" + Number(i) +
                    u".html [Ноутбук " + Number(i) + u"; портативный компьютер]";
        // Every other line carries a coefficient; the rest keep none.
        if (i % 2 == 0)
            line += Number(i % 9 + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures Time(int rounds, const std::function<void()>& step) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int perGroup = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;

    GenerationSettings settings;
    settings.LinkLines = {LinkLines(perGroup, 1), LinkLines(perGroup, 2)};
    settings.LinkGroups[0].FrequencyOptions = 1;

    CInputLinksPage page;
    page.resize(1000, 700);
    page.show();
    QApplication::processEvents();

    constexpr int kRounds = 7;
    const Figures show = Time(kRounds, [&] {
        page.ShowLinks(settings);
        page.PageShown();
        page.repaint();
    });
    GenerationSettings stored;
    const Figures store = Time(kRounds, [&] { page.StoreLinks(stored); });
    const bool same = stored.LinkLines == settings.LinkLines;

    std::printf("links page, 2 x %d link lines\n", perGroup);
    std::printf("  show : median %7.1f ms, worst %7.1f ms\n", show.median, show.worst);
    std::printf("  store: median %7.1f ms, worst %7.1f ms\n", store.median, store.worst);
    std::printf("  stored lines equal the shown ones: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}
