#include "platform/Heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform::Heap {

namespace {

// A build of 300 nodes takes about 215 KiB, a full-screen picture at 1136x640 2.8 MiB. Setting
// either bound stops glibc from moving them, so both are set, the trim bound at twice the mapping
// bound as glibc's own rule keeps them: a buffer under 4 MiB comes from the heap and stays there
// for the next one; a larger one is mapped apart and given back when freed.
constexpr int kMmapThreshold = 4 << 20;
constexpr int kTrimThreshold = 2 * kMmapThreshold;

}  // namespace

void keepScreenBuilds() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace platform::Heap
