// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <chrono>

void RandomSource::Randomize()
{
    // The clock alone can repeat within one tick of its resolution; the reseed
    // counter keeps two reseeds in a row apart so that repeated draws (such as the
    // fifty-fifty positions) can never loop on the same value.
    const auto now = std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    ++m_reseeds;
    std::seed_seq seq{std::uint32_t(now), std::uint32_t(now >> 32), std::uint32_t(m_reseeds),
                      std::uint32_t(m_reseeds >> 32)};
    m_engine.seed(seq);
}

int RandomSource::Random(int n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(m_engine);
}
