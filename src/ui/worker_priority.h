#pragma once
// The window's worker threads yield to the user interface: each lowers its
// own priority to the weakest nice value when it starts.

void LowerThisWorkerThreadsPriority();
