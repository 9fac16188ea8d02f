// The uniqueness of the results: "Проверить уникальность" measures every
// row on the worker (the shared progress display, Stop), then the column
// and the status bar show it; a stored setting measures after every run;
// the results menu saves the list as a CSV or JSON table; the template
// page's "Оценить уникальность" estimates a run from a sample.

#include "generation/uniqueness_estimate.h"
#include "output/result_table.h"
#include "postprocess/uniqueness.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/task_runner.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/result_save_runner.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <array>
#include <cmath>
#include <memory>

namespace {

// ToggleMeasureAfterRun writes under this section and name and MeasureAfterRun reads under them.
// Changing either string makes a choice already stored unreachable, and the setting then reads as
// off.
const QString kSettingsSection = QStringLiteral("GUI Settings");
const QString kMeasureAfterRunName = QStringLiteral("Measure uniqueness after run");

// What the measuring worker works on: its own copy of the texts.
struct UniquenessParams {
    // Held through a shared pointer, so passing the parameters on to the worker does not copy the
    // texts again.
    std::shared_ptr<std::vector<Text>> Texts;
    // CheckUniqueness replaces this default with the project's own shingle length before every
    // start.
    int ShingleLength = 7;
};

// One digit after a decimal comma, whatever the system locale: 93.46 becomes "93,5".
QString Decimal(double value) {
    return QString::number(value, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The returned view points into holder, so holder must outlive every use of the view and must not
// be assigned again meanwhile. Callers give each argument of a message its own holder.
TextView View(const QString& text, Text& holder) {
    holder = ToText(text);
    return holder;
}

} // namespace

// Read from the settings store on every call, with no copy kept in the window. A setting that was
// never stored counts as 0, which is off.
bool CMainFrame::MeasureAfterRun() {
    return ReadSettingInt(kSettingsSection, kMeasureAfterRunName, 0) != 0;
}

// The store is written first, then the check mark is brought in line with it. The menu item is
// found by the command number in its action's data.
void CMainFrame::ToggleMeasureAfterRun() {
    const bool on = !MeasureAfterRun();
    WriteSettingInt(kSettingsSection, kMeasureAfterRunName, on ? 1 : 0);
    for (QAction* action : m_resultsSaveMenu->actions()) {
        if (action->data().toInt() == Cmd::kMeasureAfterRun)
            action->setChecked(on);
    }
}

// Needs m_resultsSaveMenu to exist, and belongs to one-time setup: a second call would add the
// items again and connect the signal twice, so that each run would queue two measurements.
void CMainFrame::AddUniquenessMenuItems() {
    m_resultsSaveMenu->addSeparator();
    for (int id : {Cmd::kSaveCsv, Cmd::kSaveJson}) {
        const MainCommand& command = *FindCommand(Commands(), id);
        m_resultsSaveMenu->addAction(NewCommandAction(command, UiString(command.resultsMenuText)));
    }
    m_resultsSaveMenu->addSeparator();
    for (int id : {Cmd::kCheckUniqueness, Cmd::kMeasureAfterRun}) {
        const MainCommand& command = *FindCommand(Commands(), id);
        QAction* action = NewCommandAction(command, UiString(command.resultsMenuText));
        if (id == Cmd::kMeasureAfterRun)
            action->setChecked(MeasureAfterRun());
        m_resultsSaveMenu->addAction(action);
    }
    // A run that ends measures its rows when the setting asks for it, once
    // its auto-save is over and the worker is free.
    connect(this, &CMainFrame::generationFinished, this, [this] {
        // The zero timer lets the other handlers of the signal finish before measuring starts. The
        // conditions are tested again when it fires, because by then the window may be closing,
        // another task may have taken the worker or the list may be empty.
        if (MeasureAfterRun() && !m_closeWhenIdle)
            QTimer::singleShot(0, this, [this] {
                if (!IsWorkerRunning() && !m_closeWhenIdle && !m_results->IsEmpty())
                    CheckUniqueness();
            });
    });
}

void CMainFrame::CheckUniqueness() {
    if (IsWorkerRunning() || m_results->IsEmpty())
        return;
    // Made on first use and shared with EstimateTemplateUniqueness. It is built on the same
    // m_workerRunning as the runner in StartSave, so measuring, estimating and saving exclude one
    // another.
    if (!m_uniquenessRunner)
        m_uniquenessRunner = std::make_unique<TaskRunner>(m_workerRunning, m_taskProgress);
    UniquenessParams params;
    params.Texts = std::make_shared<std::vector<Text>>();
    params.Texts->reserve(m_results->Rows().size());
    for (const ResultRow& row : m_results->Rows())
        params.Texts->push_back(row.Content);
    params.ShingleLength = m_project.State().Settings.DeletingSimilarVersionsOptions.ShingleLength;
    // The numbers of the rows measured, to name each row's nearest.
    auto numbers = std::make_shared<std::vector<int>>();
    // Filled in the same order as the texts, so that an index in the result leads to the number of
    // the row it was measured for.
    for (const ResultRow& row : m_results->Rows())
        numbers->push_back(row.Number);
    TaskRunner* runner = m_uniquenessRunner.get();
    // The progress range allows two steps for each text: 300 rows give 600.
    const int64_t total = int64_t(params.Texts->size()) * 2;
    SetNote({});
    const bool started = runner->Start<UniquenessParams, UniquenessResult>(
        [runner, total](UniquenessParams p, const TaskControl& control) {
            runner->BeginShownTask(Ids::kTaskCheckingUniqueness, total);
            // These views point into the texts owned by p, which lives until the lambda returns,
            // so the measuring itself copies no text.
            const std::vector<TextView> views(p.Texts->begin(), p.Texts->end());
            UniquenessResult result = MeasureUniqueness(views, p.ShingleLength, control);
            runner->EndShownTask();
            return result;
        },
        std::move(params),
        [this, numbers](UniquenessResult result) {
            // The rows cannot change while the worker holds the list, so the
            // figures still belong to them.
            if (!result.Stopped && result.Texts.size() == numbers->size() &&
                numbers->size() == m_results->Rows().size()) {
                // Figures are set for the whole list or not at all. After a Stop the earlier
                // figures stay, and the note cleared before the start stays empty.
                std::vector<ResultListModel::RowUniqueness> figures;
                figures.reserve(result.Texts.size());
                for (const TextUniqueness& text : result.Texts) {
                    // Nearest is an index into the measured texts, while the list names rows by
                    // number. With the row numbers 1, 4 and 9, a Nearest of 2 is stored as 9; a
                    // text without a nearest one gets 0.
                    figures.push_back({text.Uniqueness, text.Similarity,
                                       text.Nearest == TextUniqueness::kNone
                                           ? 0
                                           : (*numbers)[size_t(text.Nearest)]});
                }
                m_results->SetUniqueness(std::move(figures));
                // Taken from result.Texts, since figures has just been moved into the model.
                const UniquenessSummary summary = SummarizeUniqueness(result.Texts);
                Text lowest;
                Text mean;
                SetNote(ToQString(FormatString(LoadString(Ids::kUniquenessSummary),
                                               {View(QString::number(summary.Lowest), lowest),
                                                View(Decimal(summary.Mean), mean)})));
            }
            // Reached after a Stop as well, so the commands, the status bar and whoever waits for
            // the signal learn of every end.
            UpdateCommandStates();
            RefreshStatus();
            emit uniquenessFinished();
            OnTaskEnded();
        });
    if (started)
        UpdateCommandStates();
}

void CMainFrame::SaveResultsTable(FileChoice choice) {
    if (IsWorkerRunning() || m_results->IsEmpty())
        return;
    QString chosen = Choose(choice);
    if (chosen.isEmpty())
        return;
    // Every choice other than SaveCsv is written as JSON.
    const bool csv = choice == FileChoice::SaveCsv;
    const QString extension = csv ? QStringLiteral(".csv") : QStringLiteral(".json");
    // The extension is added only when TableFormatOfPath finds no table format in the chosen name.
    if (!TableFormatOfPath(ToPath(chosen)))
        chosen += extension;
    const std::string path = ToPath(chosen);
    // Points at the model's own rows, so the list must not change until the save has ended. The
    // figures and keys are separate copies that travel with the worker's lambda.
    const std::vector<ResultRow>* rows = &m_results->Rows();
    const std::vector<ResultListModel::RowUniqueness> figures = m_results->Uniqueness();
    // Results of a data table carry their keys into the table.
    std::vector<Text> keys;
    // Either one key per row in list order or none at all; an empty vector later tells
    // SaveResultTable that there are no keys.
    if (m_results->HasKeys()) {
        keys.reserve(rows->size());
        for (const ResultRow& row : *rows)
            keys.emplace_back(m_results->KeyOf(row.Number));
    }
    StartSave(
        int64_t(rows->size()),
        [path, rows, figures, keys = std::move(keys), csv](SaveProgress&) {
            // Rows are built one at a time as the writer asks for them. The index i is used for
            // rows, figures and keys alike, so figures must be empty or hold one entry per row.
            // Without figures the uniqueness is passed as nullopt, not as 0.
            const WriteStatus written = SaveResultTable(
                path, csv ? TableFormat::Csv : TableFormat::Json, rows->size(),
                [&](size_t i) {
                    const ResultRow& row = (*rows)[i];
                    return ResultTableRow{
                        row.Number, row.Length,
                        figures.empty() ? std::nullopt : std::optional<int>(figures[i].Uniqueness),
                        row.Content, keys.empty() ? TextView() : TextView(keys[i])};
                },
                !keys.empty());
            // ReportSave shows the first of these as information and the second as a warning.
            return written ? Ids::kResultsSaved : Ids::kResultsNotSaved;
        },
        [this](const SaveOutcome& outcome) { ReportSave(outcome); });
}

void CMainFrame::EstimateTemplateUniqueness() {
    if (IsWorkerRunning())
        return;
    // Filled by the template check and then moved to the worker; a failed check ends the command
    // before anything starts.
    Text processed;
    if (!RunTemplateCheck(true, &processed))
        return;
    // Must come before the settings are copied below, or the estimate would miss what the controls
    // now show.
    ReadControlsIntoState();
    if (!m_uniquenessRunner)
        m_uniquenessRunner = std::make_unique<TaskRunner>(m_workerRunning, m_taskProgress);
    TaskRunner* runner = m_uniquenessRunner.get();
    // The worker and the closing message each get a copy of these settings, so the message quotes
    // the values the estimate was made with, even if the project changes meanwhile.
    const GenerationSettings settings = m_project.State().Settings;
    struct EstimateParams {
        Text Processed;
        GenerationSettings Settings;
    };
    const bool started = runner->Start<EstimateParams, UniquenessEstimate>(
        [runner](EstimateParams p, const TaskControl& control) {
            runner->BeginShownTask(Ids::kTaskEstimating, int64_t(kDefaultEstimateSamples) * 2);
            UniquenessEstimate estimate = EstimateUniquenessOfProcessed(
                p.Processed, p.Settings, kDefaultEstimateSamples, control);
            runner->EndShownTask();
            return estimate;
        },
        EstimateParams{std::move(processed), settings},
        [this, settings](UniquenessEstimate estimate) {
            UpdateCommandStates();
            RefreshStatus();
            // An estimate without variants is warned about first, even a cancelled one. A
            // cancelled estimate that has variants shows no message, but the signal and
            // OnTaskEnded below still follow.
            if (estimate.VariantCount < 1) {
                ShowWarning(this, UiString(Ids::kPreviewEmpty));
            } else if (!estimate.Cancelled) {
                const SimilarityOptions& similarity = settings.DeletingSimilarVersionsOptions;
                // Rounds halves up and writes no exponent: 12.5 becomes "13".
                const auto whole = [](double value) {
                    return QString::number(std::floor(value + 0.5), 'f', 0);
                };
                // One holder for each of the eight arguments, kept until FormatString has
                // returned. The number of texts occurs twice in the message and so takes two of
                // them, held[1] and held[7].
                std::array<Text, 8> held;
                const Text message = FormatString(
                    LoadString(Ids::kEstimateMessage),
                    {View(QString::number(estimate.Samples), held[0]),
                     View(whole(estimate.Texts), held[1]),
                     View(QString::number(similarity.ShingleLength), held[2]),
                     View(Decimal(estimate.MeanUniqueness), held[3]),
                     View(Decimal(estimate.LowestUniqueness), held[4]),
                     View(QString::number(similarity.AllowedPercentOfSimilarity), held[5]),
                     View(whole(estimate.Passing), held[6]), View(whole(estimate.Texts), held[7])});
                ShowInformation(this, ToQString(message));
            }
            emit estimateFinished();
            OnTaskEnded();
        });
    // Brings the commands in line with the running task; the callback above does it again at the
    // end.
    if (started)
        UpdateCommandStates();
}
