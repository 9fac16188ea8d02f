#pragma once
// A FileWriteBatch on a thread of its own: the caller hands over whole files
// and goes on while a writer thread puts them on disk, in the order given,
// with the batch's guarantees (each file complete before it is renamed into
// place, a handful of syncs for the lot). The folder check uses it so that
// deciding which files to copy and writing the copies share the two cores.
//
// At most kMaxQueuedFiles files or kMaxQueuedBytes bytes wait; Write blocks
// beyond that. When no thread can be started, Write writes at once.

#include "platform/bounded_queue.h"
#include "platform/file_writer.h"
#include "platform/task.h"

#include <cstdint>
#include <mutex>
#include <string>

class FileWriteQueue {
public:
    FileWriteQueue();
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;
    ~FileWriteQueue();

    void Write(std::string path, std::string bytes);

    // Waits until every file handed over is written and committed; returns
    // the first fault met while committing, or success. After it, the
    // counts below are final.
    WriteStatus Finish();

    // The fault of the first file that could not be written (0 when none),
    // and the files in place and failed, as FileWriteBatch counts them.
    int FirstWriteError() const;
    int64_t Placed() const;
    int64_t Failed() const;
    // The first failed files with their faults (FileWriteBatch::Faults);
    // complete once Finish has returned.
    const std::vector<FileFault>& Faults() const { return m_batch.Faults(); }

    static constexpr size_t kMaxQueuedFiles = 256;
    // Written files put in place whenever the queue runs empty with this
    // many waiting for a commit.
    static constexpr size_t kCommitWhenIdle = 256;
    static constexpr uint64_t kMaxQueuedBytes = uint64_t{16} << 20;

private:
    struct QueuedFile {
        std::string path;
        std::string bytes;
    };
    void WriteOne(const QueuedFile& file);
    void WriterLoop();

    FileWriteBatch m_batch; // used by the writer thread only, until Finish
    BoundedQueue<QueuedFile> m_files{kMaxQueuedFiles, kMaxQueuedBytes};
    mutable std::mutex m_errorMutex;
    int m_firstWriteError = 0;
    bool m_finished = false;
    WriteStatus m_committed;
    TaskThread m_writer;
    bool m_writerStarted = false;
};
