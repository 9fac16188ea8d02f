// Times the live preview of the template page beside the template editor on
// a 2 MB template (article.txt repeated): typing a letter with and without
// the preview listening, the user-interface thread's share when a preview
// starts (reading the template and settings), the whole computation on its
// worker, and typing while that computation runs. Prints medians and worsts.
//
//   QT_QPA_PLATFORM=offscreen nice -n 19 build/bench/ui/template_preview_bench

#include "ui/editor/template_preview_pane.h"
#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/kit/qt_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTemplateSize = 2 * 1024 * 1024 - 4096;

QString MakeTemplate() {
    QFile file(QStringLiteral(VERBOSA_BENCH_DIR "/article.txt"));
    QString article = file.open(QIODevice::ReadOnly)
                          ? QString::fromUtf8(file.readAll())
                          : QStringLiteral("{Выбор|Покупка|Подбор} {ноутбука|лэптопа}\n");
    QString text;
    text.reserve(kTemplateSize + article.size());
    while (text.size() + article.size() < kTemplateSize)
        text += article;
    return text;
}

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void Report(const char* what, Figures figures) {
    std::printf("%-52s median %9.2f ms   worst %9.2f ms\n", what, figures.median, figures.worst);
}

// One key typed in the middle of the text, with the events it causes.
double TypeLetter(CZORRichEditCtrl& editor, int position) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&editor, &release);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Types `count` letters 120 ms apart (faster than the preview's delay).
Figures TypeLetters(CZORRichEditCtrl& editor, int count) {
    std::vector<double> ms;
    const int middle = editor.TextLength() / 2;
    for (int i = 0; i < count; ++i) {
        ms.push_back(TypeLetter(editor, middle + i));
        QEventLoop wait;
        QTimer::singleShot(120, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return Summarise(ms);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CZORRichEditCtrl editor;
    editor.resize(900, 600);
    editor.show();
    editor.SetPlainTextAll(MakeTemplate());
    QApplication::processEvents();
    std::printf("template: %d characters\n", editor.TextLength());

    Report("type a letter, no preview", TypeLetters(editor, 15));

    CTemplatePreviewPane::SnapshotReader reader = [&editor] {
        CTemplatePreviewPane::Snapshot snapshot;
        snapshot.TemplateText = FromEditorText(editor.PlainText());
        return snapshot;
    };
    CTemplatePreviewPane pane(reader);
    pane.show();
    QObject::connect(&editor, &QTextEdit::textChanged, &pane,
                     &CTemplatePreviewPane::ScheduleRefresh);
    Report("type a letter, preview listening", TypeLetters(editor, 15));

    std::vector<double> reads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const CTemplatePreviewPane::Snapshot snapshot = reader();
        reads.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    Report("read template for a preview (UI thread)", Summarise(reads));

    std::vector<double> whole;
    for (int i = 0; i < 3; ++i) {
        QEventLoop wait;
        QObject::connect(&pane, &CTemplatePreviewPane::previewShown, &wait, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        pane.RefreshNow();
        wait.exec();
        whole.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    Report("preview computed and shown (worker)", Summarise(whole));

    // Typing while a computation runs: the worker is told to give up and
    // the keys go on at their usual pace.
    pane.RefreshNow();
    Report("type a letter while a preview computes", TypeLetters(editor, 10));
    QEventLoop settle;
    QObject::connect(&pane, &CTemplatePreviewPane::previewShown, &settle, &QEventLoop::quit);
    QTimer::singleShot(60000, &settle, &QEventLoop::quit);
    settle.exec();
    std::printf("previews started %d, dropped as outdated %d\n", pane.ComputationsStarted(),
                pane.ResultsDropped());
    return 0;
}
