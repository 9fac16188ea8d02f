// The settings strip: its number boxes (digits only, five characters, no
// paste, the words replaced by the first digit), its enabling rules and its
// copies to and from the settings record.

#include "records/generation_settings.h"
#include "ui/kit/number_edit.h"
#include "ui/kit/numerical_combo_box.h"
#include "ui/kit/qt_text.h"
#include "ui/main_window/options_strip.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Sends key, mouse and menu events to number edits and a combo box built on one, then moves
// records through the whole strip, comparing the texts and values that come out. The first tests
// build bare widgets; the later ones build a strip over a GenerationSettings, fill it with
// WriteSettingsToStrip and read it back with ReadSettingsFromStrip. Qt Test runs the private slots
// in order, and a slot ending in _data supplies the rows for the slot it is named after. Widgets
// and records are local to a test, but the clipboard outlives it, so tests that need clipboard
// text set it themselves.
class NumberBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void typing_keepsDigitsOnly_data();
    void typing_keepsDigitsOnly();
    void typing_overSelection_makesRoom();
    void pasteKeys_areRefused();
    void contextMenu_hasNoPaste();
    void programText_goesInUnchanged();
    void itemChoice_fillsField();

    void emptyFields_showFirstItems();
    void roundTrip_keepsTypedTexts();
    void countBox_takesSevenDigits();
    void typeBox_mapsByText();
    void enablingRules_followCheckBoxes();
    void insertLinks_toggleIsSignalled();
    void lengthCheck_setsEmptyBoxesToZero();
};

// QFETCH finds the columns by name and type, so a renamed or retyped column must change in the
// test body too.
void NumberBoxesTest::typing_keepsDigitsOnly_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digits") << ""
                            << "123"
                            << "123";
    // Of the seven keys only 1, 2 and 3 land; a refused key does not stop the ones after it.
    QTest::newRow("letters and signs refused") << ""
                                               << "1a-2 ,3"
                                               << "123";
    QTest::newRow("five at most") << ""
                                  << "1234567"
                                  << "12345";
    // The digit takes the place of the word instead of being added to it, which would give "Max5".
    QTest::newRow("Max replaced by first digit") << "Max"
                                                 << "5"
                                                 << "5";
    // The word has 15 characters, far above the limit of five, so the limit must not block the
    // first digit: 7 replaces the word, then 0 is appended.
    QTest::newRow("Без ограничений replaced") << "Без ограничений"
                                              << "70"
                                              << "70";
    // The word goes only when a digit is accepted; a refused letter must leave it whole.
    QTest::newRow("Max kept against letters") << "Max"
                                              << "x"
                                              << "Max";
    // A number, unlike a word, is not replaced: 0 is added to 50.
    QTest::newRow("number kept") << "50"
                                 << "0"
                                 << "500";
}

void NumberBoxesTest::typing_keepsDigitsOnly() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    CNumberEdit edit;
    edit.setText(start);
    edit.show();
    edit.setFocus();
    // Puts the cursor after the start text with nothing selected. With "50" selected, the 0 in the
    // last row would overwrite it and give "0" instead of "500".
    edit.end(false);
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.text(), expected);
}

void NumberBoxesTest::typing_overSelection_makesRoom() {
    CNumberEdit edit;
    edit.setText(QStringLiteral("12345"));
    edit.show();
    // The field is already full, so the key fits only if the length limit leaves out the selected
    // characters that it replaces.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_9);
    QCOMPARE(edit.text(), QStringLiteral("9"));

    // Backspace and Delete on a word empty the field at once.
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        edit.setText(QStringLiteral("Без ограничений"));
        // The cursor stands inside the word, where an ordinary Backspace or Delete would take out
        // a single character and leave the rest.
        edit.setCursorPosition(3);
        QTest::keyClick(&edit, key);
        QCOMPARE(edit.text(), QString());
    }
}

void NumberBoxesTest::pasteKeys_areRefused() {
    // Digits are used on purpose: the digit filter would let them through, so only a refused paste
    // keeps the field at "1".
    QApplication::clipboard()->setText(QStringLiteral("777"));
    CNumberEdit edit;
    edit.setText(QStringLiteral("1"));
    edit.show();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(&edit, Qt::MiddleButton);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    // Dropped text would be another way in that does not pass through the key handling.
    QVERIFY(!edit.acceptDrops());
}

void NumberBoxesTest::contextMenu_hasNoPaste() {
    QApplication::clipboard()->setText(QStringLiteral("777"));
    CNumberEdit edit;
    edit.show();
    // The menu deletes itself when it closes; look at it while it is open.
    bool shown = false;
    bool sawPaste = false;
    bool sawCopy = false;
    // Queued before the event is sent, so it runs as soon as an event loop turns, whether that is
    // the loop of a blocking menu or the one in QTRY_VERIFY below. The captured locals stay alive
    // until the function ends, after the wait.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        shown = true;
        for (QAction* action : menu->actions()) {
            // Actions are recognised by the object names that QLineEdit gives its standard
            // actions, which do not change with the language of the menu.
            sawPaste |= action->objectName() == QLatin1String("edit-paste");
            sawCopy |= action->objectName() == QLatin1String("edit-copy");
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&edit, &event);
    QTRY_VERIFY(shown);
    // Finding Copy shows that the named actions were really there to look at; without this check a
    // menu with no names at all would pass as having no Paste.
    QVERIFY(sawCopy);
    QVERIFY(!sawPaste);
}

void NumberBoxesTest::programText_goesInUnchanged() {
    // A project may hold any text; it is shown as it is, not cut to five.
    CNumericalComboBox box({QStringLiteral("Max"), QStringLiteral("50")});
    // Eight characters ending in a letter break both typing rules, so the text survives only if
    // setting it from code goes around them.
    box.SetText(QStringLiteral("1234567x"));
    QCOMPARE(box.Text(), QStringLiteral("1234567x"));
}

void NumberBoxesTest::itemChoice_fillsField() {
    CNumericalComboBox box({QStringLiteral("Max"), QStringLiteral("50"), QStringLiteral("100")});
    box.setCurrentIndex(2);
    QCOMPARE(box.Text(), QStringLiteral("100"));
    // Typing "5" is not completed to "50", and typed values never become items.
    box.show();
    box.NumberEdit()->setFocus();
    box.NumberEdit()->clear();
    QTest::keyClick(box.NumberEdit(), Qt::Key_5);
    // Return is the key on which an editable QComboBox by default adds its text as a new item; the
    // count of 3 below shows that it does not here.
    QTest::keyClick(box.NumberEdit(), Qt::Key_Return);
    QCOMPARE(box.Text(), QStringLiteral("5"));
    QCOMPARE(box.count(), 3);
}

void NumberBoxesTest::emptyFields_showFirstItems() {
    // The strip fills itself from the record in its constructor, so the checks below also pin the
    // defaults of GenerationSettings; a changed default needs a change here.
    GenerationSettings settings;
    COptionsDialogP1 strip(settings);
    QCOMPARE(strip.FromBox()->Text(), QStringLiteral("0"));
    QCOMPARE(strip.ToBox()->Text(), QStringLiteral("Без ограничений"));
    QCOMPARE(strip.CountBox()->Text(), QStringLiteral("Max"));
    QCOMPARE(strip.TypeBox()->currentText(), QStringLiteral("Случайно"));
    QVERIFY(strip.LengthCheck()->isChecked());
    QVERIFY(strip.AutoCorrectionCheck()->isChecked());
    QVERIFY(!strip.SkipSimilarCheck()->isChecked());
    QVERIFY(!strip.InsertLinksCheck()->isChecked());
}

void NumberBoxesTest::roundTrip_keepsTypedTexts() {
    GenerationSettings shown;
    shown.AllowedLength = false;
    shown.AllowedLengthFrom = u"120";
    // Together with "12abc" below, this shows that the fields travel as text: a conversion to a
    // number would turn them into 7 and 12.
    shown.AllowedLengthTo = u"007";
    shown.EnableAutoCorrection = false;
    shown.VersionCount = u"12abc";
    shown.SkipSimilarVersion = true;
    shown.GenerationType = 0;
    shown.InsertLinks = true;
    GenerationSettings owner;
    COptionsDialogP1 strip(owner);
    strip.WriteSettingsToStrip(shown);

    // A fresh record, so values that differ from the defaults can only have come from the strip.
    GenerationSettings read;
    strip.ReadSettingsFromStrip(read);
    QVERIFY(read.AllowedLength == shown.AllowedLength);
    QVERIFY(read.AllowedLengthFrom == shown.AllowedLengthFrom);
    QVERIFY(read.AllowedLengthTo == shown.AllowedLengthTo);
    QVERIFY(read.EnableAutoCorrection == shown.EnableAutoCorrection);
    QVERIFY(read.VersionCount == shown.VersionCount);
    QVERIFY(read.SkipSimilarVersion == shown.SkipSimilarVersion);
    QCOMPARE(read.GenerationType, 0);
    QVERIFY(read.InsertLinks);

    // An empty field reads back as the word its box shows.
    strip.WriteSettingsToStrip(GenerationSettings{});
    // The record still holds "12abc", "007" and "120" from the first half, so the read must
    // overwrite all three texts.
    strip.ReadSettingsFromStrip(read);
    QCOMPARE(ToQString(read.VersionCount), QStringLiteral("Max"));
    // The box shows the Russian word at this point; reading swaps it for the one used in the
    // project file.
    QCOMPARE(ToQString(read.AllowedLengthTo), QStringLiteral("Unlimited"));
    QCOMPARE(ToQString(read.AllowedLengthFrom), QStringLiteral("0"));

    // The project file's word for no maximum is shown in Russian and stored
    // back unchanged.
    GenerationSettings stored;
    stored.AllowedLengthTo = u"Unlimited";
    strip.WriteSettingsToStrip(stored);
    QCOMPARE(strip.ToBox()->Text(), QStringLiteral("Без ограничений"));
    strip.ReadSettingsFromStrip(read);
    QCOMPARE(ToQString(read.AllowedLengthTo), QStringLiteral("Unlimited"));
    QCOMPARE(strip.TakeLengthBoxTexts().second, QStringLiteral("Unlimited"));
}

void NumberBoxesTest::countBox_takesSevenDigits() {
    GenerationSettings settings;
    COptionsDialogP1 strip(settings);
    strip.show();
    CNumberEdit* edit = strip.CountBox()->NumberEdit();
    edit->setFocus();
    edit->clear();
    // This box has a limit of its own: of nine digits the first seven stay, not five as in a plain
    // number edit.
    QTest::keyClicks(edit, QStringLiteral("123456789"));
    QCOMPARE(edit->text(), QStringLiteral("1234567"));
    // The field is full again, so the new digits fit only by replacing the selection. 9999999 is
    // the largest count that can be typed.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("9999999"));
    strip.ReadSettingsFromStrip(settings);
    QCOMPARE(ToQString(settings.VersionCount), QStringLiteral("9999999"));
}

void NumberBoxesTest::typeBox_mapsByText() {
    GenerationSettings settings;
    COptionsDialogP1 strip(settings);
    // Items are picked by their visible text, so the check does not depend on their order in the
    // list: in order is stored as 0, random as 1.
    strip.TypeBox()->setCurrentText(QStringLiteral("По порядку"));
    strip.ReadSettingsFromStrip(settings);
    QCOMPARE(settings.GenerationType, 0);
    strip.TypeBox()->setCurrentText(QStringLiteral("Случайно"));
    strip.ReadSettingsFromStrip(settings);
    QCOMPARE(settings.GenerationType, 1);
}

void NumberBoxesTest::enablingRules_followCheckBoxes() {
    GenerationSettings settings;
    COptionsDialogP1 strip(settings);
    QVERIFY(strip.FromBox()->isEnabled() && strip.ToBox()->isEnabled());
    QVERIFY(strip.AutoCorrectionOptionsButton()->isEnabled());
    QVERIFY(!strip.DeletingOptionsButton()->isEnabled());

    strip.LengthCheck()->click();
    QVERIFY(!strip.FromBox()->isEnabled() && !strip.ToBox()->isEnabled());
    strip.AutoCorrectionCheck()->click();
    QVERIFY(!strip.AutoCorrectionOptionsButton()->isEnabled());
    strip.SkipSimilarCheck()->click();
    QVERIFY(strip.DeletingOptionsButton()->isEnabled());

    // Writing a record applies the rules too.
    GenerationSettings other;
    other.AllowedLength = false;
    other.SkipSimilarVersion = false;
    strip.WriteSettingsToStrip(other);
    QVERIFY(!strip.FromBox()->isEnabled());
    QVERIFY(strip.AutoCorrectionOptionsButton()->isEnabled());
    QVERIFY(!strip.DeletingOptionsButton()->isEnabled());
}

void NumberBoxesTest::insertLinks_toggleIsSignalled() {
    GenerationSettings settings;
    COptionsDialogP1 strip(settings);
    // The spy records only what is emitted after it is made, so it must exist before the first
    // click. The box starts unchecked, which makes the first signal true and the second false.
    QSignalSpy spy(&strip, &COptionsDialogP1::insertLinksToggled);
    strip.InsertLinksCheck()->click();
    strip.InsertLinksCheck()->click();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[0][0].toBool(), true);
    QCOMPARE(spy[1][0].toBool(), false);
}

void NumberBoxesTest::lengthCheck_setsEmptyBoxesToZero() {
    GenerationSettings settings;
    COptionsDialogP1 strip(settings);
    strip.FromBox()->NumberEdit()->clear();
    strip.ToBox()->NumberEdit()->clear();
    // This call writes as well as reads: an empty box is set to "0", even the upper one, whose
    // first item is the word for no maximum.
    const auto [from, to] = strip.TakeLengthBoxTexts();
    QCOMPARE(from, QStringLiteral("0"));
    QCOMPARE(to, QStringLiteral("0"));
    QCOMPARE(strip.ToBox()->Text(), QStringLiteral("0"));
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(NumberBoxesTest)
#include "number_boxes_test.moc"
