/*
 * Keeps project paths newest first, without repeats and within kMaxCount. Add and Remove make a
 * path absolute before comparing, so a relative and an absolute spelling match. Changes stay in
 * memory until Write is called.
 */
#include "ui/main_window/recent_projects.h"

#include "ui/kit/stored_settings.h"

#include <QFileInfo>

namespace {

QString Absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

void RecentProjects::Add(const QString& path) {
    const QString absolute = Absolute(path);
    m_paths.removeAll(absolute);
    m_paths.prepend(absolute);
    while (m_paths.size() > kMaxCount)
        m_paths.removeLast();
}

void RecentProjects::Remove(const QString& path) {
    m_paths.removeAll(Absolute(path));
}

void RecentProjects::Read() {
    m_paths.clear();
    // Empty, repeated and surplus entries are skipped: ten different stored paths yield the first
    // eight.
    for (const QString& path : ReadRecentProjects())
        if (!path.isEmpty() && !m_paths.contains(path) && m_paths.size() < kMaxCount)
            m_paths.append(path);
}

void RecentProjects::Write() const {
    WriteRecentProjects(m_paths);
}
