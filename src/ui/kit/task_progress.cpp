/*
 * Drives the shared progress bar and the text beside it. A nonzero m_taskStringId marks the
 * display as taken, from a successful BeginTask until EndTask, and statusChanged tells listeners
 * to fetch TaskText again.
 */
#include "ui/kit/task_progress.h"

#include "resources/string_table.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"

#include <QProgressBar>
#include <algorithm>

TaskProgress::TaskProgress(QProgressBar* bar, QObject* parent) : QObject(parent), m_bar(bar) {}

bool TaskProgress::BeginTask(int taskStringId, long long range) {
    if (m_taskStringId != 0)
        return false;
    m_taskStringId = taskStringId;
    m_counting = UiString(taskStringId).contains(QStringLiteral("%ld"));
    m_range = range;
    // A range of 21474837 or more gets a bar of 0 to 10000, and the caller must scale its
    // positions to match. A negative range becomes 0.
    const int maximum = range >= kFoldedRangeFrom ? kFoldedRange : int(std::max(0LL, range));
    m_bar->setRange(0, maximum);
    m_bar->setValue(0);
    emit statusChanged();
    m_bar->show();
    return true;
}

void TaskProgress::EndTask() {
    m_taskStringId = 0;
    emit statusChanged();
    m_bar->setValue(0);
    m_bar->hide();
}

void TaskProgress::SetPosition(int position) {
    // A repeated position ends here, which spares the status text a rewrite.
    if (m_bar->value() == position)
        return;
    m_bar->setValue(position);
    if (m_counting)
        emit statusChanged();
}

QString TaskProgress::TaskText() const {
    if (m_taskStringId == 0)
        return {};
    if (!m_counting)
        return UiString(m_taskStringId);
    return ToQString(FormatString(LoadString(m_taskStringId),
                                  {static_cast<long long>(m_bar->value()), m_range}));
}
