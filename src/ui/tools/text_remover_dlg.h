#pragma once
// "Проверка текстов на уникальность": checks a folder of text files for
// duplicates and copies the unique ones into another folder. The check runs
// as a task on the dialog's own TaskRunner while the window shows
// " processed / total " and a progress bar; "Стоп", "Закрыть", Escape and the
// close box stop it and wait for the file in hand. The method and the two
// numbers are the main window's "Texts deleting settings": shown on opening,
// stored when a run starts.

#include "ui/kit/similarity_option_controls.h"
#include "ui/kit/stored_settings.h"
#include "ui/kit/task_runner.h"

#include <QDialog>
#include <cstdint>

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

    bool IsRunning() const { return m_tasks.IsActive(); }

    QLineEdit* SourceEdit() const { return m_source; }
    QLineEdit* DestinationEdit() const { return m_destination; }
    QRadioButton* ExactButton() const { return m_controls.Exact; }
    QRadioButton* ShinglesButton() const { return m_controls.Shingles; }
    QLineEdit* ShingleLengthEdit() const { return m_controls.ShingleLength; }
    QLineEdit* PercentEdit() const { return m_controls.Percent; }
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
    void BrowseFolder(QLineEdit* edit, const QString& title);
    void OnStartStop();
    void Start();
    void StopAndWait();
    void ShowProgress(int64_t processed, int64_t total);
    void OnFinished(int64_t unreadable, int64_t writeFailures);
    void RestoreIdle();

    SimilarityOptions& m_settings;
    QLineEdit* m_source;
    QLineEdit* m_destination;
    SimilarityOptionControls m_controls;
    QProgressBar* m_progress;
    QLabel* m_status;
    QPushButton* m_start;
    QPushButton* m_close;

    // Runs the check; its progress is coalesced, and a run that was stopped
    // and waited for shows nothing more.
    TaskRunner m_tasks;
};
