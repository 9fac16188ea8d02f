// Generation from the window: the Generate and Stop commands, the syntax
// check, and the status texts of the job.

#include "ui/main_frame.h"

bool CMainFrame::IsWorkerRunning() const {
    return false;
}

void CMainFrame::StartGeneration() {}

void CMainFrame::StopGeneration() {}

void CMainFrame::CheckSyntax() {}

bool CMainFrame::RunTemplateCheck(bool, Text*) {
    return false;
}

bool CMainFrame::CheckLengthLimitsOnStrip() {
    return true;
}

void CMainFrame::WaitForWorker() {}

std::pair<QString, QString> CMainFrame::JobStatusTexts() const {
    return {};
}
