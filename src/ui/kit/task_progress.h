#pragma once
// The one progress display that every worker task uses: the progress bar in
// the status bar and the task text of the status bar's last pane. A task
// begins with its text and range and ends by emptying both. User-interface
// thread only; workers reach it through queued signals.

#include <QObject>

class QProgressBar;

class TaskProgress final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskProgress)

public:
    // Ranges from this value on are folded onto 0 … 10000.
    static constexpr long long kFoldedRangeFrom = 21474837;
    static constexpr int kFoldedRange = 10000;

    TaskProgress(QProgressBar* bar, QObject* parent = nullptr);

    // Shows the task named by string `taskStringId` with a bar from 0 to
    // `range`. Does nothing and returns false while another task is shown.
    bool BeginTask(int taskStringId, long long range);
    // Empties the task text, resets and hides the bar.
    void EndTask();
    void SetPosition(int position);

    int TaskStringId() const { return m_taskStringId; }
    // The task's text; a text that counts items ("строка %ld из %ld") shows
    // the position and the range, and changes with the position.
    QString TaskText() const;

signals:
    // The status panes should be rewritten.
    void statusChanged();

private:
    QProgressBar* m_bar;
    int m_taskStringId = 0;
    bool m_counting = false; // the text shows the position
    long long m_range = 0;
};
