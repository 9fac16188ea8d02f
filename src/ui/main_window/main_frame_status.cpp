// The status bar: four panes (caret position, variant count, generated
// count, task) whose widths follow the bar's width, and the progress bar
// placed inside it to their right.

#include "ui/kit/message_box.h"
#include "ui/kit/task_progress.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/main_frame.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>
#include <tuple>

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    for (size_t i = 0; i < m_panes.size(); ++i) {
        m_panes[i] = new QLabel(bar);
        m_panes[i]->setTextFormat(Qt::PlainText);
        bar->addWidget(m_panes[i]);
    }
    // Notes that outlast a run, such as an auto-save written as UTF-8.
    m_notice = new QLabel(bar);
    m_notice->setTextFormat(Qt::PlainText);
    bar->addPermanentWidget(m_notice);
    m_progressBar = new QProgressBar(bar);
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    m_taskProgress = new TaskProgress(m_progressBar, this);
    connect(m_taskProgress, &TaskProgress::statusChanged, this, &CMainFrame::RefreshStatus);
    bar->installEventFilter(this);
    LayoutStatusBar();
}

void CMainFrame::LayoutStatusBar() {
    // The panes take a tenth, a quarter, a quarter and a tenth of the bar;
    // a pane whose text needs more room is widened rather than cut, and the
    // progress bar then moves to the right with it.
    const int w = statusBar()->width();
    const int shares[] = {w / 10, w / 4, w / 4, w / 10};
    int panesEnd = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        QLabel* pane = m_panes[i];
        const int needed = pane->fontMetrics().horizontalAdvance(pane->text()) + 8;
        const int width = std::max(shares[i], needed);
        if (pane->width() != width - 4)
            pane->setFixedWidth(std::max(0, width - 4));
        panesEnd += width;
    }
    const int barLeft = std::max(int(0.7 * w), panesEnd) + 40;
    const int barWidth = std::max(0, std::min(int(0.3 * w) - 60, w - barLeft - 20));
    m_progressBar->setGeometry(barLeft, 2, barWidth, 16);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statusBar() && event->type() == QEvent::Resize)
        LayoutStatusBar();
    return QMainWindow::eventFilter(watched, event);
}

QString CMainFrame::NoticeText() const {
    return m_notice->text();
}

QString CMainFrame::PaneText(Pane pane) const {
    return m_panes[size_t(pane)]->text();
}

void CMainFrame::RefreshStatus() {
    const Page page = CurrentPage();
    QString position;
    if (page == TemplatePage)
        position = FormatNumber(UiString(Ids::kPositionFormat), m_editor->CaretPosition());
    m_panes[PositionPane]->setText(position);

    QString count;
    QString generated;
    if (page == ResultsPage)
        std::tie(count, generated) = JobStatusTexts();
    m_panes[VariantCountPane]->setText(count);
    m_panes[GeneratedPane]->setText(generated);
    // While no task runs, the pane tells how the last save ended when it
    // was stopped.
    const QString task = m_taskProgress->TaskText();
    m_panes[TaskPane]->setText(task.isEmpty() ? m_taskNote : task);
    LayoutStatusBar();
}
