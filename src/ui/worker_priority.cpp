#include "ui/worker_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void LowerThisWorkerThreadsPriority() {
    // Linux takes a thread id for PRIO_PROCESS, so this affects this thread
    // only.
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, tid, 19);
}
