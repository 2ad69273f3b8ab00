/*
 * Turns the keys of progress titles into English or Chinese text through one shared catalogue
 * object. Instance() makes the object at first use and fills both maps from a constant table;
 * releaseInstance() deletes it, and the static library object at the end calls that when it is
 * destroyed. Lookups take no lock, because the maps stay unchanged after construction and only the
 * atomic language number varies. A pointer or text obtained from the catalogue must not be used
 * after the release.
 */
#include "VeltraneDllLanguage.h"
#include "VeltraneDLL.h"

#include <boost/thread/locks.hpp>
#include <boost/thread/shared_mutex.hpp>

#include <map>

namespace VLT {

struct VeltraneDllLanguage::Private
{
    // The program is English; Chinese is chosen explicitly.
    std::atomic<int> language{English};
    // Both maps get the same keys, so switching the language never makes a known key unknown.
    std::map<std::string, std::string> english;
    std::map<std::string, std::string> chinese;
};

namespace {

struct Entry { const char* key; const char* english; const char* chinese; };

// Keys must match exactly, including case and spaces. A new title needs one row here with both
// texts.
const Entry kCatalogue[] = {
    {"MIA4SVR", "MIA for SVR", "模型集群分析-SVR"},
    {"MIA4SVC", "MIA for SVC", "模型集群分析-SVC"},
    {"Random-Frog-PLS", "Random-Frog for PLS", "随机蛙跳-PLS"},
    {"Random-Frog-PLSDA", "Random-Frog for PLSDA", "随机蛙跳-PLSDA"},
    {"CARS-PLS", "CARS-PLS", "CARS-PLS"},
    {"CARS-PLS-CV", "CARS-PLS Cross Validation", "CARS-PLS 交互检验"},
    {"Step MLR", "Step MLR", "逐步线性回归"},
    {"add variable", "add variable", "加入变量"},
    {"delete variable", "delete variable", "剔除变量"},
    {"selected variable index", "selected variable index", "选中的变量序号"},
    {"PCA-CV", "PCA Cross Validation", "PCA 交互检验"},
    {"PCAMD-CV", "PCAMD Cross Validation", "PCAMD 交互检验"},
    {"PCR-CV", "PCR Cross Validation", "PCR 交互检验"},
    {"PLS-CV", "PLS Cross Validation", "PLS 交互检验"},
    {"PLSDA-CV", "PLSDA Cross Validation", "PLSDA 交互检验"},
    {"OPLS-CV", "OPLS Cross Validation", "OPLS 交互检验"},
    {"OPLSDA-CV", "OPLSDA Cross Validation", "OPLSDA 交互检验"},
    {"SVR-CV", "SVR Cross Validation", "SVR 交互检验"},
    {"SVC-CV", "SVC Cross Validation", "SVC 交互检验"},
    {"KNN-CV", "KNN Cross Validation", "KNN 交互检验"},
    {"MLR-CV", "MLR Cross Validation", "MLR 交互检验"},
    {"PLS2DA-CV", "PLS2DA Cross Validation", "PLS2DA 交互检验"},
    {"PLS-UVE", "PLS-UVE", "PLS-UVE ( 无信息变量剔除 )"},
    {"PCR-UVE", "PCR-UVE", "PCR-UVE ( 无信息变量剔除 )"},
    {"PLSDA-UVE", "PLSDA-UVE", "PLSDA-UVE ( 无信息变量剔除 )"},
    {"OPLS-UVE", "OPLS-UVE", "OPLS-UVE ( 无信息变量剔除 )"},
    {"OPLSLDA-UVE", "OPLSLDA-UVE", "OPLSLDA-UVE ( 无信息变量剔除 )"},
    {"PCR-MCUVE", "PCR-MCUVE", "PCR-MCUVE ( 蒙特卡洛无信息变量剔除 )"},
    {"PLS-MCUVE", "PLS-MCUVE", "PLS-MCUVE ( 蒙特卡洛无信息变量剔除 )"},
    {"OPLS-MCUVE", "OPLS-MCUVE", "OPLS-MCUVE ( 蒙特卡洛无信息变量剔除 )"},
    {"PLSDA-MCUVE", "PLSDA-MCUVE", "PLSDA-MCUVE ( 蒙特卡洛无信息变量剔除 )"},
    {"OPLSDA-MCUVE", "OPLSDA-MCUVE", "OPLSDA-MCUVE ( 蒙特卡洛无信息变量剔除 )"},
    {"MW-PLS", "Moving Window PLS", "移动窗口 PLS"},
    {"MW-PLSDA", "Moving Window PLSDA", "移动窗口 PLSDA"},
    {"MW-OPLS", "Moving Window OPLS", "移动窗口 OPLS"},
    {"MW-OPLSDA", "Moving Window OPLSDA", "移动窗口 OPLSDA"},
    {"MW-PLS2", "Moving Window PLS2", "移动窗口 PLS2"},
    {"MW-PLS2DA", "Moving Window PLS2DA", "移动窗口 PLS2DA"},
    {"MW-PCR", "Moving Window PCR", "移动窗口 PCR"},
    {"Init tree", "Initialize tree", "初始化树"},
    {"Merge tree", "Merge tree", "合并树"},
    {"K-means", "K-means", "K-均值"},
    {"(Paused)", "(Paused)", "（暂停）"},
    {"Unknown distance type.", "Unknown distance type.", "未知的距离类型。"},
    {"BaseLine_airPls", "BaseLine Remove (airPls)", "背景扣除 (airPls)"},
    {"SVR_Grid_Searching-CV", "Cross validation for SVR Grid Searching", "SVR 网格搜索 交互检验"},
    {"SVC_Grid_Searching-CV", "Cross validation for SVC Grid Searching", "SVC 网格搜索 交互检验"},
};

} // namespace

std::atomic<VeltraneDllLanguage*> VeltraneDllLanguage::m_instance{nullptr};
boost::shared_mutex VeltraneDllLanguage::m_Mutex;

VeltraneDllLanguage::VeltraneDllLanguage()
    : d(new Private)
{
    // emplace keeps the first entry of a key, so a later duplicate row would have no effect.
    for (const Entry& e : kCatalogue) {
        d->english.emplace(e.key, e.english);
        d->chinese.emplace(e.key, e.chinese);
    }
}

VeltraneDllLanguage::~VeltraneDllLanguage()
{
    delete d;
}

VeltraneDllLanguage* VeltraneDllLanguage::Instance()
{
    // Pairs with the release store below: a thread that sees the pointer also sees the filled
    // maps. Once the object exists, callers return here without the lock.
    VeltraneDllLanguage* instance = m_instance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    boost::unique_lock<boost::shared_mutex> lock(m_Mutex);
    // Looked at again because another thread may have made the object while this one waited for
    // the lock. Relaxed is enough here, as the mutex already orders the two threads.
    instance = m_instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        instance = new VeltraneDllLanguage;
        // Published only after the constructor has finished, since readers on the path without the
        // lock may use it at once.
        m_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

void VeltraneDllLanguage::releaseInstance()
{
    if (m_instance.load(std::memory_order_acquire) == nullptr)
        return;
    boost::unique_lock<boost::shared_mutex> lock(m_Mutex);
    // The exchange under the lock hands the object to a single caller, so two releases cannot
    // delete it twice; the one that comes second deletes null, which does nothing. A later
    // Instance() builds a new catalogue, set to English again.
    delete m_instance.exchange(nullptr, std::memory_order_acq_rel);
}

void VeltraneDllLanguage::setLanguage(int language)
{
    if (language == Chinese || language == English)
        d->language.store(language);
}

int VeltraneDllLanguage::getLanguage() const
{
    return d->language.load();
}

const std::string& VeltraneDllLanguage::getString(const std::string& key) const
{
    // The language is read once, so the search and its end test use the same map even if another
    // thread switches meanwhile.
    const auto& texts = d->language.load() == Chinese ? d->chinese : d->english;
    const auto it = texts.find(key);
    // Returns a reference, not a copy: for an unknown key it is the caller's own argument, so it
    // lasts only as long as that string does. "PCA-CV" in English gives "PCA Cross Validation".
    return it == texts.end() ? key : it->second;
}

} // namespace VLT

// The library object lives from load to unload. It is defined after the
// catalogue's statics so that it is destroyed before them.
static CVeltraneDLL theVeltraneDLL;
