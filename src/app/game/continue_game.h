#pragma once
// `morvath --continue`: once loading is over, skips the title screens and continues the
// saved game of the data folder. Without one that may be continued it says why in one
// line on standard error and the title screens stay.
void continueFromCommandLine();
