#include "engine/render/FrameHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool KeepFrameHeap() {
#if defined(__GLIBC__)
  // The pad also grows the heap in large steps, so a frame's allocations rarely move its top.
  return mallopt(M_TRIM_THRESHOLD, static_cast<int>(kFrameHeapKeep)) == 1 &&
         mallopt(M_TOP_PAD, 64 << 20) == 1;
#else
  return false;
#endif
}

}  // namespace engine
