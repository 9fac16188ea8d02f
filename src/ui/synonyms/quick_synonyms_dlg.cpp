#include "ui/synonyms/quick_synonyms_dlg.h"

#include "ui/kit/dialog_look.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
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
    m_bar->setRange(0, static_cast<int>(std::clamp(range, 0LL, static_cast<long long>(INT_MAX))));
    m_bar->setValue(0);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    setFixedWidth(320);
    m_timer = new QTimer(this);
    m_timer->setInterval(30);
    connect(m_timer, &QTimer::timeout, this, &CQuickSynonymsDlg::Poll);
}

CQuickSynonymsDlg::~CQuickSynonymsDlg() {
    if (m_worker.joinable())
        m_worker.join();
}

void CQuickSynonymsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_job.onLineRead = [this] { m_lines.fetch_add(1, std::memory_order_relaxed); };
    m_worker = std::thread([this] {
        m_result = LoadDictionaries(m_store, m_job);
        m_done.store(true);
    });
    m_timer->start();
}

void CQuickSynonymsDlg::Poll() {
    m_bar->setValue(static_cast<int>(std::min<long long>(m_lines.load(), m_bar->maximum())));
    if (!m_done.load())
        return;
    m_timer->stop();
    m_worker.join();
    QDialog::accept();
}

void CQuickSynonymsDlg::reject() {
    // Escape and the close button are ignored while the worker runs.
    if (m_started && !m_done.load())
        return;
    QDialog::reject();
}
