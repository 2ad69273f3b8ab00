#pragma once
// The OpenMP runtime gives a finished task's memory to the next task its
// creating thread makes, ordered by the runtime's own atomics, which the
// thread sanitizer does not see: the new task's copies written there look
// like a race with the reads of the task that ran before on another thread.
// A task that takes its copies out with those reads unrecorded leaves
// nothing there for them to race with; it then runs on its own copy. In
// other builds this is a plain copy.

#if defined(__SANITIZE_THREAD__)
#define VLT_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VLT_THREAD_SANITIZER 1
#endif
#endif

#ifdef VLT_THREAD_SANITIZER
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line) __attribute__((weak));
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line) __attribute__((weak));
#endif

namespace VLT {
namespace detail {

template <typename T>
T takeTaskCopy(const T& copy)
{
#ifdef VLT_THREAD_SANITIZER
    if (AnnotateIgnoreReadsBegin && AnnotateIgnoreReadsEnd) {
        AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
        T taken(copy);
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
        return taken;
    }
#endif
    return copy;
}

} // namespace detail
} // namespace VLT
