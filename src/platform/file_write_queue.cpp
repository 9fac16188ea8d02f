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
        std::lock_guard lock(m_errorMutex);
        if (m_firstWriteError == 0)
            m_firstWriteError = written.error;
    }
}

void FileWriteQueue::Write(std::string path, std::string bytes) {
    if (!m_writerStarted) {
        WriteOne({std::move(path), std::move(bytes)});
        return;
    }
    const uint64_t weight = bytes.size();
    m_files.Put({std::move(path), std::move(bytes)}, weight);
}

void FileWriteQueue::WriterLoop() {
    QueuedFile file;
    while (m_files.Take(file)) {
        WriteOne(file);
        // With nothing waiting, the files written so far are put in place
        // now, so that little is left to commit when the caller finishes.
        if (m_batch.PendingCount() >= kCommitWhenIdle && m_files.Empty())
            m_batch.CommitPending();
    }
}

WriteStatus FileWriteQueue::Finish() {
    if (m_writer.Joinable()) {
        m_files.EndPuts();
        m_writer.Join(); // the writer empties the queue before it ends
    }
    if (!m_finished) {
        m_finished = true;
        m_committed = m_batch.Finish();
    }
    return m_committed;
}

int FileWriteQueue::FirstWriteError() const {
    std::lock_guard lock(m_errorMutex);
    return m_firstWriteError;
}

int64_t FileWriteQueue::Placed() const {
    return m_batch.Placed();
}

int64_t FileWriteQueue::Failed() const {
    return m_batch.Failed();
}
