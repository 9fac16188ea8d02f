/*
 * Lets the user pick two folders and runs the duplicate check between them as a background task.
 * Start checks the folders, asks about a destination that already has files, and hands copies of
 * the inputs to the task runner. Progress comes back through ShowProgress and the end of a run
 * through OnFinished. A stopped run takes another way out: StopAndWait abandons the task and
 * resets the window itself. Both ways end in RestoreIdle and the checkFinished signal.
 */
#include "ui/tools/text_remover_dlg.h"

#include "postprocess/folder_check.h"
#include "resources/string_ids.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

CTextRemoverDlg::CTextRemoverDlg(SimilarityOptions& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_controls(this) {
    setWindowTitle(UiString(Ids::kFolderCheckCaption));

    m_source = new QLineEdit(this);
    m_destination = new QLineEdit(this);
    auto* browseSource = new QPushButton(UiString(Ids::kSavingBrowse), this);
    auto* browseDestination = new QPushButton(UiString(Ids::kSavingBrowse), this);
    auto* sourceLabel = MakePlainLabel(UiString(Ids::kFolderCheckSource), this);
    auto* destinationLabel = MakePlainLabel(UiString(Ids::kFolderCheckDestination), this);
    // Keeps Enter on the start button; in a QDialog a focused auto-default button would otherwise
    // take it.
    for (QPushButton* browse : {browseSource, browseDestination})
        browse->setAutoDefault(false);
    auto* folders = new QGridLayout;
    folders->addWidget(sourceLabel, 0, 0);
    folders->addWidget(m_source, 0, 1);
    folders->addWidget(browseSource, 0, 2);
    folders->addWidget(destinationLabel, 1, 0);
    folders->addWidget(m_destination, 1, 1);
    folders->addWidget(browseDestination, 1, 2);
    folders->setColumnStretch(1, 1);

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_status = MakePlainLabel(QString(), this);
    // Reserves room for seven-digit counts, so the progress bar does not change width as the
    // numbers grow.
    m_status->setMinimumWidth(
        m_status->fontMetrics().horizontalAdvance(QStringLiteral(" 0000000 / 0000000 ")));
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_status);

    m_start = new QPushButton(UiString(Ids::kFolderCheckStart), this);
    m_start->setDefault(true);
    m_close = new QPushButton(UiString(Ids::kFolderCheckClose), this);
    m_close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folders);
    layout->addSpacing(6);
    m_controls.AddTo(layout);
    layout->addWidget(MakePlainLabel(UiString(Ids::kDeletingHtmlNote), this));
    layout->addSpacing(6);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    connect(browseSource, &QPushButton::clicked, this,
            [this, sourceLabel] { BrowseFolder(m_source, sourceLabel->text()); });
    connect(browseDestination, &QPushButton::clicked, this,
            [this, destinationLabel] { BrowseFolder(m_destination, destinationLabel->text()); });
    connect(m_start, &QPushButton::clicked, this, &CTextRemoverDlg::OnStartStop);
    connect(m_close, &QPushButton::clicked, this, &CTextRemoverDlg::reject);
    m_controls.Show(m_settings);
}

CTextRemoverDlg::~CTextRemoverDlg() {
    // Reports still queued for this window are dropped with it.
    m_tasks.Abandon();
}

void CTextRemoverDlg::BrowseFolder(QLineEdit* edit, const QString& title) {
    const QString folder = QFileDialog::getExistingDirectory(this, title, edit->text());
    if (!folder.isEmpty())
        edit->setText(folder);
}

void CTextRemoverDlg::OnStartStop() {
    // One button serves both actions, and the task's state, not the button's caption, decides
    // which one runs.
    if (IsRunning())
        StopAndWait();
    else
        Start();
}

void CTextRemoverDlg::Start() {
    // The options are stored before the folders are checked, so they are kept even when the run is
    // then refused or declined.
    m_controls.Store(m_settings);
    if (IsRunning())
        return;

    std::string source = ToPath(m_source->text());
    std::string destination = ToPath(m_destination->text());
    const FolderCheckFault fault = CheckFolders(source, destination);
    if (fault != FolderCheckFault::None) {
        ShowWarning(this, UiString(FolderCheckMessageId(fault)));
        return;
    }
    // A count of zero or below skips the question.
    if (CountFiles(destination) >= 1 &&
        AskQuestion(this, UiString(Ids::kFolderCheckDestinationNotEmpty)) != QMessageBox::Yes)
        return;

    const int64_t total = std::max<int64_t>(CountFiles(source), 0);
    // The bar works with int, and a range of 0 to 0 would show Qt's busy animation, so the maximum
    // stays between 1 and INT_MAX. An empty source gives 1, and 5000000000 files give 2147483647.
    m_progress->setRange(0, int(std::clamp<int64_t>(total, 1, INT_MAX)));
    m_progress->setValue(0);
    m_progress->show();
    // What the check works on: the two folders and the deletion options.
    struct Check {
        std::string Source;
        std::string Destination;
        SimilarityOptions Options;
    };
    // The task gets its own Check with copies of the paths and options, so later edits in the
    // window do not affect a run under way. The first function does the work and sees only the
    // Check and the control object; the other two receive the result and the progress and update
    // the window.
    m_tasks.Start<Check, FolderCheckResult>(
        [](Check check, const TaskControl& control) {
            return RunFolderCheck(std::move(check.Source), std::move(check.Destination),
                                  check.Options, control.Stop, control.Progress);
        },
        Check{source, destination, m_settings},
        [this](const FolderCheckResult& result) {
            OnFinished(result.Unreadable, result.WriteFailures);
        },
        [this](int64_t processed, int64_t all) { ShowProgress(processed, all); });
    m_start->setText(UiString(Ids::kFolderCheckStop));
}

void CTextRemoverDlg::ShowProgress(int64_t processed, int64_t total) {
    m_status->setText(QStringLiteral(" %1 / %2 ").arg(processed).arg(total));
    // QProgressBar ignores a value outside its range, so a count above the maximum is cut down to
    // it. With a maximum of 10, a count of 12 shows a full bar.
    m_progress->setValue(int(std::min<int64_t>(processed, m_progress->maximum())));
    emit progressShown(processed, total);
}

void CTextRemoverDlg::OnFinished(int64_t unreadable, int64_t writeFailures) {
    // The window goes back to idle before any warning appears, so the message does not stand over
    // a stale count.
    RestoreIdle();
    // A file that could not be read or written is skipped and the run goes
    // on; saying so afterwards keeps a partial copy from passing for a
    // complete one.
    QStringList problems;
    if (unreadable > 0)
        problems << FormatNumber(UiString(Ids::kFolderCheckUnreadable), unreadable);
    if (writeFailures > 0)
        problems << FormatNumber(UiString(Ids::kFolderCheckUnwritable), writeFailures);
    if (!problems.isEmpty())
        ShowWarning(this, problems.join(QLatin1Char('\n')));
    emit checkFinished();
}

void CTextRemoverDlg::StopAndWait() {
    // Closing an idle window also comes through here; returning early keeps checkFinished for real
    // runs.
    if (!IsRunning())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_tasks.Abandon(); // what the stopped run still has queued is not shown
    QApplication::restoreOverrideCursor();
    // An abandoned run does not reach OnFinished, so the reset and the signal are repeated here.
    RestoreIdle();
    emit checkFinished();
}

void CTextRemoverDlg::RestoreIdle() {
    m_start->setText(UiString(Ids::kFolderCheckStart));
    m_status->clear();
    m_progress->setValue(0);
    m_progress->hide();
}

void CTextRemoverDlg::reject() {
    // The run is over before the dialog closes, so no task goes on working behind a hidden window.
    StopAndWait();
    QDialog::reject();
}
