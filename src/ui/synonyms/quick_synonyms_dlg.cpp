/*
 * Loads the synonym dictionaries in a task while a small modal window shows progress. Showing the
 * window starts the task, progress reports move the bar, and the task's end records the result and
 * closes the window, which ends the caller's exec().
 */
#include "ui/synonyms/quick_synonyms_dlg.h"

#include "ui/kit/dialog_look.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

CQuickSynonymsDlg::CQuickSynonymsDlg(const QString& text, long long range, DictionaryLoadJob job,
                                     SynonymStore& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_job(std::move(job)), m_store(store) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_text = MakePlainLabel(text, this);
    m_bar = new QProgressBar(this);
    // The bar takes an int, so a range of 3,000,000,000 becomes INT_MAX and a negative one 0; Qt
    // draws a 0 to 0 bar as busy.
    m_bar->setRange(0, static_cast<int>(std::clamp(range, 0LL, static_cast<long long>(INT_MAX))));
    m_bar->setValue(0);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setFixedWidth(320);
}

CQuickSynonymsDlg::~CQuickSynonymsDlg() {
    m_tasks.Abandon();
}

void CQuickSynonymsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A second show event must not start the load again.
    if (m_started)
        return;
    m_started = true;
    SynonymStore* store = &m_store;
    m_tasks.Start<DictionaryLoadJob, int>(
        [store](DictionaryLoadJob job, const TaskControl& control) {
            return LoadDictionaries(*store, job, control);
        },
        m_job, [this](int result) { OnLoaded(result); },
        [this](int64_t lines, int64_t) {
            m_bar->setValue(static_cast<int>(std::min<int64_t>(lines, m_bar->maximum())));
        });
}

void CQuickSynonymsDlg::OnLoaded(int result) {
    m_result = result;
    QDialog::accept();
}

void CQuickSynonymsDlg::reject() {
    // Escape and the close button are ignored while the load runs.
    if (m_tasks.IsActive())
        return;
    QDialog::reject();
}
