// The result-list commands of the main window: saving all or the selected
// results into one file or one file per result, menu 315 that holds the
// four saves, and the saving options.

#include "output/result_files.h"
#include "output/saving_messages.h"
#include "ui/command_ids.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/result_list_model.h"
#include "ui/results_page_seam.h"
#include "ui/saving_options_dlg.h"
#include "ui/settings_store.h"
#include "ui/stored_settings.h"
#include "ui/ui_strings.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// The texts of some rows of the list, in list order, without copying them.
ResultTextsView RowsView(const std::vector<ResultRow>& rows, const std::vector<int>& which) {
    // The view holds references and no copies, so both vectors must outlive it and stay unchanged
    // while it is read, and each number in `which` must be a valid row, as none is checked. With
    // `which` = {4, 7}, text 0 of the view is row 4 and text 1 is row 7.
    return ResultTextsView(which.size(), [&rows, &which](size_t i) {
        return TextView(rows[size_t(which[i])].Content);
    });
}

} // namespace

// The order of the rows in the table is the order of the items in the menu. An item does no saving
// itself: it passes its id to RunCommand.
void CMainFrame::CreateResultsSaveMenu() {
    struct Item {
        int commandId;
        int textId;
    };
    static const Item kItems[] = {
        {Cmd::kSaveSelected, Ids::kMenuSaveSelected},
        {Cmd::kSaveResults, Ids::kMenuSaveAll},
        {Cmd::kSaveSelectedToFiles, Ids::kMenuSaveSelectedToFiles},
        {Cmd::kSaveResultsToFiles, Ids::kMenuSaveAllToFiles},
    };
    m_resultsSaveMenu = menuBar()->addMenu(UiString(Ids::kPageResults));
    for (const Item& item : kItems) {
        // The keys are the results page's own shortcuts; the menu only shows them.
        QAction* action = m_resultsSaveMenu->addAction(UiString(item.textId));
        // With the id kept in the action, an item can be matched to its command without comparing
        // texts.
        action->setData(item.commandId);
        const int id = item.commandId;
        // The lambda runs long after the loop has ended, so it captures the number by value.
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    // Hiding the menu's action takes its title off the menu bar, and the menu stays out of sight
    // until that action is made visible again.
    m_resultsSaveMenu->menuAction()->setVisible(false);
}

// Settles the encoding before anything is written. An empty result means the user gave up, and the
// three saves then return without a message.
std::optional<TextEncoding> CMainFrame::ResultEncodingFor(ResultTextsView results) {
    const TextEncoding chosen = m_savingOptions.Encoding;
    // The separator is passed with the texts because the savers get it too. If the chosen encoding
    // holds everything, the user is asked nothing.
    if (CountUnrepresentable(results, EffectiveSeparator(m_savingOptions.Separator), chosen) == 0)
        return chosen;
    switch (AskQuestion(this, UiString(Ids::kAskSaveAsUtf8),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return TextEncoding::Utf8;
    case QMessageBox::No:
        return TextEncoding::Cp1251; // the user accepts "?" for what the code page lacks
    // An answer other than Yes or No abandons the save.
    default:
        return std::nullopt;
    }
}

// The file and the encoding are both settled before the save starts, so cancelling at either step
// writes nothing.
void CMainFrame::SaveAllResults() {
    const QString chosen = Choose(FileChoice::SaveResults);
    if (chosen.isEmpty())
        return;
    const ResultTextsView results(m_results->Rows());
    const std::optional<TextEncoding> encoding = ResultEncodingFor(results);
    if (!encoding)
        return;
    const std::string path = WithTextExtension(ToPath(chosen));
    const bool saved = SaveResultsToOneFile(
        path, results, EffectiveSeparator(m_savingOptions.Separator), *encoding);
    if (saved)
        ShowInformation(this, UiString(kStringResultsSaved));
    else
        ShowWarning(this, UiString(kStringResultsNotSaved));
}

// The selection is read before the file dialog opens, so with nothing selected the user is not
// asked for a name that would go unused.
void CMainFrame::SaveSelectedResults() {
    const std::vector<int> selected = m_resultsPage->SelectedRows();
    if (selected.empty())
        return;
    const QString chosen = Choose(FileChoice::SaveResults);
    if (chosen.isEmpty())
        return;
    // The view refers to `selected`, which therefore has to live until SaveResultsToOneFile
    // returns.
    const ResultTextsView results = RowsView(m_results->Rows(), selected);
    const std::optional<TextEncoding> encoding = ResultEncodingFor(results);
    if (!encoding)
        return;
    const std::string path = WithTextExtension(ToPath(chosen));
    const bool saved = SaveResultsToOneFile(
        path, results, EffectiveSeparator(m_savingOptions.Separator), *encoding);
    if (saved)
        ShowInformation(this, UiString(kStringResultsSaved));
    else
        ShowWarning(this, UiString(kStringSaveErrors));
}

// Both variants are reduced to a list of row numbers, so that the folder question, the encoding
// check and the save exist once.
void CMainFrame::SaveResultsToFiles(bool selectedOnly) {
    std::vector<int> rows;
    if (selectedOnly) {
        rows = m_resultsPage->SelectedRows();
        if (rows.empty())
            return;
    } else {
        // For the whole list the numbers simply count up: three results give {0, 1, 2}.
        rows.resize(m_results->Rows().size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = int(i);
    }
    const QString folder = Choose(FileChoice::ResultsFolder);
    if (folder.isEmpty())
        return;
    const ResultTextsView results = RowsView(m_results->Rows(), rows);
    const std::optional<TextEncoding> encoding = ResultEncodingFor(results);
    if (!encoding)
        return;
    // The interactive series neither uses the name format nor deletes files
    // of an earlier series.
    const bool saved = SaveResultsToManyFiles(ToPath(folder), results,
                                              EffectiveSeparator(m_savingOptions.Separator), u"",
                                              u"", PreviousSeries::Keep, *encoding);
    if (saved)
        ShowInformation(this, UiString(kStringResultsSaved));
    else
        ShowWarning(this, UiString(kStringSaveErrors));
}

// The dialog starts from the stored options, not from m_savingOptions. On acceptance both are
// updated: the member because the saves above read it, the store so that the next opening shows
// the same choice. Cancelling changes neither.
void CMainFrame::OpenSavingOptions() {
    CSavingOptionsDlg dialog(ReadSavingOptions(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_savingOptions = dialog.Options();
    WriteSavingOptions(m_savingOptions);
}
