#pragma once
// Worker threads yield to the window and to other programs.

// Gives the calling thread the weakest scheduling priority (nice 19); the
// other threads of the process keep theirs.
void LowerThisThreadsPriority();
