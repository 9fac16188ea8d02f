// Measures how the main window takes a large generation run: the time from
// Generate until the first rows and until the last of 500 000 rows are in the
// result list, and the longest stall of the window's event loop meanwhile
// (the longest gap between ticks of a 1 ms timer). Runs the window offscreen unless a display
// is chosen, with the settings in a temporary folder.
//
//   build/bench/window/results_append_bench [rows] [engine|article|scripted] [autosave|save]
//
// "engine" (the default) generates from a template of ten choice groups
// through the template engine with autocorrection, as the program does;
// "article" does the same with bench/data/article.txt (texts of about 1 650
// characters); "scripted" hands out ready texts, so only the window's share
// of the work is measured. The resident memory of the process before the
// run and after it is printed beside the size of the texts in the list.
// "autosave" turns on the auto-save into one file per result (in a
// temporary folder), so the run ends only once every file is written;
// "save" then saves all results into separate files by the command, and
// measures that save on its own. VERBOSA_BENCH_DIR chooses the folder.

#include "generation/variant_source.h"
#include "platform/text_file.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/numerical_combo_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Ten choice groups of ten: 10^10 variants of about 120 characters.
QString LargeTemplate() {
    QString text;
    for (int group = 0; group < 10; ++group) {
        text += QLatin1Char('{');
        for (int item = 0; item < 10; ++item) {
            if (item > 0)
                text += QLatin1Char('|');
            text += QStringLiteral("слово%1%2").arg(group).arg(item);
        }
        text += QStringLiteral("} ");
    }
    return text;
}

class ReadyTexts final : public IVariantSource {
public:
    VariantSourcePrepared Prepare(TextView) override { return {-1, 0, 1e10}; }
    Text GenerateByIndex(double index, const AutoCorrectionOptions&) override {
        const std::string number = std::to_string(static_cast<long long>(index));
        return u"Готовый текст результата номер " + Text(number.begin(), number.end()) +
               u", достаточно длинный для таблицы.";
    }
    Text GenerateRandom(const AutoCorrectionOptions& rules) override {
        return GenerateByIndex(m_next++, rules);
    }
    double VariantCount() const override { return 1e10; }

private:
    double m_next = 0;
};

// The process's resident memory now and at its peak, in KB.
std::pair<long, long> ResidentKb() {
    long now = 0;
    long peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            std::sscanf(line, "VmRSS: %ld", &now);
            std::sscanf(line, "VmHWM: %ld", &peak);
        }
        std::fclose(status);
    }
    return {now, peak};
}

QString ArticleTemplate() {
    Text article;
    if (ReadTextFile(VERBOSA_BENCH_DATA_DIR "/article.txt", article) != kReadOk)
        std::abort();
    return ToQString(article);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    QApplication app(argc, argv);
    SetSettingsRoot(QStringLiteral("Orvane"));

    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500000;
    const std::string source = argc > 2 ? argv[2] : "engine";
    const bool scripted = source == "scripted";
    const std::string after = argc > 3 ? argv[3] : "";
    QTemporaryDir folderOwner(qEnvironmentVariableIsEmpty("VERBOSA_BENCH_DIR")
                                  ? QDir::tempPath() + QStringLiteral("/verbosa-bench-XXXXXX")
                                  : qEnvironmentVariable("VERBOSA_BENCH_DIR") +
                                        QStringLiteral("/verbosa-bench-XXXXXX"));
    const QString folder = folderOwner.path();

    CMainFrame frame({});
    if (scripted)
        frame.SetVariantSourceFactory([] { return std::make_unique<ReadyTexts>(); });
    frame.Editor()->SetTemplateText(source == "article" ? ArticleTemplate() : LargeTemplate());
    frame.Strip()->CountBox()->SetText(QString::number(rows));
    frame.Strip()->TypeBox()->setCurrentIndex(0);
    frame.SetFileChooser([folder](FileChoice) { return folder; });
    if (after == "autosave") {
        SavingOptions options;
        options.AutoSave = true;
        options.ToMultipleFiles = true;
        options.TargetFolder = ToText(folder);
        frame.SetSavingOptions(options);
    }
    frame.show();

    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    int gapsOver50 = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const qint64 gap = now - lastTick;
        longestGap = std::max(longestGap, gap);
        if (gap > 50) {
            ++gapsOver50;
            if (std::getenv("VERBOSA_BENCH_VERBOSE"))
                std::fprintf(stderr, "stall of %lld ms ending at %lld ms, %d rows\n",
                             static_cast<long long>(gap), static_cast<long long>(now),
                             frame.Results()->rowCount());
        }
        lastTick = now;
    });

    // The first rows in the list: how soon a run shows something.
    qint64 firstRows = -1;
    QObject::connect(frame.Results(), &QAbstractItemModel::rowsInserted, [&] {
        if (firstRows < 0)
            firstRows = clock.elapsed();
    });
    qint64 total = 0;
    qint64 runGap = 0;
    qint64 saveTotal = 0;
    QObject::connect(&frame, &CMainFrame::generationFinished, [&] {
        total = clock.elapsed();
        if (after == "save") {
            // The save by command, measured from here on its own.
            runGap = longestGap;
            longestGap = 0;
            QTimer::singleShot(0, [&] { frame.Action(Cmd::kSaveResultsToFiles)->trigger(); });
            return;
        }
        ticker.stop();
        // Leaves the loop without closing the window (and its questions).
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    QObject::connect(&frame, &CMainFrame::saveFinished, [&] {
        if (after != "save")
            return;
        saveTotal = clock.elapsed() - total;
        ticker.stop();
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    });
    // The message at the end of a save by command is answered at once.
    QTimer answerer;
    answerer.setInterval(20);
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    answerer.start();
    std::pair<long, long> before;
    QTimer::singleShot(200, [&] {
        before = ResidentKb();
        clock.start();
        lastTick = 0;
        ticker.start();
        frame.ToolbarAction(Cmd::kGenerate)->trigger();
    });
    QApplication::exec();

    const std::pair<long, long> after_ = ResidentKb();
    uint64_t textBytes = 0;
    for (const ResultRow& row : frame.Results()->Rows())
        textBytes += row.Content.size() * sizeof(char16_t);
    std::printf("source: %s\nafter the run: %s\nrows: %d\nfirst rows shown after: %lld ms\n"
                "total: %lld ms\n"
                "longest event-loop stall: %lld ms\nstalls over 50 ms: %d\n"
                "texts in the list: %.1f MB (UTF-16)\n"
                "resident before the run: %.1f MB; after: %.1f MB (peak %.1f MB)\n"
                "growth / texts: %.2f\n",
                scripted ? "ready texts"
                : source == "article"
                    ? "article.txt through the template engine with autocorrection"
                    : "template engine with autocorrection",
                after.empty() ? "nothing" : after.c_str(), frame.Results()->rowCount(),
                static_cast<long long>(firstRows), static_cast<long long>(total),
                static_cast<long long>(longestGap), gapsOver50, textBytes / 1048576.0,
                before.first / 1024.0, after_.first / 1024.0, after_.second / 1024.0,
                textBytes == 0 ? 0.0 : (after_.first - before.first) * 1024.0 / textBytes);
    if (after == "save")
        std::printf("run's longest stall: %lld ms\nsave by command: %lld ms, %d files\n",
                    static_cast<long long>(runGap), static_cast<long long>(saveTotal),
                    int(QDir(folder).entryList(QDir::Files).size()));
    else if (after == "autosave")
        std::printf("files written: %d\n", int(QDir(folder).entryList(QDir::Files).size()));
    frame.Results()->Clear();
    return frame.Results()->rowCount() == 0 ? 0 : 1;
}
