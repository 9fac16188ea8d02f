// Times the template editor on a 2 MB template: loading and colouring the
// whole text, re-colouring it, typing one character (plain, a bracket next
// to a far partner, a change to a variable definition) and moving the caret
// next to a bracket. Two shapes of template: long paragraphs (article.txt
// repeated) and short lines. Prints the median and the worst of each step,
// and the same steps on a plain QTextEdit for comparison.
//
//   QT_QPA_PLATFORM=offscreen build/bench/ui/editor_colouring_bench

#include "ui/editor/zor_rich_edit_ctrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTemplateSize = 2 * 1024 * 1024 - 4096;
constexpr int kVariables = 20;

QString Definitions() {
    QString text;
    for (int i = 0; i < kVariables; ++i)
        text += QStringLiteral("#set %var%1% = {один|два|три}\n").arg(i);
    return text;
}

// The template: definitions, then `line` repeated (with a variable use in
// every tenth line) up to 2 MB, closed by one group around everything so that
// a bracket at the end has its partner at the start.
QString MakeTemplate(const QString& line) {
    QString text = Definitions() + u'{';
    text.reserve(kTemplateSize + line.size() + 64);
    for (int n = 0; text.size() < kTemplateSize - 1; ++n) {
        text += line;
        if (n % 10 == 0)
            text += QStringLiteral(" %var%1%").arg(n % kVariables);
        text += u'\n';
    }
    text += u'}';
    return text;
}

QString ArticleParagraph() {
    QFile file(QStringLiteral(VERBOSA_BENCH_DIR "/article.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("{Выбор|Покупка|Подбор} {ноутбука|лэптопа} [для работы|для учёбы]");
    return QString::fromUtf8(file.readAll()).section(u'\n', 0, 0);
}

struct Figures {
    double median = 0;
    double worst = 0;
};

Figures Time(int runs, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void Report(const char* shape, const char* what, Figures figures) {
    std::printf("%-16s %-44s median %8.2f ms   worst %8.2f ms\n", shape, what, figures.median,
                figures.worst);
}

void Key(QTextEdit& editor, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &release);
    QApplication::processEvents();
}

void MoveCaret(QTextEdit& editor, int position) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(position);
    editor.setTextCursor(cursor);
}

void Run(const char* shape, const QString& text) {
    CZORRichEditCtrl editor;
    editor.resize(900, 600);
    editor.show();
    QApplication::processEvents();

    Report(shape, "load and colour 2 MB (SetPlainTextAll)", Time(3, [&] {
               editor.SetPlainTextAll(text);
               QApplication::processEvents();
           }));
    Report(shape, "re-colour everything (HighlightAll)", Time(3, [&] { editor.HighlightAll(); }));
    const int end = editor.TextLength();
    Report(shape, "first jump to the end (lays out all text)", Time(1, [&] {
               MoveCaret(editor, end);
               QApplication::processEvents();
           }));
    Report(shape, "caret to the closing '}' and back", Time(20, [&] {
               MoveCaret(editor, end);
               MoveCaret(editor, end - 3);
               QApplication::processEvents();
           }));

    const int middle = editor.document()->findBlock(editor.TextLength() / 2).position() + 5;
    MoveCaret(editor, middle);
    const int before = editor.TextLength();
    Report(shape, "type a letter mid-text", Time(50, [&] { Key(editor, Qt::Key_A, "a"); }));
    if (editor.TextLength() != before + 50)
        std::printf("typing did not reach the editor\n");
    Report(shape, "type and delete a bar mid-text", Time(50, [&] {
               Key(editor, Qt::Key_Bar, "|");
               Key(editor, Qt::Key_Backspace, QString());
           }));
    Report(shape, "type F5 '{' mid-text (pair search to end)", Time(20, [&] {
               Key(editor, Qt::Key_F5, QString());
               Key(editor, Qt::Key_Backspace, QString());
           }));

    // Renaming a variable re-colours the lines that mention the old and new name.
    const int definition = int(QStringLiteral("#set %var").size());
    MoveCaret(editor, definition);
    Report(shape, "rename a variable (type + delete a digit)", Time(20, [&] {
               Key(editor, Qt::Key_7, "7");
               Key(editor, Qt::Key_Backspace, QString());
           }));

    const int endNow = editor.TextLength();
    Report(shape, "caret to the closing '}' after the edits", Time(20, [&] {
               MoveCaret(editor, endNow);
               MoveCaret(editor, endNow - 3);
               QApplication::processEvents();
           }));
    std::printf("%-16s (text %d characters, %d lines)\n", shape, editor.TextLength(),
                editor.document()->blockCount());
}

// The same steps on a plain QTextEdit without any colouring: what the
// widget itself costs.
void RunBaseline(const char* shape, const QString& text) {
    QTextEdit editor;
    editor.setAcceptRichText(false);
    editor.resize(900, 600);
    editor.show();
    QApplication::processEvents();
    Report(shape, "plain QTextEdit: load 2 MB", Time(3, [&] {
               editor.clear();
               editor.setPlainText(text);
               QApplication::processEvents();
           }));
    const int end = editor.document()->characterCount() - 1;
    Report(shape, "plain QTextEdit: first jump to the end", Time(1, [&] {
               MoveCaret(editor, end);
               QApplication::processEvents();
           }));
    MoveCaret(editor, editor.document()->findBlock(end / 2).position() + 5);
    Report(shape, "plain QTextEdit: type a letter mid-text",
           Time(50, [&] { Key(editor, Qt::Key_A, QStringLiteral("a")); }));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    const QString longLines = MakeTemplate(ArticleParagraph());
    const QString shortLines =
        MakeTemplate(QStringLiteral("{Выбор|Покупка} [ноутбука|лэптопа] для <работы> |x| /!y!/"));
    Run("long lines", longLines);
    RunBaseline("long lines", longLines);
    Run("short lines", shortLines);
    RunBaseline("short lines", shortLines);
    return 0;
}
