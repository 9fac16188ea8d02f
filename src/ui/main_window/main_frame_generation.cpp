// Generation from the window: the Generate and Stop commands, the syntax
// check, the end of a run with its auto-save, and the job's status texts.
// Every long step runs on a worker; the window only starts, stops and
// follows them.

#include "generation/generation_job_params.h"
#include "generation/status_texts.h"
#include "template/check_template.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/task_runner.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/generation_runner.h"
#include "ui/main_window/list_operation_runner.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"
#include "ui/main_window/result_save_runner.h"
#include "ui/main_window/variant_source_factory.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>

namespace {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

void CMainFrame::SetVariantSourceFactory(VariantSourceFactory factory) {
    m_sourceFactory = std::move(factory);
}

bool CMainFrame::IsWorkerRunning() const {
    return m_workerRunning.load() || (m_runner && m_runner->IsActive()) ||
           (m_listRunner && m_listRunner->IsActive()) ||
           (m_saveRunner && m_saveRunner->IsActive()) ||
           (m_uniquenessRunner && m_uniquenessRunner->IsActive()) ||
           (m_tableRunner && m_tableRunner->IsActive());
}

bool CMainFrame::RunTemplateCheck(bool quiet, Text* processed) {
    TemplateCheck check;
    {
        WaitCursor wait;
        check = CheckTemplate(FromEditorText(m_editor->TemplateText()),
                              UndefinedVariableAnswer::Ask, m_project.TemplateFolder());
    }
    WarnAboutDamagedFiles(check.damagedFiles);
    // A fault is shown where it is: on the template page, selected in the
    // editor, whatever page the command came from.
    if (check.status != TemplateCheckStatus::Passed)
        ShowPage(TemplatePage);
    if (check.status == TemplateCheckStatus::Question) {
        const bool show =
            AskQuestion(this, ToQString(check.message), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::Warning) == QMessageBox::Yes;
        check = AnswerUndefinedVariable(std::move(check), show);
    }
    if (check.status == TemplateCheckStatus::Fault) {
        if (check.HasSelection())
            m_editor->SelectRange(check.selectionStart, check.selectionEnd);
        if (check.showMessage)
            ShowWarning(this, ToQString(check.message));
        m_editor->EditorWidget()->setFocus();
        return false;
    }
    if (!quiet)
        ShowInformation(this, ToQString(check.message));
    m_editor->EditorWidget()->setFocus();
    if (processed)
        *processed = std::move(check.processedText);
    return true;
}

void CMainFrame::WarnAboutDamagedFiles(const std::vector<DamagedFile>& files) {
    if (files.empty())
        return;
    QStringList warnings;
    for (const DamagedFile& file : files)
        warnings << ToQString(TextDamageWarning(u"файл " + Utf8ToText(file.path), file.damage));
    ShowWarning(this, warnings.join(QLatin1Char('\n')));
}

void CMainFrame::CheckSyntax() {
    RunTemplateCheck(false, nullptr);
}

bool CMainFrame::CheckLengthLimitsOnStrip() {
    const auto [from, to] = m_strip->TakeLengthBoxTexts();
    const LengthLimitsCheck check = CheckLengthLimits(ToText(from), ToText(to));
    if (!check.Ok)
        ShowWarning(this, ToQString(check.Message));
    return check.Ok;
}

void CMainFrame::StartGeneration() {
    if (m_project.State().DataTable.Attached()) {
        StartTableGeneration();
        return;
    }
    Text processed;
    if (!RunTemplateCheck(true, &processed))
        return;
    if (IsWorkerRunning())
        return;
    if (!CheckLengthLimitsOnStrip())
        return;
    ReadControlsIntoState();
    if (!ConfirmLinkGroupsCanPass(processed))
        return;
    // A project that has a file is saved first; a failure is reported and
    // the run goes on.
    if (!m_project.IsUntitled())
        SaveProjectTo(ProjectPath(), false);

    if (!m_runner) {
        std::unique_ptr<IVariantSource> source = m_sourceFactory ? m_sourceFactory() : nullptr;
        if (!source)
            return;
        m_runner = std::make_unique<GenerationRunner>(m_workerRunning, *m_results, *m_taskProgress,
                                                      std::move(source));
        connect(m_runner.get(), &GenerationRunner::statusChanged, this, &CMainFrame::RefreshStatus);
        connect(m_runner.get(), &GenerationRunner::finished, this,
                &CMainFrame::OnGenerationFinished);
    }
    GenerationJobParams params =
        MakeGenerationJobParams(m_project.State().Settings, std::move(processed));
    m_results->Clear();
    if (!m_runner->Start(std::move(params)))
        return;
    SetNote({});
    m_jobStarted = true;
    ShowPage(ResultsPage);
    UpdateCommandStates();
    RefreshStatus();
}

void CMainFrame::StopGeneration() {
    // Stops whichever worker task runs: a generation, a list operation or a
    // save. A stopped generation or list operation still ends with its
    // auto-save (a task of its own, which Stop ends in turn); a stopped save
    // keeps the files it has written.
    if (m_runner)
        m_runner->Stop();
    if (m_listRunner)
        m_listRunner->Stop();
    if (m_saveRunner)
        m_saveRunner->Stop();
    if (m_uniquenessRunner)
        m_uniquenessRunner->TakeOffDisplay();
    if (m_tableRunner)
        m_tableRunner->RequestStop();
    m_workerRunning.store(false);
    UpdateCommandStates();
}

void CMainFrame::OnGenerationFinished() {
    UpdateCommandStates();
    RefreshStatus();
    // A run that kept nothing says which tests turned its variants away,
    // before the auto-save's own note.
    const JobCounters counters = m_runner->Counters();
    const QString reason =
        ToQString(RejectionStatusText(counters.Accepted, counters.OutsideLengthLimits,
                                      counters.Similar, counters.WithoutAllLinks));
    StartAutoSave([this, reason] {
        if (!reason.isEmpty())
            SetNote(m_note.isEmpty() ? reason : reason + QLatin1Char(' ') + m_note);
        emit generationFinished();
        OnTaskEnded();
    });
}

void CMainFrame::OnTaskEnded() {
    UpdateCommandStates();
    RefreshStatus();
    if (m_closeWhenIdle && !IsWorkerRunning())
        QTimer::singleShot(0, this, &QWidget::close);
}

void CMainFrame::WaitForWorker() {
    m_workerRunning.store(false);
    if (m_runner)
        m_runner->WaitUntilFinished();
    if (m_listRunner)
        m_listRunner->WaitUntilFinished();
    if (m_saveRunner)
        m_saveRunner->WaitUntilFinished();
    if (m_uniquenessRunner)
        m_uniquenessRunner->WaitUntilFinished();
    if (m_tableRunner)
        m_tableRunner->WaitUntilFinished();
}

std::pair<QString, QString> CMainFrame::JobStatusTexts() const {
    if (!m_runner || !m_jobStarted)
        return {};
    return {m_runner->VariantCountText(), m_runner->GeneratedText()};
}
