/*
 * Two random sources over QRandomGenerator: one draws from the process-wide system generator, and
 * one is seeded from a 64-bit value so that the same seed repeats the same stream. Both route
 * bytes and bounded through the shared helpers randomBytes and randomBounded. The factory
 * functions return each source owned by a unique_ptr.
 */
#include "core/Random.h"

#include <QtCore/QRandomGenerator>
#include <array>
#include <cstring>
#include <vector>

namespace core {

namespace {

QByteArray randomBytes(QRandomGenerator& generator, int count)
{
    if (count <= 0)
        return {};
    // Whole 32-bit words are generated, the count rounded up to a multiple of 4, and only `count`
    // bytes are copied out: 5 bytes take 2 words, and 3 of the 8 bytes are dropped. A count of
    // zero or below gives an empty array.
    std::vector<quint32> words((static_cast<std::size_t>(count) + 3) / 4);
    generator.fillRange(words.data(), static_cast<qsizetype>(words.size()));
    QByteArray bytes(count, Qt::Uninitialized);
    std::memcpy(bytes.data(), words.data(), static_cast<std::size_t>(count));
    return bytes;
}

std::uint32_t randomBounded(QRandomGenerator& generator, std::uint32_t bound)
{
    // A bound of 0 gives 0 without calling the generator.
    return bound == 0 ? 0 : generator.bounded(quint32(bound));
}

class SystemRandom final : public RandomSource {
public:
    QByteArray bytes(int count) override { return randomBytes(*QRandomGenerator::system(), count); }
    std::uint32_t bounded(std::uint32_t bound) override { return randomBounded(*QRandomGenerator::system(), bound); }
};

class SeededRandom final : public RandomSource {
public:
    // The seed is split into its low and high 32-bit words and passed as a two-word seed sequence.
    explicit SeededRandom(std::uint64_t seed) : generator_(seedWords(seed).data(), 2) {}
    QByteArray bytes(int count) override { return randomBytes(generator_, count); }
    std::uint32_t bounded(std::uint32_t bound) override { return randomBounded(generator_, bound); }

private:
    static std::array<quint32, 2> seedWords(std::uint64_t seed)
    {
        return {quint32(seed & 0xFFFFFFFFu), quint32(seed >> 32)};
    }
    QRandomGenerator generator_;
};

} // namespace

std::unique_ptr<RandomSource> systemRandom()
{
    return std::make_unique<SystemRandom>();
}

std::unique_ptr<RandomSource> seededRandom(std::uint64_t seed)
{
    return std::make_unique<SeededRandom>(seed);
}

} // namespace core
