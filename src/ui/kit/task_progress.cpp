#include "ui/kit/task_progress.h"

#include "ui/kit/ui_strings.h"

#include <QProgressBar>
#include <algorithm>

TaskProgress::TaskProgress(QProgressBar* bar, QObject* parent) : QObject(parent), m_bar(bar) {}

bool TaskProgress::BeginTask(int taskStringId, long long range) {
    if (m_taskStringId != 0)
        return false;
    m_taskStringId = taskStringId;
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
    if (m_bar->value() != position)
        m_bar->setValue(position);
}

QString TaskProgress::TaskText() const {
    return m_taskStringId == 0 ? QString() : UiString(m_taskStringId);
}
