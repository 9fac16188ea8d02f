/*
 * Lets the user choose which synonym dictionaries are in use and where the user's own files lie.
 * Each source has a record in m_sources and a row of widgets in m_rows under the same index, and
 * the handlers keep the two in step. Files are examined when the dialog opens and after browsing,
 * while typing a path only marks its record as not examined. Ticks, paths and matching options
 * stay in the dialog until accept() copies them to the caller's settings, which the destructor
 * writes to the store.
 */
#include "ui/synonyms/dictionaries_dlg.h"

#include "synonyms/synonym_paths.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/synonyms/synonyms_strings.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// User sources come first in the index order, so one comparison tells them from the standard and
// recent ones.
bool IsUserRow(int source) {
    return source < kUserDictionaryCount;
}

QString StatusText(const DictionarySource& source) {
    using namespace SynonymStrings;
    switch (source.status) {
    case kSourceUsable:
        return FormatNumber(UiString(kLineCount), source.lineCount);
    case kSourceCannotOpen:
        return UiString(kCannotOpen);
    case kSourceTooFewLines:
    case kSourceNoSeparators:
        return UiString(kBadFormat);
    // A source not yet examined lands here and shows no status.
    default:
        return {};
    }
}

} // namespace

// ---- CPreEditSynonymsFileDlg ----

CPreEditSynonymsFileDlg::CPreEditSynonymsFileDlg(QWidget* parent) : QDialog(parent) {
    using namespace SynonymStrings;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakePlainLabel(UiString(kPreEditText), this));
    m_dontShow = new QCheckBox(UiString(kPreEditDontShow), this);
    layout->addWidget(m_dontShow);
    auto* ok = new QPushButton(UiString(kPreEditOk), this);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool CPreEditSynonymsFileDlg::DontShowAgain() const {
    return m_dontShow->isChecked();
}

// ---- CDictionariesDlg ----

CDictionariesDlg::CDictionariesDlg(SynonymsSettings& settings, std::string recentPath,
                                   QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    using namespace SynonymStrings;
    setWindowTitle(UiString(kDictionariesTitle));
    m_preEdit = settings.PreEditFilesDialog;
    // The order counts: the defaults come first, then the stored ticks and user paths over them,
    // then the fixed paths. The widgets below are filled from the finished records.
    m_sources = DefaultDictionarySources();
    for (int i = 0; i < kSourceCount; ++i)
        m_sources[static_cast<size_t>(i)].enabled = settings.ChecksStates[static_cast<size_t>(i)];
    for (int i = 0; i < kUserDictionaryCount; ++i)
        m_sources[static_cast<size_t>(i)].path = ToPath(settings.Paths[static_cast<size_t>(i)]);
    SetFixedSourcePaths(m_sources, StandardDictionaryPath(), recentPath);
    // Done before the constructor examines the sources, as the recent list is one of them.
    EnsureRecentListExists(recentPath);

    // An empty answer means the user cancelled, and the browse handler then leaves the path as it
    // was.
    m_choose = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QtFileFilter(UiString(Ids::kResultsFilter)));
    };
    m_open = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };

    auto* layout = new QVBoxLayout(this);
    m_userGroup = new QGroupBox(UiString(kUserDictionaries), this);
    auto* userGrid = new QGridLayout(m_userGroup);
    auto* standardGroup = new QGroupBox(UiString(kStandardDictionaries), this);
    auto* standardGrid = new QGridLayout(standardGroup);
    for (int i = 0; i < kSourceCount; ++i) {
        QGroupBox* group = IsUserRow(i) ? m_userGroup : standardGroup;
        QGridLayout* grid = IsUserRow(i) ? userGrid : standardGrid;
        const int line = IsUserRow(i) ? i : i - kStandardSource;
        Row& row = m_rows[static_cast<size_t>(i)];
        row.check = new QCheckBox(group);
        if (i == kRecentSource)
            row.check->setText(UiString(kRecentlyUsed));
        row.path = new QLineEdit(FromPath(m_sources[static_cast<size_t>(i)].path), group);
        row.path->setMinimumWidth(300);
        row.status = MakePlainLabel(QString(), group);
        row.status->setMinimumWidth(120);
        grid->addWidget(row.check, line, 0);
        grid->addWidget(row.path, line, 1);
        if (IsUserRow(i)) {
            row.browse = new QToolButton(group);
            row.browse->setText(QStringLiteral("..."));
            grid->addWidget(row.browse, line, 2);
            // `i` is captured by value, because the loop variable is gone by the time the button
            // is clicked.
            connect(row.browse, &QToolButton::clicked, this, [this, i] {
                const QString path = m_choose ? m_choose() : QString();
                if (!path.isEmpty())
                    SetPathByBrowsing(i, path);
            });
            // textEdited is sent for the user's typing but not for setText(), so a path set by
            // SetPathByBrowsing() does not also run OnPathTyped().
            connect(row.path, &QLineEdit::textEdited, this, [this, i] { OnPathTyped(i); });
        } else {
            row.path->setReadOnly(true);
        }
        // The standard source gets a label in place of the button, which is why OnCheckClicked()
        // tests row.edit before using it.
        if (i != kStandardSource) {
            row.edit = new QPushButton(UiString(kEdit), group);
            grid->addWidget(row.edit, line, 3);
            connect(row.edit, &QPushButton::clicked, this, [this, i] { EditFile(i); });
        } else {
            grid->addWidget(MakePlainLabel(UiString(kNotEditable), group), line, 3);
        }
        grid->addWidget(row.status, line, 4);
        // Only 1 counts as ticked. A stored 2 shows as unticked, and the OnCheckClicked() call at
        // the end of the constructor then makes the record 0.
        row.check->setChecked(m_sources[static_cast<size_t>(i)].enabled == 1);
        // clicked is not sent by setChecked(), so the starting state has to be applied separately
        // at the end of the constructor.
        connect(row.check, &QCheckBox::clicked, this, [this, i] { OnCheckClicked(i); });
    }
    layout->addWidget(m_userGroup);
    layout->addWidget(standardGroup);

    // How the words of a template are matched.
    auto* finding = new QHBoxLayout;
    m_wordForms = new QCheckBox(UiString(kWordForms), this);
    m_wordForms->setChecked(settings.WordForms != 0);
    m_groupSize = new QSpinBox(this);
    // The spin box cuts stored values to this range: a stored 5000 shows as 999, and accept() then
    // saves 999.
    m_groupSize->setRange(0, 999);
    m_groupSize->setValue(settings.MaxAlternatives);
    auto* groupSizeLabel = MakePlainLabel(UiString(kGroupSize), this);
    groupSizeLabel->setBuddy(m_groupSize);
    finding->addWidget(m_wordForms);
    finding->addStretch();
    finding->addWidget(groupSizeLabel);
    finding->addWidget(m_groupSize);
    layout->addLayout(finding);

    auto* buttons = new QHBoxLayout;
    m_moreLess = new QPushButton(this);
    auto* ok = new QPushButton(UiString(kOk), this);
    auto* cancel = new QPushButton(UiString(kDialogCancel), this);
    buttons->addWidget(m_moreLess);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_moreLess, &QPushButton::clicked, this, &CDictionariesDlg::ToggleView);
    connect(ok, &QPushButton::clicked, this, &CDictionariesDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Examine() goes first, because OnCheckClicked() shows the status it finds. Unticked sources
    // are examined too, so ticking one later shows its status without reading the file again.
    for (int i = 0; i < kSourceCount; ++i) {
        Examine(i);
        OnCheckClicked(i);
    }
    SetCompact(!UserRowsThreeToFiveTicked());
}

// This runs after Cancel as well. The settings then hold what they held at opening, except for a
// "don't show" choice, which EditFile() stores at once.
CDictionariesDlg::~CDictionariesDlg() {
    // What was committed (on "Ok", or at opening) goes to the settings store.
    WriteSynonymsSettings(m_settings);
}

bool CDictionariesDlg::UserRowsThreeToFiveTicked() const {
    // Indexes start at 0, so 2 is the third user row; the first two stay visible in both views.
    for (int i = 2; i < kUserDictionaryCount; ++i)
        if (m_rows[static_cast<size_t>(i)].check->isChecked())
            return true;
    return false;
}

void CDictionariesDlg::ShowStatus(int source) {
    const Row& row = m_rows[static_cast<size_t>(source)];
    // Unticking blanks only the label. The record keeps its status for when the source is ticked
    // again.
    row.status->setText(row.check->isChecked() ? StatusText(m_sources[static_cast<size_t>(source)])
                                               : QString());
}

void CDictionariesDlg::OnCheckClicked(int source) {
    Row& row = m_rows[static_cast<size_t>(source)];
    const bool ticked = row.check->isChecked();
    m_sources[static_cast<size_t>(source)].enabled = ticked ? 1 : 0;
    // Only user rows have a browse button, so this test also guards the use of row.browse.
    if (IsUserRow(source)) {
        row.path->setEnabled(ticked);
        row.browse->setEnabled(ticked);
    }
    if (row.edit)
        row.edit->setEnabled(ticked);
    ShowStatus(source);
}

void CDictionariesDlg::OnPathTyped(int source) {
    DictionarySource& record = m_sources[static_cast<size_t>(source)];
    // The path is compared after trimming, so typing a space at its end changes nothing and the
    // examined status stays.
    const std::string typed = ToPath(m_rows[static_cast<size_t>(source)].path->text().trimmed());
    if (typed == record.path)
        return;
    record.path = typed;
    // The old findings belong to the old path, so they are all cleared together. The file is not
    // examined here, and the status stays blank until it is.
    record.status = kSourceNotExamined;
    record.keySeparator = record.listSeparator = 0;
    record.lineCount = 0;
    ShowStatus(source);
}

void CDictionariesDlg::SetPathByBrowsing(int source, const QString& path) {
    m_rows[static_cast<size_t>(source)].path->setText(path);
    // The record must have the new path before Examine(), which is handed the record and not the
    // text field.
    m_sources[static_cast<size_t>(source)].path = ToPath(path);
    Examine(source);
    ShowStatus(source);
}

void CDictionariesDlg::Examine(int source) {
    ExamineSource(source, m_sources[static_cast<size_t>(source)]);
}

void CDictionariesDlg::EditFile(int source) {
    const QString path = FromPath(m_sources[static_cast<size_t>(source)].path);
    // A user row without a file has nothing to open, so the hint is not shown either.
    if (path.isEmpty())
        return;
    if (m_preEdit) {
        CPreEditSynonymsFileDlg hint(this);
        hint.exec();
        // The choice goes into the settings at once and so survives Cancel. m_preEdit must change
        // too, or accept() would write the old value back. The file is opened however the hint was
        // closed.
        if (hint.DontShowAgain())
            m_preEdit = m_settings.PreEditFilesDialog = 0;
    }
    // The warning appears both when no opener is set and when the opener reports failure.
    if (!m_open || !m_open(path))
        ShowWarning(this, UiString(SynonymStrings::kCannotOpen));
}

void CDictionariesDlg::SetCompact(bool compact) {
    m_compact = compact;
    for (int i = 2; i < kUserDictionaryCount; ++i) {
        const Row& row = m_rows[static_cast<size_t>(i)];
        // These are user rows, which have both a browse and an edit button, so the pointers in
        // this list are set.
        for (QWidget* w : {static_cast<QWidget*>(row.check), static_cast<QWidget*>(row.path),
                           static_cast<QWidget*>(row.browse), static_cast<QWidget*>(row.edit),
                           static_cast<QWidget*>(row.status)})
            w->setVisible(!compact);
    }
    m_moreLess->setText(UiString(compact ? SynonymStrings::kMore : SynonymStrings::kLess));
    adjustSize();
}

void CDictionariesDlg::ToggleView() {
    // Expanding is always possible, but collapsing is refused while a row that would be hidden is
    // ticked. The constructor picks the first view by the same rule, so a dictionary in use stays
    // in sight.
    if (m_compact)
        SetCompact(false);
    else if (!UserRowsThreeToFiveTicked())
        SetCompact(true);
}

void CDictionariesDlg::accept() {
    // The records are copied, not the widgets: the handlers have already put ticks and trimmed
    // paths there. A typed path is saved without being examined.
    for (int i = 0; i < kSourceCount; ++i)
        m_settings.ChecksStates[static_cast<size_t>(i)] = m_sources[static_cast<size_t>(i)].enabled;
    for (int i = 0; i < kUserDictionaryCount; ++i)
        m_settings.Paths[static_cast<size_t>(i)] = FromPath(m_sources[static_cast<size_t>(i)].path);
    m_settings.PreEditFilesDialog = m_preEdit;
    m_settings.WordForms = m_wordForms->isChecked() ? 1 : 0;
    m_settings.MaxAlternatives = m_groupSize->value();
    // The base call closes the dialog, so it comes last, when the settings are complete.
    QDialog::accept();
}
