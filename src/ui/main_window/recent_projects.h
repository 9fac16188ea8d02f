#pragma once
// The recently opened projects of the File menu: the last eight project
// files opened or saved, newest first, each once. Kept in the settings store.

#include <QString>
#include <QStringList>

class RecentProjects {
public:
    static constexpr int kMaxCount = 8;

    const QStringList& Paths() const { return m_paths; }

    // Puts a project first (moving it up when it is listed already) and
    // drops the oldest beyond eight. Paths are kept absolute.
    void Add(const QString& path);
    void Remove(const QString& path);

    // The list in the settings store.
    void Read();
    void Write() const;

private:
    QStringList m_paths;
};
