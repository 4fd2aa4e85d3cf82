// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The game's one pseudo-random generator. The game reseeds it from a
// high-resolution clock right before each draw or group of draws; tests hand in
// a source of their own (fixed seed or scripted values).
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // Reseeds from the clock; two reseeds in a row always give different seeds.
    virtual void Randomize();
    // A uniform integer in 0..n-1; 0 when n <= 0.
    virtual int Random(int n);

protected:
    void Seed(std::uint64_t seed) { m_engine.seed(seed); }

private:
    std::mt19937_64 m_engine{0x6b76697a};
    std::uint64_t m_reseeds = 0;
};

// Deterministic source for tests and benchmarks: Randomize() does not reseed.
class SeededRandomSource : public RandomSource
{
public:
    explicit SeededRandomSource(std::uint64_t seed) { Seed(seed); }
    void Randomize() override {}
};
