#include "WaitPolicy.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace VLT {

void passiveOpenMPWait(char** argv)
{
    if (std::getenv("OMP_WAIT_POLICY") != nullptr || argv == nullptr || argv[0] == nullptr)
        return;
    if (setenv("OMP_WAIT_POLICY", "PASSIVE", 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Only reached when the restart failed.
}

bool openMPWaitIsPassive()
{
    const char* policy = std::getenv("OMP_WAIT_POLICY");
    return policy != nullptr && strcasecmp(policy, "PASSIVE") == 0;
}

} // namespace VLT
