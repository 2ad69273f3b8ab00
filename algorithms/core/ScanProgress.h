#pragma once
// Internal: the progress line of a scan of many small independent items
// (the windows of a moving-window scan) on the library's threads. The pulse
// carries the count of finished items between the records; each item's
// check point holds a pause and sees a stop; the last record gives the full
// count. Without a control the scan runs unchecked and reports nothing.

#include "Progress.h"
#include "ProgressPulse.h"

#include <mutex>
#include <optional>
#include <string>

namespace VLT {
namespace detail {

class ScanProgress
{
public:
    // titleKey goes through the language catalogue.
    ScanProgress(const char* titleKey, int total, const VLT_VeltraneDLL_Control_Data* control,
                 ProgressCallback callback, void* user);

    // Before an item: waits while paused; true once the run is to stop.
    bool stop();
    // After an item, whatever its outcome. Safe from any thread.
    void itemDone();
    // The record of the whole count, once every item is done.
    void finish();

private:
    const std::string m_title;
    const int m_total;
    const VLT_VeltraneDLL_Control_Data* m_control;
    std::optional<ProgressPulse> m_pulse;
    std::mutex m_count;   // the counts reach the pulse in order
    int m_done = 0;
};

} // namespace detail
} // namespace VLT
