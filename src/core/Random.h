#pragma once
// The one source of random numbers (salts, temporary names). Tests inject a seeded source.

#include <QtCore/QByteArray>
#include <cstdint>
#include <memory>

namespace core {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual QByteArray bytes(int count) = 0;
    // Uniform in [0, bound).
    virtual std::uint32_t bounded(std::uint32_t bound) = 0;
};

// Cryptographically strong (the system's generator).
std::unique_ptr<RandomSource> systemRandom();
// Deterministic, for tests.
std::unique_ptr<RandomSource> seededRandom(std::uint64_t seed);

} // namespace core
