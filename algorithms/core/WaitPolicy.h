#pragma once
// One wait policy for every OpenMP team of a process: passive, so that a
// team waiting between parallel loops sleeps instead of spinning on the cores
// that BLAS or the next team need. The OpenMP runtime reads the policy once,
// when it is loaded, so it has to be in the environment before the process
// starts.

#include "VeltraneDLL_global.h"

namespace VLT {

// Call first in main(). When OMP_WAIT_POLICY is unset, sets it to PASSIVE
// and starts the program anew with the same arguments; returns when the
// policy was already set by the caller's environment (kept as it is), or when
// the restart failed (the run then goes on under the runtime's default).
VELTRANEDLL_EXPORT void passiveOpenMPWait(char** argv);

// Whether the running process waits passively.
VELTRANEDLL_EXPORT bool openMPWaitIsPassive();

} // namespace VLT
