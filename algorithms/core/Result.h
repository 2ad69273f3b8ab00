#pragma once

namespace VLT {

// Outcome of every long-running computation of the library, carried as an int.
enum Result : int {
    Success = 0,
    Failed = -1,        // refused, or an error raised during the computation
    BadInput = -2,      // arguments out of range or sizes that do not agree
    Stopped = -3,       // the caller set the stop flag
    OutOfMemory = -4
};

} // namespace VLT
