// Records near a cut's default record, for the tools and tests that visit many stones of one
// plug-in: every double of the record scaled by its own factor near 1, in three bands taken in
// turn (fine, 5 % and 30 %), so that both accepted and refused records come. One sequence,
// drawn alike wherever it is used: the dump's output stays comparable between builds.
#pragma once

#include <cstring>
#include <random>
#include <vector>

namespace cuttest {

// The generator the perturbations draw from, seeded alike everywhere.
inline std::mt19937_64 PerturbationGenerator() { return std::mt19937_64(20261214); }

// Record k of the sequence: the record with each double after its two leading 32-bit fields
// scaled by a factor drawn from rng, within 1e-3, 0.05 or 0.3 of 1 as k % 3 is 0, 1 or 2.
inline std::vector<unsigned char> PerturbedRecord(const std::vector<unsigned char>& record, int k,
                                                  std::mt19937_64& rng)
{
    const double band = k % 3 == 0 ? 1e-3 : k % 3 == 1 ? 0.05 : 0.3;
    std::uniform_real_distribution<double> factor(1.0 - band, 1.0 + band);
    std::vector<unsigned char> perturbed = record;
    for (size_t offset = 8; offset + sizeof(double) <= perturbed.size(); offset += sizeof(double)) {
        double v;
        std::memcpy(&v, perturbed.data() + offset, sizeof v);
        v *= factor(rng);
        std::memcpy(perturbed.data() + offset, &v, sizeof v);
    }
    return perturbed;
}

}  // namespace cuttest
