#pragma once
// The software GL driver allocates its per-frame scene memory afresh every frame and frees it at
// the swap. With the C library's defaults the freed top of the heap goes back to the system each
// time and the next frame faults it in again page by page, on the thread that feeds the driver.

#include <cstddef>

namespace engine {

// Bytes of freed heap kept for reuse rather than returned to the system.
inline constexpr size_t kFrameHeapKeep = size_t{256} << 20;

// Keeps up to kFrameHeapKeep of freed heap across frames; process-wide, called once the GL
// renderer starts. False where the C library offers no such setting.
bool KeepFrameHeap();

}  // namespace engine
