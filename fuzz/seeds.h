// Seeds for a fuzz target's corpus, written at start-up into the corpus
// folder named on the command line when that folder is empty, so that every
// run starts from the catalogs rather than from nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qx::fuzz {

using Seed = std::vector<std::uint8_t>;

// The first argument that is no option: the corpus folder libFuzzer reads.
inline std::filesystem::path corpus_folder(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-') return argv[i];
    return {};
}

// Writes `make()`'s seeds into the corpus folder if it exists and is empty.
template <class Make>
void seed_corpus(int argc, char** argv, Make&& make) {
    auto folder = corpus_folder(argc, argv);
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error) ||
        !std::filesystem::is_empty(folder, error))
        return;
    std::size_t n = 0;
    for (const Seed& seed : make()) {
        std::ofstream out(folder / ("seed-" + std::to_string(n++)), std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
}

}  // namespace qx::fuzz
