#include "engine/Random.h"

#include <random>

#include "platform/Clock.h"

namespace engine {
namespace Random {

namespace {

struct State {
    std::mt19937_64 gen;
    bool seeded = false;
};

State& state() {
    static State s;
    return s;
}

// The generator's output is fixed by the standard; the mappings below are our own, so a seed gives
// the same numbers with every standard library.
uint64_t next() {
    State& s = state();
    if (!s.seeded) {
        // Unseeded runs differ from launch to launch; under a test clock they still replay.
        platform::Clock& c = platform::clock();
        s.gen.seed(static_cast<uint64_t>(c.wallSeconds()) * 1000003u ^
                   static_cast<uint64_t>(c.monotonicSeconds() * 1e6));
        s.seeded = true;
    }
    return s.gen();
}

}  // namespace

void seed(uint64_t s) {
    state().gen.seed(s);
    state().seeded = true;
}

int range(int a, int b) {
    if (a > b) std::swap(a, b);
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;  // at most 2^32
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

double real() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double real(double a, double b) {
    if (a > b) std::swap(a, b);
    double v = a + (b - a) * real();
    return v < b ? v : a;  // rounding may reach b
}

}  // namespace Random
}  // namespace engine
