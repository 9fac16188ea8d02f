#pragma once
// The small modal window that shows the progress of a dictionary load while
// the load runs as a task on the window's TaskRunner. The user cannot close
// it; the task's end does.

#include "synonyms/dictionary_loading.h"
#include "ui/kit/task_runner.h"

#include <QDialog>

class QLabel;
class QProgressBar;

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
    void OnLoaded(int result);

    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    DictionaryLoadJob m_job;
    SynonymStore& m_store;
    TaskRunner m_tasks;
    int m_result = 0;
    bool m_started = false;
};
