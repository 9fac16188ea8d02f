#pragma once
// "Проверка текстов на уникальность": checks a folder of text files for
// duplicates and copies the unique ones into another folder. The check runs
// on a worker thread of its own at the lowest priority while the window shows
// " processed / total " and a progress bar; "Стоп", "Закрыть", Escape and the
// close box stop it and wait for the file in hand. The method and the two
// numbers are the main window's "Texts deleting settings": shown on opening,
// stored when a run starts.

#include "ui/kit/stored_settings.h"

#include <QDialog>
#include <atomic>
#include <cstdint>
#include <thread>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class CTextRemoverDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CTextRemoverDlg)

public:
    CTextRemoverDlg(SimilarityOptions& settings, QWidget* parent = nullptr);
    ~CTextRemoverDlg() override;

    bool IsRunning() const { return m_worker.joinable(); }

    QLineEdit* SourceEdit() const { return m_source; }
    QLineEdit* DestinationEdit() const { return m_destination; }
    QRadioButton* ExactButton() const { return m_exact; }
    QRadioButton* ShinglesButton() const { return m_shingles; }
    QLineEdit* ShingleLengthEdit() const { return m_shingleLength; }
    QLineEdit* PercentEdit() const { return m_percent; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QLabel* StatusLabel() const { return m_status; }
    QPushButton* StartButton() const { return m_start; }
    QPushButton* CloseButton() const { return m_close; }

    // Escape, the close box and "Закрыть": stop a running check, then close.
    void reject() override;

signals:
    // The status text showed a new count.
    void progressShown(qint64 processed, qint64 total);
    // A run ended (all files done, or stopped) and the window is idle again.
    void checkFinished();

private:
    void LoadSettings();
    void StoreSettings();
    void ApplyEnablingRules();
    void BrowseFolder(QLineEdit* edit, const QString& title);
    void OnStartStop();
    void Start();
    void StopAndWait();
    void ShowProgress();
    void OnFinished(int64_t unreadable, int64_t writeFailures);
    void RestoreIdle();

    SimilarityOptions& m_settings;
    QLineEdit* m_source;
    QLineEdit* m_destination;
    QRadioButton* m_exact;
    QRadioButton* m_shingles;
    QLineEdit* m_shingleLength;
    QLineEdit* m_percent;
    QProgressBar* m_progress;
    QLabel* m_status;
    QPushButton* m_start;
    QPushButton* m_close;

    // Shared with the worker. Progress is coalesced: at most one report
    // waits in the queue and shows the latest count when it runs.
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<int64_t> m_processed{0};
    std::atomic<int64_t> m_total{0};
    std::atomic<bool> m_progressQueued{false};
    // Numbers the runs, so that a report queued by a run that was stopped
    // and waited for is not taken for one of the next run.
    uint64_t m_run = 0;
};
