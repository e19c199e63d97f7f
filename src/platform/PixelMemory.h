#pragma once

// How the process keeps the memory of large pictures. An ear picture is over
// ten megabytes; by default the C library maps such a block afresh for each
// picture and unmaps it when the picture goes, so every new picture pays for
// faulting in thousands of pages again, several milliseconds each time. Kept
// instead, a freed picture's memory serves the next one.
namespace PixelMemory {

// Blocks up to 32 MB come from the heap, and up to 64 MB of freed memory at its
// top stays with the process. Idempotent; does nothing where the C library
// offers no such setting.
void keepFreedBuffers();

} // namespace PixelMemory
