/*
 * Runs the dialog in which phrases typed one per line become a group formula. Every change of the
 * phrases or the type rebuilds the preview through CurrentFormula, and accept calls the same
 * method for the final result, so the preview and the result follow one path. The phrases field
 * handles a few F-keys itself, in two steps: it claims the key from the shortcuts, then types the
 * character.
 */
#include "ui/tools/formulae_constructor_dlg.h"

#include "ui/kit/dialog_look.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/stored_settings.h"
#include "ui/kit/ui_strings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The character an F-key types in the phrases field, or none.
QChar TypedByKey(const QKeyEvent* event) {
    // A key pressed with Shift, Ctrl or another modifier gives a null QChar, which sends it down
    // the base class's usual path.
    if (event->modifiers() != Qt::NoModifier)
        return {};
    switch (event->key()) {
    case Qt::Key_F5:
        return QLatin1Char('{');
    case Qt::Key_F6:
        return QLatin1Char('}');
    case Qt::Key_F9:
        return QLatin1Char('|');
    default:
        return {};
    }
}

} // namespace

QString InitialPhrases(const QString& selection) {
    // ToText makes the inner call choose the core's overload; passing the QString itself would
    // make this function call itself without end.
    return ToEditorText(InitialPhrases(ToText(selection)));
}

CPhrasesEdit::CPhrasesEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

bool CPhrasesEdit::event(QEvent* event) {
    // The field's keys win over any shortcut while it has the focus.
    if (event->type() == QEvent::ShortcutOverride &&
        !TypedByKey(static_cast<QKeyEvent*>(event)).isNull()) {
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press, which
        // then reaches keyPressEvent.
        event->accept();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void CPhrasesEdit::keyPressEvent(QKeyEvent* event) {
    const QChar typed = TypedByKey(event);
    if (typed.isNull()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly())
        insertPlainText(QString(typed));
    // Accepted in a read-only field too, so the key does not travel on to the parent widget.
    event->accept();
}

CFormulaeConstructorDlg::CFormulaeConstructorDlg(const QString& initialPhrases, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(UiString(Ids::kFormulaCaption));

    m_type = new QComboBox(this);
    m_type->addItem(UiString(Ids::kFormulaChoiceGroup));
    m_type->addItem(UiString(Ids::kFormulaPermutationGroup));
    // The enum value serves as the list index, so the items must stay in enum order: 0 is the
    // choice group, 1 the permutation group.
    m_type->setCurrentIndex(int(FormulaTypeFromStored(ReadFormulaeConstructorKind())));

    m_phrases = new CPhrasesEdit(this);
    m_preview = new QPlainTextEdit(this);
    m_preview->setReadOnly(true);
    m_preview->setTabChangesFocus(true);
    m_preview->setMaximumHeight(m_preview->fontMetrics().lineSpacing() * 5);

    m_insert = new QPushButton(UiString(Ids::kFormulaInsert), this);
    m_insert->setDefault(true);
    m_cancel = new QPushButton(UiString(Ids::kDialogCancel), this);
    m_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_insert);
    buttons->addWidget(m_cancel);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(MakePlainLabel(UiString(Ids::kFormulaType), this));
    typeRow->addWidget(m_type, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(typeRow);
    layout->addWidget(MakePlainLabel(UiString(Ids::kFormulaPhrases), this));
    layout->addWidget(m_phrases, 1);
    layout->addWidget(MakePlainLabel(UiString(Ids::kFormulaPreview), this));
    layout->addWidget(m_preview);
    layout->addLayout(buttons);
    resize(440, 380);

    // The text is set before textChanged is connected, so filling the field builds no preview; the
    // UpdatePreview call at the end of the constructor does that once.
    m_phrases->setPlainText(initialPhrases);
    m_phrases->moveCursor(QTextCursor::End);
    m_phrases->setFocus();

    connect(m_phrases, &QPlainTextEdit::textChanged, this, &CFormulaeConstructorDlg::UpdatePreview);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CFormulaeConstructorDlg::UpdatePreview);
    // accept is virtual, so the click reaches the override below, which stores the type and the
    // formula.
    connect(m_insert, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdatePreview();
}

FormulaType CFormulaeConstructorDlg::CurrentType() const {
    // An index of -1, meaning no selection, also counts as a choice group.
    return m_type->currentIndex() == 1 ? FormulaType::PermutationGroup : FormulaType::ChoiceGroup;
}

QString CFormulaeConstructorDlg::CurrentFormula() const {
    // A formula holds no line break, so it needs no editor conversion.
    return ToQString(BuildFormula(CurrentType(), SplitPhrases(ToText(m_phrases->toPlainText()))));
}

void CFormulaeConstructorDlg::UpdatePreview() {
    m_preview->setPlainText(CurrentFormula());
}

void CFormulaeConstructorDlg::accept() {
    // Written only here, so a cancelled dialog leaves the stored type as it was.
    WriteFormulaeConstructorKind(int(CurrentType()));
    m_formula = CurrentFormula();
    QDialog::accept();
}
