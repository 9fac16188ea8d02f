// The result-list commands of the main window: saving all or the selected
// results into one file or one file per result, and the saving options.

#include "output/result_files.h"
#include "output/saving_messages.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/result_list_model.h"
#include "ui/results_page_seam.h"
#include "ui/saving_options_dlg.h"
#include "ui/settings_store.h"
#include "ui/stored_settings.h"
#include "ui/ui_strings.h"

namespace {

// The texts of some rows of the list, in list order, without copying them.
ResultTextsView RowsView(const std::vector<ResultRow>& rows, const std::vector<int>& which) {
    return ResultTextsView(which.size(), [&rows, &which](size_t i) {
        return TextView(rows[size_t(which[i])].Content);
    });
}

} // namespace

void CMainFrame::SaveAllResults() {
    const QString chosen = Choose(FileChoice::SaveResults);
    if (chosen.isEmpty())
        return;
    const std::string path = WithTextExtension(ToPath(chosen));
    const bool saved = SaveResultsToOneFile(path, ResultTextsView(m_results->Rows()),
                                            EffectiveSeparator(m_savingOptions.Separator));
    if (saved)
        ShowInformation(this, UiString(kStringResultsSaved));
    else
        ShowWarning(this, UiString(kStringResultsNotSaved));
}

void CMainFrame::SaveSelectedResults() {
    const std::vector<int> selected = m_resultsPage->SelectedRows();
    if (selected.empty())
        return;
    const QString chosen = Choose(FileChoice::SaveResults);
    if (chosen.isEmpty())
        return;
    const std::string path = WithTextExtension(ToPath(chosen));
    const bool saved = SaveResultsToOneFile(path, RowsView(m_results->Rows(), selected),
                                            EffectiveSeparator(m_savingOptions.Separator));
    if (saved)
        ShowInformation(this, UiString(kStringResultsSaved));
    else
        ShowWarning(this, UiString(kStringSaveErrors));
}

void CMainFrame::SaveResultsToFiles(bool selectedOnly) {
    std::vector<int> rows;
    if (selectedOnly) {
        rows = m_resultsPage->SelectedRows();
        if (rows.empty())
            return;
    } else {
        rows.resize(m_results->Rows().size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = int(i);
    }
    const QString folder = Choose(FileChoice::ResultsFolder);
    if (folder.isEmpty())
        return;
    // The interactive series neither uses the name format nor deletes files
    // of an earlier series.
    const bool saved = SaveResultsToManyFiles(ToPath(folder), RowsView(m_results->Rows(), rows),
                                              EffectiveSeparator(m_savingOptions.Separator), u"",
                                              u"", PreviousSeries::Keep);
    if (saved)
        ShowInformation(this, UiString(kStringResultsSaved));
    else
        ShowWarning(this, UiString(kStringSaveErrors));
}

void CMainFrame::OpenSavingOptions() {
    CSavingOptionsDlg dialog(ReadSavingOptions(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_savingOptions = dialog.Options();
    WriteSavingOptions(m_savingOptions);
}
