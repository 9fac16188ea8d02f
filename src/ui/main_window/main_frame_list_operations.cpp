// The result-list operations of the results page: "Перемешать" and
// "Удалить похожие", run as worker tasks with the shared progress display,
// ending with their message and the auto-save.

#include "generation/result_list_operations.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/task_progress.h"
#include "ui/main_window/deleting_options_dlg.h"
#include "ui/main_window/generation_runner.h"
#include "ui/main_window/list_operation_runner.h"
#include "ui/main_window/main_frame.h"

// Runs shuffling and the removal of similar texts on the result list in the background. Each
// command first gives way to a running worker, then hands a function to the runner, which is
// created and connected once, on first use. The runner's finished signal leads to
// OnListOperationFinished, which shows the outcome and starts the auto-save; the callback given to
// that save announces the end.
ListOperationRunner& CMainFrame::ListRunner() {
    if (!m_listRunner) {
        m_listRunner =
            std::make_unique<ListOperationRunner>(m_workerRunning, *m_results, *m_taskProgress);
        connect(m_listRunner.get(), &ListOperationRunner::listReadyChanged, this,
                &CMainFrame::UpdateCommandStates);
        connect(m_listRunner.get(), &ListOperationRunner::finished, this,
                &CMainFrame::OnListOperationFinished);
    }
    return *m_listRunner;
}

// Until the first operation creates a runner, the list counts as ready.
bool CMainFrame::IsListReady() const {
    return !m_listRunner || m_listRunner->IsListReady();
}

void CMainFrame::ShuffleResults() {
    if (IsWorkerRunning())
        return;
    SetNote({});
    ListRunner().Start([](IResultList& list, IListTaskProgress& progress, StopToken stop) {
        // The :: is needed: inside the class the plain name finds this member, which takes no
        // arguments.
        return ::ShuffleResults(list, progress, stop);
    });
    UpdateCommandStates();
}

void CMainFrame::DeleteSimilarResults() {
    if (IsWorkerRunning())
        return;
    SimilarityOptions& settings = m_project.State().Settings.DeletingSimilarVersionsOptions;
    CDeletingOptionsDlg dialog(settings, CDeletingOptionsDlg::Mode::DeleteNow, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Copied after the dialog is accepted, so the worker's function holds its own values and later
    // changes to the project's settings can't reach it.
    const SimilarityOptions options = settings;
    SetNote({});
    ListRunner().Start([=](IResultList& list, IListTaskProgress& progress, StopToken stop) {
        if (options.RemoveOption == RemoveMethod::ExactMatches)
            return RemoveIdenticalResults(list, progress, stop);
        return RemoveSimilarResults(list, options.ShingleLength, options.AllowedPercentOfSimilarity,
                                    progress, stop);
    });
    UpdateCommandStates();
}

void CMainFrame::OnListOperationFinished(const ListOperationResult& result) {
    UpdateCommandStates();
    RefreshStatus();
    if (result.ShowMessage)
        ShowInformation(this, ToQString(result.Message));
    StartAutoSave([this] {
        emit listOperationFinished();
        // Comes last, since it may queue the close of the window.
        OnTaskEnded();
    });
}
