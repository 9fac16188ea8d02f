#pragma once
// The live preview under the template editor: the variant count of the
// template and one variant drawn at random with the current autocorrection
// and link settings, or the checker's message when the template has a fault.
//
// Every edit restarts a 300 ms timer; when it fires, the template and the
// settings are read once and the preview is computed as a task on the pane's
// TaskRunner. One computation runs at a time: an edit while one
// runs tells it to give up, and the newest request starts when it has ended.
// A result that is no longer the newest is dropped, never shown. Typing
// costs no more than restarting the timer. User-interface thread only.

#include "generation/template_preview.h"
#include "platform/text.h"
#include "records/generation_settings.h"
#include "ui/kit/task_runner.h"

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CTemplatePreviewPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CTemplatePreviewPane)

public:
    static constexpr int kDelayMs = 300;

    // What a preview is computed from: the template as typed and the
    // settings in force, read on the user-interface thread when it is due.
    struct Snapshot {
        Text TemplateText;
        GenerationSettings Settings;
        std::string TemplateFolder; // where relative includes are looked up first
        // The first row of an attached data table as variables: the count
        // and the sample are that row's.
        std::optional<VariableTable> Columns;
        Text TableName; // the table file's name, said with the count
    };
    using SnapshotReader = std::function<Snapshot()>;

    explicit CTemplatePreviewPane(SnapshotReader reader, QWidget* parent = nullptr);
    ~CTemplatePreviewPane() override;

    // The template or the settings changed: the preview is refreshed once
    // no change has come for kDelayMs.
    void ScheduleRefresh();
    // "Другой пример": a new preview (a new sample) at once.
    void RefreshNow();

    bool IsComputing() const { return m_tasks.IsActive(); }
    bool IsRefreshPending() const { return m_timer.isActive(); }
    // Computations started, and results dropped because a newer request
    // came in while they ran.
    int ComputationsStarted() const { return m_started; }
    int ResultsDropped() const { return m_dropped; }

    QLabel* CountLabel() const { return m_count; }
    QLabel* FaultLabel() const { return m_fault; }
    QPlainTextEdit* SampleEdit() const { return m_sample; }
    QPushButton* AnotherSampleButton() const { return m_another; }

signals:
    // A preview was computed for the newest request and is shown.
    void previewShown();
    // The user asked to see the fault: select [start, end) in the editor.
    void faultActivated(int start, int end);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows m_countText in the count label, elided with "…" to its width.
    void ShowCountText();

    void StartComputation();
    void OnComputed(uint64_t request, const TemplatePreview& preview, const Text& tableName);
    void Show(const TemplatePreview& preview, const Text& tableName);

    SnapshotReader m_reader;
    QTimer m_timer;
    QLabel* m_count;
    QString m_countText; // the count's whole text (the label may show it elided)
    QLabel* m_fault;
    QPlainTextEdit* m_sample;
    QPushButton* m_another;

    TaskRunner m_tasks;
    uint64_t m_newest = 0;  // the number of the newest request
    bool m_waiting = false; // a request came while a computation ran
    int m_started = 0;
    int m_dropped = 0;
    int m_faultStart = -1;
    int m_faultEnd = -1;
};
