#pragma once
// Shared by the fuzz targets: a scratch file for readers that take a path, and a quiet logger.
#include <cstddef>
#include <cstdint>
#include <string>

namespace FernFuzz {

// Replaces the scratch file `name` (in a folder of this process under /dev/shm or the temp
// folder) with the input and returns its path.
std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size);
// The scratch folder itself.
const std::string& ScratchFolder();
// Keeps warnings off the console (the readers log every rejected input) so runs stay quick.
void SilenceLog();

}  // namespace FernFuzz
