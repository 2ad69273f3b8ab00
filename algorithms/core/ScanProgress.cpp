#include "ScanProgress.h"

#include "VeltraneDllLanguage.h"

namespace VLT {
namespace detail {

ScanProgress::ScanProgress(const char* titleKey, int total, const VLT_VeltraneDLL_Control_Data* control,
                           ProgressCallback callback, void* user)
    : m_title(VeltraneDllLanguage::Instance()->getString(titleKey)), m_total(total), m_control(control)
{
    // A scan says nothing of its own until it ends, however small its data:
    // the pulse is its line.
    if (control)
        m_pulse.emplace(m_title, total, *control, callback, user, true);
}

bool ScanProgress::stop()
{
    return m_pulse && m_pulse->check();
}

void ScanProgress::itemDone()
{
    if (!m_pulse)
        return;
    std::lock_guard<std::mutex> g(m_count);
    m_pulse->finished(++m_done);
}

void ScanProgress::finish()
{
    if (!m_pulse)
        return;
    Gfun::ReportStepMsg(m_total, m_total, m_title, true, *gMsgDataPool.getNextOne(), *m_control,
                        m_pulse->callback(), m_pulse->user());
}

} // namespace detail
} // namespace VLT
