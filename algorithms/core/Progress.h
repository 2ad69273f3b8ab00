#pragma once
// Run control and progress reporting shared by every long computation.

#include "VeltraneDLL_global.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arma { template<typename eT> class Mat; }
namespace boost { class shared_mutex; }

// Pause and stop flags, owned by the caller and polled by the computation
// while another thread changes them.
struct VELTRANEDLL_EXPORT VLT_VeltraneDLL_Control_Data
{
    std::atomic<bool> pause{false};
    std::atomic<bool> stop{false};
};

struct VELTRANEDLL_EXPORT VLT_VeltraneDLL_CallBackFun_Data
{
    int total = 1;
    int current = 0;
    bool replaceLast = false;
    std::string title;
    std::string message;
    // Named matrices attached to a message; the producer's, not owned, until
    // takeCopiesOfMatrices.
    std::map<std::string, arma::Mat<double>*> matrices;
    // The copies the record and its own copies share after takeCopiesOfMatrices.
    std::vector<std::shared_ptr<const arma::Mat<double>>> matrixCopies;

    void reset();
    // Points every attached matrix at a copy of it, taken now. A record that
    // leaves the producer's thread must not point at matrices the run goes on
    // writing.
    void takeCopiesOfMatrices();
};

typedef void (*ProgressCallback)(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data);

// Ring of 1024 progress records. A record handed out stays untouched until
// 1023 further records have been handed out.
class VELTRANEDLL_EXPORT VLT_VeltraneDLL_CallBackFun_Data_Pool
{
public:
    static constexpr int RingSize = 1024;

    VLT_VeltraneDLL_CallBackFun_Data_Pool();
    ~VLT_VeltraneDLL_CallBackFun_Data_Pool();
    VLT_VeltraneDLL_CallBackFun_Data_Pool(const VLT_VeltraneDLL_CallBackFun_Data_Pool&) = delete;
    VLT_VeltraneDLL_CallBackFun_Data_Pool& operator=(const VLT_VeltraneDLL_CallBackFun_Data_Pool&) = delete;

    VLT_VeltraneDLL_CallBackFun_Data* getNextOne();

private:
    struct Block;
    Block* m_block;
};

extern VELTRANEDLL_EXPORT VLT_VeltraneDLL_CallBackFun_Data_Pool gMsgDataPool;
// One reader-writer lock per ring slot, for callers that want to guard a record.
extern VELTRANEDLL_EXPORT boost::shared_mutex gMsgDataMutexList[VLT_VeltraneDLL_CallBackFun_Data_Pool::RingSize];

namespace VLT {
namespace Gfun {

// Reports one finished step; returns 0, or -3 when the stop flag is set.
VELTRANEDLL_EXPORT int ReportStepMsg(int current, int total, const std::string& title, bool replaceLast,
                                     VLT_VeltraneDLL_CallBackFun_Data& data,
                                     const VLT_VeltraneDLL_Control_Data& control,
                                     ProgressCallback callback, void* user);

// Checks stop and pause before a step and waits while paused; 0, or -3 when stopped.
VELTRANEDLL_EXPORT int CheckCancleOrPause(int current, int total, const std::string& title, bool replaceLast,
                                          VLT_VeltraneDLL_CallBackFun_Data& data,
                                          const VLT_VeltraneDLL_Control_Data& control,
                                          ProgressCallback callback, void* user);

// Sends the paused form of a step message through the callback, when there
// is one, without waiting: the run holds at its next check point.
VELTRANEDLL_EXPORT void ReportPaused(int current, int total, const std::string& title, bool replaceLast,
                                     VLT_VeltraneDLL_CallBackFun_Data& data, ProgressCallback callback, void* user);

// Sends one message record (no step) through the callback, when there is one.
VELTRANEDLL_EXPORT void ReportMessage(const std::string& title, const std::string& message, ProgressCallback callback,
                                      void* user);

} // namespace Gfun

// Check point inside a long step (a component, a block of rows, a grid
// point): waits while the pause flag is set, without a message, and says
// whether the stop flag is set. Cheap enough for every inner iteration.
VELTRANEDLL_EXPORT bool stopRequested(const VLT_VeltraneDLL_Control_Data& control);

// A check point handed to a long step by its caller and called between its
// blocks: it waits while paused and says whether the run is to stop, and may
// report progress. An empty one never stops.
using CheckPoint = std::function<bool()>;

// Counts of the check points above and of the pause/stop checks between
// steps: passed (went on), held (entered a pause) and stopped; and of the
// pauses that space out progress messages. Tests read them to see that no
// work starts once a flag is set, whatever the machine's load.
struct CheckPointCounts
{
    std::atomic<unsigned long long> passed{0}, held{0}, stopped{0}, throttles{0};
};
extern VELTRANEDLL_EXPORT CheckPointCounts gCheckPoints;

// Told of every check point that passes, with the count of passed ones so
// far, on the thread that passed it; none by default. A test raises a flag
// there at a chosen point of a run, whatever the machine's load.
typedef void (*CheckPointWatch)(unsigned long long passed);
VELTRANEDLL_EXPORT void watchCheckPoints(CheckPointWatch watch);

// Counts a check point that goes on (and tells the watch).
VELTRANEDLL_EXPORT void passCheckPoint();

} // namespace VLT
