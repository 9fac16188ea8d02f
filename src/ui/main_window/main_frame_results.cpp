// The result-list commands of the main window: saving all or the selected
// results into one file or one file per result, the auto-save after every
// task, and the saving options. Saves run on a worker with the shared
// progress display; the window stays answering and Stop ends them.

#include "datatable/row_file_names.h"
#include "output/auto_save.h"
#include "output/result_files.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/stored_settings.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/result_save_runner.h"
#include "ui/main_window/saving_options_dlg.h"

#include <QApplication>
#include <QLabel>
#include <memory>

namespace {

// The texts of some rows of the list, in list order, without copying them.
ResultTextsView RowsView(const std::vector<ResultRow>& rows, const std::vector<int>& which) {
    return ResultTextsView(which.size(), [&rows, &which](size_t i) {
        return TextView(rows[size_t(which[i])].Content);
    });
}

} // namespace

std::optional<TextEncoding> CMainFrame::ResultEncodingFor(ResultTextsView results) {
    const TextEncoding chosen = m_savingOptions.Encoding;
    if (CountUnrepresentable(results, EffectiveSeparator(m_savingOptions.Separator), chosen) == 0)
        return chosen;
    switch (AskQuestion(this, UiString(Ids::kAskSaveAsUtf8),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return TextEncoding::Utf8;
    case QMessageBox::No:
        return TextEncoding::Cp1251; // the user accepts "?" for what the code page lacks
    default:
        return std::nullopt;
    }
}

bool CMainFrame::StartSave(int64_t count, std::function<int(SaveProgress&)> save,
                           std::function<void(const SaveOutcome&)> done) {
    if (!m_saveRunner)
        m_saveRunner = std::make_unique<ResultSaveRunner>(m_workerRunning, *m_taskProgress);
    SetNote({});
    const bool started = m_saveRunner->Start(
        count, std::move(save), [this, done = std::move(done)](const SaveOutcome& outcome) {
            QApplication::restoreOverrideCursor();
            if (outcome.Stopped)
                SetNote(FormatNumber(UiString(Ids::kSaveStopped), outcome.FilesWritten));
            done(outcome);
            emit saveFinished();
            OnTaskEnded();
        });
    if (!started)
        return false;
    // The wait cursor says that the program is busy; the window still
    // answers, and Stop (on the results page's toolbar) ends the save.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowPage(ResultsPage);
    UpdateCommandStates();
    RefreshStatus();
    return true;
}

void CMainFrame::StartAutoSave(std::function<void()> then) {
    if (!m_savingOptions.AutoSave) {
        then();
        return;
    }
    if (m_results->IsEmpty()) {
        // Nothing is written or deleted: the files of the last save stay.
        SetNote(UiString(Ids::kNothingToSave));
        then();
        return;
    }
    const std::vector<ResultRow>* rows = &m_results->Rows();
    const SavingOptions options = m_savingOptions;
    const Text project = Utf8ToText(m_project.Path());
    // Set by the worker when Windows-1251 could not hold the texts and the
    // files went out as UTF-8; read once the save has ended.
    auto savedAsUtf8 = std::make_shared<bool>(false);
    const bool started = StartSave(
        int64_t(rows->size()),
        [rows, options, project, savedAsUtf8](SaveProgress& progress) {
            return AutoSaveResults(options, ResultTextsView(*rows), project, &progress,
                                   savedAsUtf8.get());
        },
        [this, then, savedAsUtf8](const SaveOutcome& outcome) {
            SetNote(*savedAsUtf8 ? UiString(Ids::kSavedAsUtf8) : QString());
            if (outcome.MessageId != 0)
                ShowWarning(this, UiString(outcome.MessageId));
            then();
        });
    if (!started)
        then();
}

void CMainFrame::ReportSave(const SaveOutcome& outcome) {
    if (outcome.Stopped)
        return;
    if (outcome.MessageId == Ids::kResultsSaved || outcome.MessageId == Ids::kNothingToSave)
        ShowInformation(this, UiString(outcome.MessageId));
    else if (outcome.MessageId != 0)
        ShowWarning(this, UiString(outcome.MessageId));
}

void CMainFrame::SaveAllResults() {
    if (IsWorkerRunning())
        return;
    const QString chosen = Choose(FileChoice::SaveResults);
    if (chosen.isEmpty())
        return;
    const std::vector<ResultRow>* rows = &m_results->Rows();
    const std::optional<TextEncoding> encoding = ResultEncodingFor(ResultTextsView(*rows));
    if (!encoding)
        return;
    const std::string path = WithTextExtension(ToPath(chosen));
    const Text separator = EffectiveSeparator(m_savingOptions.Separator);
    StartSave(
        int64_t(rows->size()),
        [path, rows, separator, encoding = *encoding](SaveProgress& progress) {
            return SaveMessage(
                SaveResultsToOneFile(path, ResultTextsView(*rows), separator, encoding, &progress),
                Ids::kResultsNotSaved);
        },
        [this](const SaveOutcome& outcome) { ReportSave(outcome); });
}

void CMainFrame::SaveSelectedResults() {
    if (IsWorkerRunning())
        return;
    std::vector<int> selected = m_resultsPage->SelectedRows();
    if (selected.empty())
        return;
    const QString chosen = Choose(FileChoice::SaveResults);
    if (chosen.isEmpty())
        return;
    const std::vector<ResultRow>* rows = &m_results->Rows();
    const std::optional<TextEncoding> encoding = ResultEncodingFor(RowsView(*rows, selected));
    if (!encoding)
        return;
    const std::string path = WithTextExtension(ToPath(chosen));
    const Text separator = EffectiveSeparator(m_savingOptions.Separator);
    const auto count = int64_t(selected.size());
    StartSave(
        count,
        [path, rows, selected = std::move(selected), separator,
         encoding = *encoding](SaveProgress& progress) {
            return SaveMessage(SaveResultsToOneFile(path, RowsView(*rows, selected), separator,
                                                    encoding, &progress),
                               Ids::kSaveErrors);
        },
        [this](const SaveOutcome& outcome) { ReportSave(outcome); });
}

void CMainFrame::SaveResultsToFiles(bool selectedOnly) {
    if (IsWorkerRunning())
        return;
    std::vector<int> which;
    if (selectedOnly) {
        which = m_resultsPage->SelectedRows();
        if (which.empty())
            return;
    } else {
        which.resize(m_results->Rows().size());
        for (size_t i = 0; i < which.size(); ++i)
            which[i] = int(i);
    }
    const QString folder = Choose(FileChoice::ResultsFolder);
    if (folder.isEmpty())
        return;
    const std::string path = ToPath(folder);
    const std::vector<ResultRow>* rows = &m_results->Rows();
    const std::optional<TextEncoding> encoding = ResultEncodingFor(RowsView(*rows, which));
    if (!encoding)
        return;
    const Text separator = EffectiveSeparator(m_savingOptions.Separator);
    const auto count = int64_t(which.size());
    // The texts of a data table may be named by their rows' keys.
    std::shared_ptr<std::vector<Text>> keys;
    if (m_results->HasKeys()) {
        const Text example =
            SafeFileName(m_results->KeyOf((*rows)[size_t(which.front())].Number), u"1");
        const QString question =
            ToQString(FormatString(LoadString(Ids::kDataTableNameByKey), {TextView(example)}));
        if (AskQuestion(this, question, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::Question) == QMessageBox::Yes) {
            keys = std::make_shared<std::vector<Text>>();
            for (int row : which)
                keys->emplace_back(m_results->KeyOf((*rows)[size_t(row)].Number));
        }
    }
    // The interactive series neither uses the name format nor deletes files
    // of an earlier series. Closing the window while it runs asks first.
    m_savingManyFiles = true;
    StartSave(
        count,
        [path, rows, which = std::move(which), separator, keys,
         encoding = *encoding](SaveProgress& progress) {
            if (keys)
                return SaveMessage(SaveResultsNamedByKeys(
                                       path, RowsView(*rows, which),
                                       [keys](size_t i) { return TextView((*keys)[i]); },
                                       [rows, &which](size_t i) {
                                           return int64_t((*rows)[size_t(which[i])].Number);
                                       },
                                       separator, encoding, &progress),
                                   Ids::kSaveErrors);
            return SaveMessage(SaveResultsToManyFiles(path, RowsView(*rows, which), separator, u"",
                                                      u"", PreviousSeries::Keep, encoding,
                                                      &progress),
                               Ids::kSaveErrors);
        },
        [this](const SaveOutcome& outcome) {
            m_savingManyFiles = false;
            // A save ended by closing is told about at the next start.
            if (outcome.Stopped && m_closeWhenIdle)
                WriteInterruptedSaveFiles(int(outcome.FilesWritten));
            ReportSave(outcome);
        });
    if (!IsWorkerRunning())
        m_savingManyFiles = false;
}

void CMainFrame::OpenSavingOptions() {
    CSavingOptionsDlg dialog(ReadSavingOptions(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_savingOptions = dialog.Options();
    WriteSavingOptions(m_savingOptions);
}
