#pragma once
// How the process heap gives memory back to the system, set once when the client starts.

namespace platform::Heap {

// By default glibc gives the top of the heap back as soon as 128 KiB lie free there, and raises
// that bound only after some large buffer has come and gone: a screen's build, freed when the
// screen closes, is given back and the next build faults the same pages in again. Here the freed
// top is kept up to a bound fitted to a screen's build and its pictures, whatever the run did
// before. Does nothing where the C library has no such setting.
void keepScreenBuilds();

}  // namespace platform::Heap
