#include "platform/file_write_queue.h"

FileWriteQueue::FileWriteQueue() {
    // Without a writer thread, Write writes on the caller's thread.
    m_writerStarted = m_writer.Start([this] { WriterLoop(); }, ThreadPriority::Inherited,
                                     WhenNoThread::Refuse) == TaskStart::OnThread;
}

FileWriteQueue::~FileWriteQueue() {
    Finish();
}

void FileWriteQueue::WriteOne(const QueuedFile& file) {
    const WriteStatus written = m_batch.Write(file.path, file.bytes);
    if (!written) {
        std::lock_guard lock(m_mutex);
        if (m_firstWriteError == 0)
            m_firstWriteError = written.error;
    }
}

// A full queue takes new files again once a quarter of it is free, so that
// the two threads do not wake each other for every file.
bool FileWriteQueue::HasRoomToResume() const {
    return m_files.size() <= kMaxQueuedFiles * 3 / 4 && m_queuedBytes <= kMaxQueuedBytes * 3 / 4;
}

void FileWriteQueue::Write(std::string path, std::string bytes) {
    if (!m_writerStarted) {
        WriteOne({std::move(path), std::move(bytes)});
        return;
    }
    std::unique_lock lock(m_mutex);
    if (m_files.size() >= kMaxQueuedFiles || m_queuedBytes >= kMaxQueuedBytes) {
        m_callerWaits = true;
        m_drained.wait(lock, [&] { return HasRoomToResume(); });
        m_callerWaits = false;
    }
    m_queuedBytes += bytes.size();
    m_files.push_back({std::move(path), std::move(bytes)});
    if (m_files.size() == 1)
        m_queued.notify_one();
}

void FileWriteQueue::WriterLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [&] { return !m_files.empty() || m_closing; });
        if (m_files.empty())
            return;
        QueuedFile file = std::move(m_files.front());
        m_files.pop_front();
        m_queuedBytes -= file.bytes.size();
        if (m_callerWaits && HasRoomToResume())
            m_drained.notify_one();
        lock.unlock();
        WriteOne(file);
        // With nothing waiting, the files written so far are put in place
        // now, so that little is left to commit when the caller finishes.
        lock.lock();
        if (m_files.empty() && m_batch.PendingCount() >= kCommitWhenIdle) {
            lock.unlock();
            m_batch.CommitPending();
            lock.lock();
        }
    }
}

WriteStatus FileWriteQueue::Finish() {
    if (m_writer.Joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
            m_queued.notify_one();
        }
        m_writer.Join(); // the writer empties the queue before it ends
    }
    if (!m_finished) {
        m_finished = true;
        m_committed = m_batch.Finish();
    }
    return m_committed;
}

int FileWriteQueue::FirstWriteError() const {
    std::lock_guard lock(m_mutex);
    return m_firstWriteError;
}

int64_t FileWriteQueue::Placed() const {
    return m_batch.Placed();
}

int64_t FileWriteQueue::Failed() const {
    return m_batch.Failed();
}
