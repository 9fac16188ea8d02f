// Times synonym highlighting in the template editor on a 100 KB template
// with the standard dictionary loaded: switching the highlight on, and
// typing one letter in the middle of the text with and without it.
//
//   QT_QPA_PLATFORM=offscreen nice -n 19 build/bench/ui/synonym_highlight_bench

#include "synonyms/dictionary_loading.h"
#include "synonyms/synonym_paths.h"
#include "ui/editor/input_data_page_rich_edit_ctrl.h"
#include "ui/synonyms/synonyms_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Measures what synonym highlighting costs the template editor, through real key events and the
// controller's own toggle. The controller is tied to the editor and its store is filled before any
// timing starts. Typing is timed first with the highlight off, then the toggle in on-and-off
// pairs, then typing again with the highlight left on. All steps share one editor, so the text
// keeps the letters typed by earlier steps.
constexpr int kTemplateSize = 100 * 1024;

QString Template100K() {
    QFile file(QStringLiteral(VERBOSA_BENCH_DIR "/article.txt"));
    QString article = file.open(QIODevice::ReadOnly)
                          ? QString::fromUtf8(file.readAll())
                          : QStringLiteral("новый дом стоит у поля, и старый кот спит.\n");
    QString text;
    while (text.size() < kTemplateSize)
        text += article;
    return text.left(kTemplateSize);
}

// Events are processed inside the timed span, so work that the step leaves queued counts too. The
// middle of the sorted times is returned: with 31 runs that is index 15, with 9 runs index 4, so a
// few slow runs do not shift the result.
double Median(int runs, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        QApplication::processEvents();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The event goes straight to the editor, so the window needs no keyboard focus. The caret moves on
// with each letter, and repeated calls lengthen the same word.
void TypeLetter(QTextEdit& editor) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("а"));
    QApplication::sendEvent(&editor, &press);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    CInputDataPageRichEditCtrl editor(&window);
    editor.resize(900, 600);
    window.show();
    editor.SetPlainTextAll(Template100K());
    SynonymsSettings settings;
    CSynonymsController controller(&window, &editor, settings);
    // Without the dictionary there is nothing to highlight, so the program ends with code 1 before
    // timing anything.
    if (!LoadStandardDictionary(controller.Store(), StandardDictionaryPath(), {})) {
        std::fprintf(stderr, "base.dat not found\n");
        return 1;
    }
    // Word forms as the settings have them by default (on).
    if (!LoadWordForms(controller.Store()))
        std::fprintf(stderr, "no Russian Hunspell dictionary: exact matching\n");
    // Position 51200, half of the 102400 characters, leaves text both before and after the caret.
    QTextCursor middle(editor.document());
    middle.setPosition(kTemplateSize / 2);
    editor.setTextCursor(middle);
    QApplication::processEvents();

    const double plainTyping = Median(31, [&] { TypeLetter(editor); });
    // Each run toggles twice and so ends with the highlight off, the state the next run starts
    // from.
    const double on = Median(9, [&] {
        controller.ToggleHighlight(); // on
        QApplication::processEvents();
        controller.ToggleHighlight(); // off again
    });
    // The pairs above left the highlight off; this one toggle turns it on for the second typing
    // measurement.
    controller.ToggleHighlight();
    QApplication::processEvents();
    const double highlightedTyping = Median(31, [&] { TypeLetter(editor); });
    // Counted after both typing measurements, on the text as they left it.
    std::printf("highlighted words                 %lld\n",
                static_cast<long long>(editor.WordHighlights().size()));
    std::printf("highlight on and off again        median %8.2f ms\n", on);
    std::printf("type a letter, no highlight       median %8.2f ms\n", plainTyping);
    std::printf("type a letter, highlighted        median %8.2f ms\n", highlightedTyping);
    return 0;
}
