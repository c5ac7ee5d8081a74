#pragma once
// One seedable source of random numbers, so battles and draws replay exactly in tests.

#include <cstdint>

namespace engine {
namespace Random {

void seed(uint64_t s);
int range(int a, int b);  // inclusive; a > b is swapped
double real();            // [0, 1)
double real(double a, double b);  // [a, b)

}  // namespace Random
}  // namespace engine
