#pragma once
// Bilingual catalogue of the progress titles of the algorithms.

#include "VeltraneDLL_global.h"

#include <atomic>
#include <string>

namespace boost { class shared_mutex; }

namespace VLT {

class VELTRANEDLL_EXPORT VeltraneDllLanguage
{
public:
    enum Language { Chinese = 0, English = 1 };

    static VeltraneDllLanguage* Instance();
    static void releaseInstance();

    ~VeltraneDllLanguage();
    VeltraneDllLanguage(const VeltraneDllLanguage&) = delete;
    VeltraneDllLanguage& operator=(const VeltraneDllLanguage&) = delete;

    // 0 Chinese, 1 English (the default); other values are ignored.
    void setLanguage(int language);
    int getLanguage() const;
    // Text of key in the current language, or key itself when unknown.
    const std::string& getString(const std::string& key) const;

private:
    VeltraneDllLanguage();

    struct Private;
    Private* d;

    static std::atomic<VeltraneDllLanguage*> m_instance;
    static boost::shared_mutex m_Mutex;
};

} // namespace VLT
