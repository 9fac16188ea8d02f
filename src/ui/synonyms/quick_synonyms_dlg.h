#pragma once
// The small modal window that shows the progress of a dictionary load while
// a worker thread runs it. The user cannot close it; the worker's end does.

#include "synonyms/dictionary_loading.h"

#include <QDialog>
#include <atomic>
#include <thread>

class QLabel;
class QProgressBar;
class QTimer;

class CQuickSynonymsDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CQuickSynonymsDlg)

public:
    // Runs `job` into `store` once shown; `range` is the number of lines.
    CQuickSynonymsDlg(const QString& text, long long range, DictionaryLoadJob job,
                      SynonymStore& store, QWidget* parent = nullptr);
    ~CQuickSynonymsDlg() override;

    // The load's result (0 or kLoadHadErrors) once the window has closed.
    int Result() const { return m_result; }
    QProgressBar* Bar() const { return m_bar; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Poll();

    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    QTimer* m_timer = nullptr;
    DictionaryLoadJob m_job;
    SynonymStore& m_store;
    std::thread m_worker;
    std::atomic<long long> m_lines{0};
    std::atomic<bool> m_done{false};
    int m_result = 0;
    bool m_started = false;
};
