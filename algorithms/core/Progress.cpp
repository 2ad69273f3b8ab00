#include "Progress.h"
#include "Result.h"
#include "StepRecord.h"
#include "VeltraneDllLanguage.h"

#include <armadillo>
#include <boost/thread/shared_mutex.hpp>
#include <omp.h>

#include <chrono>
#include <new>
#include <thread>

void VLT_VeltraneDLL_CallBackFun_Data::reset()
{
    total = 1;
    current = 0;
    replaceLast = false;
    title.clear();
    message.clear();
    matrices.clear();
    matrixCopies.clear();
}

void VLT_VeltraneDLL_CallBackFun_Data::takeCopiesOfMatrices()
{
    for (auto& entry : matrices) {
        if (entry.second == nullptr)
            continue;
        auto copy = std::make_shared<arma::Mat<double>>(*entry.second);
        entry.second = copy.get();
        matrixCopies.push_back(std::move(copy));
    }
}

struct VLT_VeltraneDLL_CallBackFun_Data_Pool::Block
{
    VLT_VeltraneDLL_CallBackFun_Data records[RingSize];
    int index = 0;
    omp_lock_t lock;
};

VLT_VeltraneDLL_CallBackFun_Data_Pool::VLT_VeltraneDLL_CallBackFun_Data_Pool()
    : m_block(new Block)
{
    omp_init_lock(&m_block->lock);
}

VLT_VeltraneDLL_CallBackFun_Data_Pool::~VLT_VeltraneDLL_CallBackFun_Data_Pool()
{
    omp_destroy_lock(&m_block->lock);
    delete m_block;
}

VLT_VeltraneDLL_CallBackFun_Data* VLT_VeltraneDLL_CallBackFun_Data_Pool::getNextOne()
{
    omp_set_lock(&m_block->lock);
    const int i = m_block->index;
    m_block->index = (i + 1) % RingSize;
    omp_unset_lock(&m_block->lock);

    // Outside the lock: nobody else can get slot i for another 1023 calls.
    VLT_VeltraneDLL_CallBackFun_Data* record = &m_block->records[i];
    record->reset();
    return record;
}

VLT_VeltraneDLL_CallBackFun_Data_Pool gMsgDataPool;
boost::shared_mutex gMsgDataMutexList[VLT_VeltraneDLL_CallBackFun_Data_Pool::RingSize];

namespace {

// Poll of the pause flag: a resume is taken up within this time.
constexpr int PausePoll = 10;

void fill(VLT_VeltraneDLL_CallBackFun_Data& data, int current, int total,
          const std::string& title, bool replaceLast)
{
    data.title = title;
    data.current = current;
    data.total = total;
    data.replaceLast = replaceLast;
}

} // namespace

namespace VLT {
namespace detail {

void fillStepRecord(VLT_VeltraneDLL_CallBackFun_Data& data, int current, int total, const std::string& title,
                    bool replaceLast)
{
    fill(data, current, total, title, replaceLast);
    data.message = title + "  [ " + std::to_string(current) + " / " + std::to_string(total) + " ]";
}

} // namespace detail

namespace Gfun {

int ReportStepMsg(int current, int total, const std::string& title, bool replaceLast,
                  VLT_VeltraneDLL_CallBackFun_Data& data, const VLT_VeltraneDLL_Control_Data& control,
                  ProgressCallback callback, void* user)
{
    if (control.stop.load())
        return Stopped;
    if (callback == nullptr || user == nullptr)
        return Success;

    detail::fillStepRecord(data, current, total, title, replaceLast);
    callback(user, &data);
    // Throttles the rate of progress messages.
    ++VLT::gCheckPoints.throttles;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Success;
}

int CheckCancleOrPause(int current, int total, const std::string& title, bool replaceLast,
                       VLT_VeltraneDLL_CallBackFun_Data& data, const VLT_VeltraneDLL_Control_Data& control,
                       ProgressCallback callback, void* user)
{
    if (control.stop.load()) {
        ++gCheckPoints.stopped;
        return Stopped;
    }
    if (!control.pause.load()) {
        passCheckPoint();
        return Success;
    }

    ++gCheckPoints.held;
    bool first = true;
    for (;;) {
        if (first)
            ReportPaused(current, total, title, replaceLast, data, callback, user);
        first = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(PausePoll));
        if (control.stop.load()) {
            ++gCheckPoints.stopped;
            return Stopped;
        }
        if (!control.pause.load()) {
            passCheckPoint();
            return Success;
        }
    }
}

void ReportPaused(int current, int total, const std::string& title, bool replaceLast,
                  VLT_VeltraneDLL_CallBackFun_Data& data, ProgressCallback callback, void* user)
{
    if (callback == nullptr || user == nullptr)
        return;
    detail::fillStepRecord(data, current, total, title, replaceLast);
    data.message += "  " + VeltraneDllLanguage::Instance()->getString("(Paused)");
    callback(user, &data);
}

void ReportMessage(const std::string& title, const std::string& message, ProgressCallback callback, void* user)
{
    if (callback == nullptr || user == nullptr)
        return;
    VLT_VeltraneDLL_CallBackFun_Data& data = *gMsgDataPool.getNextOne();
    fill(data, 0, 0, title, false);
    data.message = message;
    callback(user, &data);
}

} // namespace Gfun

CheckPointCounts gCheckPoints;

namespace {
std::atomic<CheckPointWatch> gWatch{nullptr};
} // namespace

void watchCheckPoints(CheckPointWatch watch)
{
    gWatch.store(watch);
}

void passCheckPoint()
{
    const unsigned long long passed = ++gCheckPoints.passed;
    if (const CheckPointWatch watch = gWatch.load())
        watch(passed);
}

bool stopRequested(const VLT_VeltraneDLL_Control_Data& control)
{
    if (control.pause.load() && !control.stop.load()) {
        ++gCheckPoints.held;
        while (control.pause.load() && !control.stop.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(PausePoll));
    }
    if (control.stop.load()) {
        ++gCheckPoints.stopped;
        return true;
    }
    passCheckPoint();
    return false;
}
} // namespace VLT
