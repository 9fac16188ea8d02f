// The status bar: four panes (caret position, variant count, generated
// count, task) whose widths follow the bar's width, the note of the last
// task at the right end, and the progress bar placed inside it to the
// panes' right.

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
    // Notes that outlast a task (an auto-save written as UTF-8, a stopped
    // save) take the room left at the right end. A note too long for it is
    // cut with "…"; its tooltip and a click show it in full.
    m_notice = new QLabel(bar);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_notice->setMinimumWidth(0);
    m_notice->installEventFilter(this);
    bar->addPermanentWidget(m_notice, 1);
    m_progressBar = new QProgressBar(bar);
    m_progressBar->setTextVisible(false);
    m_progressBar->hide();
    m_taskProgress = new TaskProgress(m_progressBar, this);
    connect(m_taskProgress, &TaskProgress::statusChanged, this, &CMainFrame::RefreshStatus);
    bar->installEventFilter(this);
    LayoutStatusBar();
}

void CMainFrame::LayoutStatusBar() {
    // The panes take a tenth, a quarter, a quarter and a tenth of the bar
    // when their texts fit; a pane whose text needs more room is widened
    // rather than cut. When the shares and the texts together need more
    // than the bar has, each pane takes only what its text needs, so that
    // no pane covers the next. The progress bar stands to their right.
    const int w = statusBar()->width();
    const int shares[] = {w / 10, w / 4, w / 4, w / 10};
    std::array<int, 4> needed{};
    int sharedTotal = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const QLabel* pane = m_panes[i];
        needed[i] =
            pane->text().isEmpty() ? 8 : pane->fontMetrics().horizontalAdvance(pane->text()) + 12;
        sharedTotal += std::max(shares[i], needed[i]);
    }
    const bool roomForShares = sharedTotal <= w - 40;
    int panesEnd = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        const int width = roomForShares ? std::max(shares[i], needed[i]) : needed[i];
        if (m_panes[i]->width() != width - 4)
            m_panes[i]->setFixedWidth(std::max(0, width - 4));
        panesEnd += width;
    }
    const int barLeft = std::max(int(0.7 * w), panesEnd) + 40;
    const int barWidth = std::max(0, std::min(int(0.3 * w) - 60, w - barLeft - 20));
    m_progressBar->setGeometry(barLeft, 2, barWidth, 16);
    ShowNote();
}

void CMainFrame::ShowNote() {
    // The progress bar stands where the note would be; a note waits while
    // a task runs.
    const bool shown = !m_note.isEmpty() && m_progressBar->isHidden();
    const QString elided =
        m_notice->fontMetrics().elidedText(m_note, Qt::ElideRight, m_notice->width());
    if (m_notice->text() != (shown ? elided : QString()))
        m_notice->setText(shown ? elided : QString());
    m_notice->setToolTip(shown ? m_note : QString());
    m_notice->setCursor(shown && elided != m_note ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CMainFrame::SetNote(const QString& note) {
    m_note = note;
    ShowNote();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == statusBar() && event->type() == QEvent::Resize)
        LayoutStatusBar();
    if (watched == m_notice) {
        if (event->type() == QEvent::Resize)
            ShowNote();
        else if (event->type() == QEvent::MouseButtonRelease && !m_note.isEmpty())
            ShowInformation(this, m_note);
    }
    return QMainWindow::eventFilter(watched, event);
}

QString CMainFrame::NoticeText() const {
    return m_note;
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
    // The current task, or nothing.
    m_panes[TaskPane]->setText(m_taskProgress->TaskText());
    LayoutStatusBar();
}
