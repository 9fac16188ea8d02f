/*
 * Shows the variant count and a random sample of a template, or the checker's message if it has a
 * fault. A request, delayed by the timer or immediate, takes a new number in m_newest and tells a
 * running computation to stop. StartComputation reads a snapshot through the reader and hands it
 * to the task runner, and OnComputed compares the number it was started with against m_newest
 * before Show touches the widgets. A request that comes while a task runs only sets m_waiting, and
 * OnComputed then starts the next one.
 */
#include "ui/editor/template_preview_pane.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTemplatePreviewPane::CTemplatePreviewPane(SnapshotReader reader, QWidget* parent)
    : QWidget(parent), m_reader(std::move(reader)) {
    m_count = MakePlainLabel(QString(), this);
    m_count->setTextFormat(Qt::PlainText);
    // The count takes the room there is and never widens the window (a
    // table's name can be long).
    m_count->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // An ignored size policy alone would let the label shrink to nothing, so room for a long count
    // is kept.
    m_count->setMinimumWidth(
        m_count->fontMetrics().horizontalAdvance(QStringLiteral("Вариантов: 10 000 000 000")));
    m_fault = new QLabel(this);
    m_fault->setTextFormat(Qt::RichText);
    m_fault->setWordWrap(true);
    m_fault->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_fault->hide();
    m_another = new QPushButton(UiString(Ids::kPreviewAnother), this);
    // In a dialog, Enter would otherwise press this button when it has the focus.
    m_another->setAutoDefault(false);
    m_sample = new QPlainTextEdit(this);
    m_sample->setReadOnly(true);
    m_sample->setTabChangesFocus(true);
    // Five lines at most, three at least: on a small window the editor keeps
    // the room, the sample scrolls.
    const int line = m_sample->fontMetrics().lineSpacing();
    m_sample->setMaximumHeight(line * 5 + 12);
    m_sample->setMinimumHeight(line * 3 + 12);

    auto* top = new QHBoxLayout;
    top->addWidget(m_count, 1);
    top->addWidget(m_fault, 1);
    top->addWidget(m_another);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_sample);

    m_timer.setSingleShot(true);
    m_timer.setInterval(kDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &CTemplatePreviewPane::StartComputation);
    connect(m_another, &QPushButton::clicked, this, &CTemplatePreviewPane::RefreshNow);
    // The positions are read at the click, so this one connection serves whichever fault Show
    // stored last.
    connect(m_fault, &QLabel::linkActivated, this,
            [this] { emit faultActivated(m_faultStart, m_faultEnd); });
}

void CTemplatePreviewPane::ShowCountText() {
    // A long table name is cut with "…" at the label's edge, the count first;
    // the whole text is the tooltip then.
    const QString shown =
        m_count->fontMetrics().elidedText(m_countText, Qt::ElideRight, m_count->width());
    m_count->setText(shown);
    m_count->setToolTip(shown == m_countText ? QString() : m_countText);
}

void CTemplatePreviewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // An empty count text means that nothing is shown yet or that a fault took the label's place,
    // so there is nothing to elide again.
    if (!m_countText.isEmpty() && m_count->isVisible())
        ShowCountText();
}

CTemplatePreviewPane::~CTemplatePreviewPane() {
    // Reports still queued for the pane are dropped with it.
    m_tasks.Abandon();
}

void CTemplatePreviewPane::ScheduleRefresh() {
    // Raising the number at once, not when the timer fires, makes a result that arrives during the
    // delay count as outdated.
    ++m_newest;
    m_tasks.RequestStop(); // a computation under way is outdated now
    m_timer.start();
}

void CTemplatePreviewPane::RefreshNow() {
    ++m_newest;
    m_tasks.RequestStop();
    // A delay still running would otherwise start a second computation for the same state.
    m_timer.stop();
    StartComputation();
}

void CTemplatePreviewPane::StartComputation() {
    if (IsComputing()) {
        m_waiting = true; // started when the running one ends
        return;
    }
    m_waiting = false;
    // Only a pane without a count says that it is computing; otherwise the previous count stays
    // until the new result replaces it.
    if (m_countText.isEmpty()) {
        m_countText = UiString(Ids::kPreviewComputing);
        ShowCountText();
    }
    // The number is fixed here, so a request made while the task runs leaves this one unequal to
    // m_newest.
    const uint64_t request = m_newest;
    ++m_started;
    Snapshot now = m_reader();
    // With a data table the count is its first row's, and says so.
    Text tableName = now.Columns ? now.TableName : Text();
    m_tasks.Start<Snapshot, TemplatePreview>(
        [](Snapshot snapshot, const TaskControl& control) {
            // The task works on its own moved snapshot, so it reads neither the editor nor the
            // pane.
            return ComputeTemplatePreview(snapshot.TemplateText, snapshot.Settings, control.Stop,
                                          snapshot.TemplateFolder,
                                          snapshot.Columns ? &*snapshot.Columns : nullptr);
        },
        std::move(now),
        [this, request, tableName = std::move(tableName)](const TemplatePreview& preview) {
            OnComputed(request, preview, tableName);
        });
}

void CTemplatePreviewPane::OnComputed(uint64_t request, const TemplatePreview& preview,
                                      const Text& tableName) {
    if (request != m_newest || preview.Cancelled) {
        ++m_dropped;
    } else {
        Show(preview, tableName);
        emit previewShown();
    }
    // With the timer running, the waiting request is left to the timeout, so a burst of typing
    // still ends in one computation.
    if (m_waiting && !m_timer.isActive())
        StartComputation();
}

void CTemplatePreviewPane::Show(const TemplatePreview& preview, const Text& tableName) {
    if (!preview.Check.Passed()) {
        m_faultStart = preview.Check.selectionStart;
        m_faultEnd = preview.Check.selectionEnd;
        // The label shows rich text, so the message is escaped before the line breaks and the link
        // are added as markup.
        QString text = ToQString(preview.Check.message).toHtmlEscaped();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        if (preview.Check.HasSelection())
            text += QStringLiteral(" <a href=\"#fault\">") + UiString(Ids::kPreviewShowFault) +
                    QStringLiteral("</a>");
        m_fault->setText(text);
        m_fault->show();
        // Clearing the stored text also makes the next StartComputation put up the computing text.
        m_countText.clear();
        m_count->clear();
        m_count->hide();
        m_sample->clear();
        return;
    }
    m_fault->hide();
    m_fault->clear();
    m_count->show();
    const Text count = PreviewCountText(std::max(preview.Count, 0.0));
    m_countText = tableName.empty()
                      ? FormatText(UiString(Ids::kPreviewCount), ToQString(count))
                      : ToQString(FormatString(LoadString(Ids::kPreviewTableCount),
                                               {TextView(count), TextView(tableName)}));
    ShowCountText();
    QString sample = ToQString(preview.Sample);
    sample.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty sample with a count of at least 1 is a real, empty variant and is shown as such;
    // the notice is for a count below 1.
    m_sample->setPlainText(sample.isEmpty() && preview.Count < 1 ? UiString(Ids::kPreviewEmpty)
                                                                 : sample);
}
