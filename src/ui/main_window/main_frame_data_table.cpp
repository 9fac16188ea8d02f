// The project's data table in the window: "Таблица данных…" attaches,
// changes or detaches it; its columns are marked in the editor as defined
// variables and the preview speaks of its first row; Generate then makes
// one text per row on the worker, with the shared progress "строка N из M",
// and the result list shows each text's key.

#include "datatable/data_table.h"
#include "datatable/table_run.h"
#include "platform/secure_random.h"
#include "resources/string_table.h"
#include "template/check_template.h"
#include "template/preprocessor.h"
#include "ui/editor/template_preview_pane.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/task_runner.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/data_table_dlg.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"

#include <QStringList>
#include <QTextEdit>
#include <chrono>

// What a run of the table hands back to the window.
struct TableRunSummary {
    TableRunOutcome Outcome;
    int TextsPerRow = 1;
    // The table could not be opened, or lacks the key column.
    std::optional<Text> OpenFault;
};

namespace {

struct TableRunParams {
    Text TemplateText;
    std::string TemplateFolder;
    GenerationSettings Settings;
    std::string Path;
    Text KeyColumn;
    std::string Secret;
    int TextsPerRow = 1;
};

// Rows go to the list in batches: at most this many, or what a tenth of a
// second gave, whichever comes first.
constexpr size_t kBatchRows = 256;
constexpr auto kBatchTime = std::chrono::milliseconds(100);

} // namespace

void CMainFrame::OpenDataTableDialog() {
    if (IsWorkerRunning())
        return;
    CDataTableDlg dialog(
        m_project.State().DataTable, m_tableHead,
        [this] { return Choose(FileChoice::OpenDataTable); }, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_project.State().DataTable = dialog.Result();
    m_tableHead = dialog.Head();
    ShowDataTable();
    UpdateCommandStates();
}

void CMainFrame::ShowDataTable() {
    std::vector<QString> names;
    if (const ProjectDataTable& table = m_project.State().DataTable; table.Attached()) {
        // Read again only when the file has changed since it was read (a
        // project opened, a table edited elsewhere).
        if (!m_tableHead || !m_tableHead->IsCurrentFor(table.Path)) {
            QString fault;
            m_tableHead = ReadDataTableHead(table.Path, fault);
        }
        if (m_tableHead && m_tableHead->FirstRow)
            for (const auto& variable : *m_tableHead->FirstRow)
                names.push_back(ToQString(variable.first));
    } else {
        m_tableHead.reset();
    }
    m_editor->SetOutsideVariables(names);
    m_preview->ScheduleRefresh();
}

void CMainFrame::StartTableGeneration() {
    if (IsWorkerRunning() || !CheckLengthLimitsOnStrip())
        return;
    ReadControlsIntoState();
    ProjectState& state = m_project.State();

    // The template is checked with the first row's cells, so a fault is
    // shown in the editor before the run, as Generate shows it without a
    // table. The row read when the table was attached serves while the file
    // is unchanged: reading a large table again would hold the window for a
    // second, and the run reads it anyway.
    if (!m_tableHead || !m_tableHead->IsCurrentFor(state.DataTable.Path)) {
        QString fault;
        m_tableHead = ReadDataTableHead(state.DataTable.Path, fault);
        if (!m_tableHead) {
            ShowWarning(this, fault);
            return;
        }
    }
    if (!m_tableHead->FirstRow) {
        ShowWarning(this, ToQString(m_tableHead->FirstRowFault));
        return;
    }
    const std::optional<VariableTable> firstRow = m_tableHead->FirstRow;
    const PreprocessResult checked =
        Preprocess(state.TemplateText, m_project.TemplateFolder(), &*firstRow);
    if (!checked.ok()) {
        ShowPage(TemplatePage);
        const QString editorText = m_editor->TemplateText();
        CheckSelection selection = SelectionForResult(checked.result, int(editorText.size()));
        Text message = CheckMessage(checked.result);
        // A variable that no column and no definition gives: the whole name
        // is selected and named (the check without a table asks instead).
        if (checked.result.code == 119 && selection.start >= 0 &&
            editorText.at(selection.start) == u'%') {
            const qsizetype end = editorText.indexOf(u'%', selection.start + 1);
            if (end > selection.start) {
                selection.end = int(end) + 1;
                const Text name =
                    ToText(editorText.mid(selection.start, selection.end - selection.start));
                message = FormatString(LoadString(Ids::kDataTableUndefined), {TextView(name)});
            }
        }
        if (selection.start >= 0)
            m_editor->SelectRange(selection.start, selection.end);
        ShowWarning(this, ToQString(FormatString(LoadString(Ids::kDataTableRowFault),
                                                 {TextView(message)})));
        m_editor->EditorWidget()->setFocus();
        return;
    }
    if (!ConfirmLinkGroupsCanPass(checked.text))
        return;
    // A keyed table draws from the project's secret, made on its first run
    // and saved with the project from then on.
    if (!state.DataTable.KeyColumn.empty() && state.DataTable.Secret.empty())
        state.DataTable.Secret = NewRandomSecret();
    if (!m_project.IsUntitled())
        SaveProjectTo(ProjectPath(), false);

    if (!m_tableRunner)
        m_tableRunner = std::make_unique<TaskRunner>(m_workerRunning, m_taskProgress);
    TaskRunner* runner = m_tableRunner.get();
    ResultListModel* results = m_results;
    TableRunParams params{
        state.TemplateText,         m_project.TemplateFolder(), state.Settings,
        state.DataTable.Path,       state.DataTable.KeyColumn,  state.DataTable.Secret,
        state.DataTable.TextsPerRow};
    m_results->Clear();
    const bool started = runner->Start<TableRunParams, TableRunSummary>(
        [runner, results](TableRunParams p, const TaskControl& control) {
            TableRunSummary summary;
            summary.TextsPerRow = p.TextsPerRow;
            DataTableFault openFault;
            std::optional<DataTable> table = DataTable::Open(p.Path, openFault);
            if (!table) {
                summary.OpenFault = openFault.message;
                return summary;
            }
            TableRunSettings run;
            run.textsPerRow = p.TextsPerRow;
            if (!p.KeyColumn.empty()) {
                run.keyColumn = table->RequiredColumn(p.KeyColumn, p.Path, openFault);
                if (!run.keyColumn) {
                    summary.OpenFault = openFault.message;
                    return summary;
                }
                run.secret = p.Secret;
            }
            const int64_t total = table->CountRemainingRows();
            runner->BeginShownTask(Ids::kTaskTableRows, total);

            std::vector<ResultRow> rows;
            std::vector<Text> keys;
            int number = 0;
            auto lastPost = std::chrono::steady_clock::now();
            const auto post = [&] {
                if (rows.empty())
                    return;
                auto batch = std::make_shared<std::pair<std::vector<ResultRow>, std::vector<Text>>>(
                    std::move(rows), std::move(keys));
                rows.clear();
                keys.clear();
                runner->Post([results, batch] {
                    results->AppendRows(std::move(batch->first), std::move(batch->second));
                });
                lastPost = std::chrono::steady_clock::now();
            };
            summary.Outcome = RunDataTable(
                p.TemplateText, p.TemplateFolder, *table, p.Settings, run,
                [&](TableText&& text) {
                    const int length = int(text.content.size());
                    rows.push_back({++number, length, std::move(text.content)});
                    keys.push_back(std::move(text.key));
                    if (rows.size() >= kBatchRows ||
                        std::chrono::steady_clock::now() - lastPost >= kBatchTime)
                        post();
                    return true;
                },
                control.Stop, [&](int64_t row) { control.Report(row, total); });
            post();
            runner->EndShownTask();
            return summary;
        },
        std::move(params), [this](TableRunSummary summary) { OnTableRunFinished(summary); });
    if (!started)
        return;
    SetNote({});
    m_jobStarted = false; // the panes of a job stay empty; the note tells the run
    ShowPage(ResultsPage);
    UpdateCommandStates();
    RefreshStatus();
}

void CMainFrame::OnTableRunFinished(const TableRunSummary& summary) {
    UpdateCommandStates();
    RefreshStatus();
    const TableRunOutcome& outcome = summary.Outcome;
    QStringList problems;
    if (summary.OpenFault)
        problems << ToQString(*summary.OpenFault);
    if (outcome.fault)
        problems << ToQString(*outcome.fault);
    for (const Text& line : TableRunReportLines(outcome, summary.TextsPerRow))
        problems << ToQString(line);
    const QString note = ToQString(FormatString(
        LoadString(Ids::kDataTableRunReport),
        {static_cast<long long>(outcome.rows), static_cast<long long>(outcome.texts)}));
    if (!problems.isEmpty())
        ShowWarning(this, problems.join(QLatin1Char('\n')));
    StartAutoSave([this, note] {
        SetNote(m_note.isEmpty() ? note : note + QLatin1Char(' ') + m_note);
        emit generationFinished();
        OnTaskEnded();
    });
}
